#pragma once

#include "platform/framework/qt/X11FrameSync.h"

#include <QSize>

#include <cstdint>
#include <memory>

class X11SharedImage;
struct xcb_connection_t;

// Shows a view's surface in the view's own X window through a connection
// of its own. The surface's pixels live in memory shared with the X server
// (MIT-SHM), so a frame drawn there reaches the window with no further copy
// on our side and with no work by Qt. At most one frame is in flight: the
// memory is written again only once the server has read the last frame.
class X11SurfacePresenter {
public:
    // Null when there is no X display, or it cannot share memory with us (a
    // remote display) or take our pixels as they are.
    static std::unique_ptr<X11SurfacePresenter> Connect();
    ~X11SurfacePresenter();
    X11SurfacePresenter(const X11SurfacePresenter&) = delete;
    X11SurfacePresenter& operator=(const X11SurfacePresenter&) = delete;

    // Shared memory for a surface of size, its contents undefined; the
    // memory handed out before goes. Null when none can be had.
    std::uint32_t* Memory(QSize size);
    // The window to show the surface in from now on; false when it takes
    // other pixels.
    bool SetWindow(std::uint32_t window);
    // Copies the surface, pixels of size, into the window's top left
    // corner: at once from the shared memory when the pixels lie there,
    // else through the connection.
    void Present(const std::uint32_t* pixels, QSize size);
    // Returns once the server has read the last frame presented.
    void WaitForLastFrame();

private:
    explicit X11SurfacePresenter(xcb_connection_t* connection);

    xcb_connection_t* m_connection;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    std::uint8_t m_depth = 0;
    std::unique_ptr<X11SharedImage> m_shared;
    QSize m_sharedSize;
    // A round trip sent after each frame.
    X11FrameSync m_frameSync;
};
