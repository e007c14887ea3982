#pragma once

#include <optional>

struct xcb_connection_t;

// A round trip asked for after a frame's requests: once its answer is in,
// the server has read the frame, and its memory may be written again. At
// most one frame is in flight.
class X11FrameSync {
public:
    // After the frame's requests, before they are flushed.
    void Sent(xcb_connection_t* connection);
    // Returns once the server has handled the last frame sent.
    void Wait(xcb_connection_t* connection);

private:
    std::optional<unsigned int> m_sequence;
};
