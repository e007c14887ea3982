#pragma once

#include "platform/framework/Backend.h"
#include "platform/framework/qt/PaintBuffer.h"
#include "platform/framework/qt/PaintRequest.h"
#include "platform/framework/qt/PaintStats.h"

#include <QImage>
#include <QWidget>

#include <memory>

class WindowTimers;
class X11SurfacePresenter;

// A child window that the framework draws. An invalidation sends WM_PAINT
// once the event loop is done with what it is handling (PaintRequest),
// which draws into the client surface; the surface is shown unless the
// paint kept the frame the surface already held (SameAsLastPaint), so a
// paint that changes nothing costs nothing more.
// On X11 the widget is a window of its own whose surface lies in memory
// shared with the X server and goes to the window straight after the paint,
// without Qt's painting and backing store; a bitmap made compatible with the
// surface lies in such memory too, and copied over the whole surface it goes
// to the window from where it lies. Elsewhere Qt shows the surface.
class ViewWidget : public QWidget, public WindowPeer {
    Q_OBJECT

public:
    ViewWidget(CWnd* pWnd, QWidget* parent);
    ~ViewWidget() override;

    void SetTimer(UINT_PTR id, UINT nElapse) override;
    void Invalidate() override;
    void Update() override;
    void Show(int nCmdShow) override;
    void Move(int x, int y, int cx, int cy, bool bRepaint) override;
    void SetCaption(const std::string& caption) override;
    ClientSize GetClientSize() const override;
    CBitmap& ClientSurface() override;
    bool SameAsLastPaint(std::uint64_t nFrame) override;
    void Destroy() override;
    QPaintEngine* paintEngine() const override;

    // True while a view is inside its paint: a modal dialog must wait until
    // the paint is over.
    static bool IsPainting() { return s_nPainting > 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SendMouse(UINT message, QMouseEvent* event);
    void ComposeLater();
    // Sends WM_PAINT; true unless the paint kept the surface's frame.
    bool Compose();
    // Shows the surface's new frame: in the X window at once, else through Qt.
    void ShowFrame(bool bAtOnce);
    // True while the surface goes to the X window; false from the first
    // sign it cannot (a window of other pixels).
    bool PresentsItself();
    void PresentSurface();
    void LeavePresentingToQt();

    CWnd* m_pWnd;
    WindowTimers* m_timers;
    PaintBuffer m_buffer;
    // What Qt last painted of the surface, opaque.
    QImage m_shown;
    // The surface's own way to the X window.
    std::unique_ptr<X11SurfacePresenter> m_x11;
    // The X window it goes to, once there is one.
    std::uint32_t m_nX11Window = 0;
    PaintStats m_stats{"paint"};
    PaintStats m_presentStats{"present"};
    bool m_bInvalid = true;
    PaintRequest m_composeLater;
    // The frame the surface holds from the last paint, as its view named it,
    // and the surface it was painted on: a new one starts from the background.
    bool m_bPainting = false;
    bool m_bFrameNamed = false;
    bool m_bNamedNow = false;
    bool m_bFrameKept = false;
    std::uint64_t m_nFrame = 0;
    int m_nFrameRenewal = 0;

    static int s_nPainting;
};
