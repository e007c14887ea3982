/*
 * Uses a cheap request with a reply as a marker behind a frame's requests: X handles one
 * connection's requests in order, so its answer means they are done.
 */
#include "platform/framework/qt/X11FrameSync.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

void X11FrameSync::Sent(xcb_connection_t* connection)
{
    m_sequence = xcb_get_input_focus(connection).sequence;
}

void X11FrameSync::Wait(xcb_connection_t* connection)
{
    if (!m_sequence)
        return;
    const xcb_get_input_focus_cookie_t cookie {*std::exchange(m_sequence, std::nullopt)};
    std::free(xcb_get_input_focus_reply(connection, cookie, nullptr));
}
