#pragma once

#include "platform/framework/qt/X11FrameSync.h"

#include <memory>

struct xcb_connection_t;

// A connection of our own to the X server, shared by a view's presenter and
// the memory it shares with the server, which must stay attached while any
// of it lives. At most one frame is in flight on it.
class X11Connection {
public:
    // Null when there is no X display.
    static std::shared_ptr<X11Connection> Open();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Get() const { return m_connection; }
    // After a frame's requests: sends them, with a round trip to know when
    // the server is done.
    void FrameSent();
    // Returns once the server has handled the last frame sent.
    void WaitForLastFrame();

private:
    explicit X11Connection(xcb_connection_t* connection);

    xcb_connection_t* m_connection;
    X11FrameSync m_frameSync;
};
