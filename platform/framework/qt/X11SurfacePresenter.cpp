/*
 * Gives out shared memory for a view's surface and puts that surface into a window. Connect proves
 * that sharing works, SetWindow checks the window and prepares a graphics context, and Present
 * then either lets the shared memory send itself or pushes the pixels through the connection. The
 * presenter refers to the memory weakly, while the connection is shared, so either may outlive it.
 */
#include "platform/framework/qt/X11SurfacePresenter.h"

#include "platform/framework/qt/X11BitmapMemory.h"
#include "platform/framework/qt/X11Connection.h"
#include "platform/framework/qt/X11Pixels.h"
#include "platform/framework/qt/X11SharedImage.h"
#include "platform/gdi/Bitmap.h"

#include <QImage>

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Owns a reply that xcb allocated with malloc; a null reply is fine and tests as false.
template <class T>
Reply<T> Take(T* reply)
{
    return Reply<T>(reply, &std::free);
}

} // namespace

std::unique_ptr<X11SurfacePresenter> X11SurfacePresenter::Connect()
{
    std::shared_ptr<X11Connection> connection = X11Connection::Open();
    // A trial segment: a server that cannot reach our memory refuses it.
    if (!connection || !X11SharedImage::Create(connection->Get(), QSize(1, 1)))
        return nullptr;
    return std::unique_ptr<X11SurfacePresenter>(new X11SurfacePresenter(std::move(connection)));
}

X11SurfacePresenter::X11SurfacePresenter(std::shared_ptr<X11Connection> connection)
    : m_connection(std::move(connection))
{
}

// The connection stays while memory attached to it lives (a canvas made
// compatible with the surface may outlive the view).
X11SurfacePresenter::~X11SurfacePresenter()
{
    WaitForLastFrame();
    if (m_gc != 0)
        xcb_free_gc(m_connection->Get(), m_gc);
    // The connection may live on in the memory's hands, so closing it cannot be relied on to send
    // the request above.
    xcb_flush(m_connection->Get());
}

std::shared_ptr<BitmapMemory> X11SurfacePresenter::Memory(QSize size)
{
    std::shared_ptr<X11BitmapMemory> memory = X11BitmapMemory::Create(m_connection, size);
    // Replaces the earlier memory even when Create gave null; BeginPaint then does nothing and
    // Present takes the slower way.
    m_surface = memory;
    return memory;
}

bool X11SurfacePresenter::SetWindow(std::uint32_t window)
{
    xcb_connection_t* connection = m_connection->Get();
    auto geometry = Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    auto attributes =
        Take(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    // Failing here leaves the former window, context and depth in use, as nothing has been changed
    // yet.
    if (!geometry || !attributes || !X11Pixels::TakesOurPixels(connection, geometry->depth, attributes->visual))
        return false;
    // No exposure events from copies: Qt reports the window's exposures.
    const std::uint32_t values[] = {0};
    // A graphics context fits drawables of one depth and screen, so it is made anew for the new
    // window.
    if (m_gc != 0)
        xcb_free_gc(connection, m_gc);
    m_gc = xcb_generate_id(connection);
    xcb_create_gc(connection, m_gc, window, XCB_GC_GRAPHICS_EXPOSURES, values);
    m_window = window;
    m_depth = geometry->depth;
    return true;
}

void X11SurfacePresenter::BeginPaint()
{
    if (auto surface = m_surface.lock())
        surface->SetPainting(true);
}

bool X11SurfacePresenter::EndPaint()
{
    // With the memory gone there is no frame it could have lost, so the paint counts as complete.
    auto surface = m_surface.lock();
    if (!surface)
        return true;
    surface->SetPainting(false);
    return !surface->LostFrame();
}

void X11SurfacePresenter::Present(const CBitmap& surface)
{
    if (m_window == 0 || surface.IsNull())
        return;
    // The surface may have moved to other memory since Memory was called, so the addresses must
    // agree before the shared way is taken.
    if (auto memory = m_surface.lock(); memory && surface.Memory() == memory.get()) {
        memory->Put(m_window, m_gc, m_depth);
        return;
    }
    WaitForLastFrame();
    // Wraps the surface's pixels without copying them; the surface need only stay unchanged until
    // Put returns, as xcb has taken the bytes by then.
    const QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                       surface.Width() * 4, QImage::Format_RGB32);
    X11Pixels::Put(m_connection->Get(), m_window, m_gc, m_depth, image, 0, 0);
    m_connection->FrameSent();
}

void X11SurfacePresenter::WaitForLastFrame()
{
    m_connection->WaitForLastFrame();
}
