#pragma once

#include "platform/framework/qt/X11FrameSync.h"

#include "platform/framework/qt/ScreenTarget.h"
#include "platform/framework/qt/SheetScaler.h"

#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
class X11RenderScaler;
struct xcb_connection_t;

// An existing X window drawn into through a connection of its own, as the
// screensaver daemons' hacks do: a daemon's window, or the root window. It
// follows the window's size, takes no input and never maps a window; the
// window's destruction, or any error drawing into it, ends the target. The
// picture is never made larger than the screen, however large the window.
class X11WindowTarget : public ScreenTarget {
public:
    // Opens the display and the window: window, or without one the root
    // window, or the virtual root that a desktop names in __SWM_VROOT. Null,
    // with a one-line problem in error, when that fails.
    static std::unique_ptr<X11WindowTarget> Open(std::optional<std::uint32_t> window, QSize sheet,
                                                 std::string& error);

    ~X11WindowTarget() override;

    void Start() override;
    void Present(const QImage& sheet) override;

    // True when the X server does the scaling (RENDER), false when each
    // frame is scaled here and sent whole.
    bool ServerScales() const { return m_render != nullptr; }

private:
    X11WindowTarget(xcb_connection_t* connection, std::uint32_t window, std::uint32_t gc, QSize size,
                    QSize screen, std::uint8_t depth, std::unique_ptr<X11RenderScaler> render);

    void ReadEvents();
    void FillBorders(const SheetFit& fit);
    SheetFit Fit(QSize sheet) const;
    void Redraw();
    void WaitForLastFrame();
    void End();

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    std::uint32_t m_gc;
    QSize m_size;
    QSize m_screen;
    std::uint8_t m_depth;
    bool m_bBordersDrawn = false;
    bool m_bEnded = false;
    bool m_bPresented = false;
    bool m_bToldNoMemory = false;
    // The server scales when it can; else the picture is scaled here.
    std::unique_ptr<X11RenderScaler> m_render;
    SheetScaler m_scaler;
    // A round trip sent after each frame: at most one frame is in flight.
    X11FrameSync m_frameSync;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
