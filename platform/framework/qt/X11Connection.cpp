/*
 * Wraps one xcb connection with shared ownership, closing it when the last holder lets go, and
 * paces frames through m_frameSync.
 */
#include "platform/framework/qt/X11Connection.h"

#include <xcb/xcb.h>

#include <cstdlib>

std::shared_ptr<X11Connection> X11Connection::Open()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error must be asked for, and that
    // object still needs xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::shared_ptr<X11Connection>(new X11Connection(connection));
}

X11Connection::X11Connection(xcb_connection_t* connection)
    : m_connection(connection)
{
}

X11Connection::~X11Connection()
{
    xcb_disconnect(m_connection);
}

void X11Connection::FrameSent()
{
    m_frameSync.Sent(m_connection);
    xcb_flush(m_connection);
}

void X11Connection::WaitForLastFrame()
{
    m_frameSync.Wait(m_connection);
    // Errors (a window destroyed under us) arrive as events nobody reads.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection))
        std::free(event);
}
