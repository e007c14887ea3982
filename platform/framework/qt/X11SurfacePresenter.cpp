#include "platform/framework/qt/X11SurfacePresenter.h"

#include "platform/framework/qt/X11Pixels.h"
#include "platform/framework/qt/X11SharedImage.h"

#include <QImage>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> Take(T* reply)
{
    return Reply<T>(reply, &std::free);
}

} // namespace

std::unique_ptr<X11SurfacePresenter> X11SurfacePresenter::Connect()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_query_extension_reply_t* shm =
        xcb_connection_has_error(connection) ? nullptr : xcb_get_extension_data(connection, &xcb_shm_id);
    // A trial segment: a server that cannot reach our memory refuses it.
    if (shm == nullptr || !shm->present || !X11SharedImage::Create(connection, QSize(1, 1))) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11SurfacePresenter>(new X11SurfacePresenter(connection));
}

X11SurfacePresenter::X11SurfacePresenter(xcb_connection_t* connection)
    : m_connection(connection)
{
}

X11SurfacePresenter::~X11SurfacePresenter()
{
    WaitForLastFrame();
    m_shared.reset();
    xcb_disconnect(m_connection);
}

std::uint32_t* X11SurfacePresenter::Memory(QSize size)
{
    WaitForLastFrame();
    m_shared = X11SharedImage::Create(m_connection, size);
    m_sharedSize = m_shared ? size : QSize();
    return m_shared ? m_shared->Pixels() : nullptr;
}

bool X11SurfacePresenter::SetWindow(std::uint32_t window)
{
    auto geometry = Take(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    auto attributes = Take(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    if (!geometry || !attributes || !X11Pixels::TakesOurPixels(m_connection, geometry->depth, attributes->visual))
        return false;
    // No exposure events from copies: Qt reports the window's exposures.
    const std::uint32_t values[] = {0};
    if (m_gc != 0)
        xcb_free_gc(m_connection, m_gc);
    m_gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, m_gc, window, XCB_GC_GRAPHICS_EXPOSURES, values);
    m_window = window;
    m_depth = geometry->depth;
    return true;
}

void X11SurfacePresenter::Present(const std::uint32_t* pixels, QSize size)
{
    if (m_window == 0 || size.isEmpty())
        return;
    WaitForLastFrame();
    if (m_shared && pixels == m_shared->Pixels() && size == m_sharedSize) {
        m_shared->Send(m_window, m_gc, m_depth, 0, 0);
    } else {
        const QImage image(reinterpret_cast<const uchar*>(pixels), size.width(), size.height(), size.width() * 4,
                           QImage::Format_RGB32);
        X11Pixels::Put(m_connection, m_window, m_gc, m_depth, image, 0, 0);
    }
    m_frameSync.Sent(m_connection);
    xcb_flush(m_connection);
}

void X11SurfacePresenter::WaitForLastFrame()
{
    m_frameSync.Wait(m_connection);
    // Errors (a window destroyed under us) arrive as events nobody reads.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection))
        std::free(event);
}
