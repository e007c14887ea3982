#pragma once

#include <QSize>

#include <cstdint>
#include <memory>

class BitmapMemory;
class CBitmap;
class X11BitmapMemory;
class X11Connection;

// Shows a view's surface in the view's own X window through a connection
// of its own. The surface's pixels live in memory shared with the X server
// (MIT-SHM), and so do those of a bitmap made compatible with it, which the
// surface may show in place of its own: a frame drawn there reaches the
// window with no further copy on our side and with no work by Qt. At most
// one frame is in flight: the memory is written again only once the server
// has read the last frame.
class X11SurfacePresenter {
public:
    // Null when there is no X display, or it cannot share memory with us (a
    // remote display) or take our pixels as they are.
    static std::unique_ptr<X11SurfacePresenter> Connect();
    ~X11SurfacePresenter();
    X11SurfacePresenter(const X11SurfacePresenter&) = delete;
    X11SurfacePresenter& operator=(const X11SurfacePresenter&) = delete;

    // Shared memory for a surface of size, its contents undefined. Null when
    // none can be had.
    std::shared_ptr<BitmapMemory> Memory(QSize size);
    // The window to show the surface in from now on; false when it takes
    // other pixels.
    bool SetWindow(std::uint32_t window);
    // Around the view's paint of the surface the memory last gave. False at
    // the end when the paint took away the frame the surface showed and
    // left none in its place: it is to be painted again before it is shown.
    void BeginPaint();
    bool EndPaint();
    // Copies the surface into the window's top left corner: at once from
    // the shared memory when its pixels lie there, else through the
    // connection.
    void Present(const CBitmap& surface);
    // Returns once the server has read the last frame presented.
    void WaitForLastFrame();

private:
    explicit X11SurfacePresenter(std::shared_ptr<X11Connection> connection);

    std::shared_ptr<X11Connection> m_connection;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    std::uint8_t m_depth = 0;
    // The memory last given, while the surface lies there.
    std::weak_ptr<X11BitmapMemory> m_surface;
};
