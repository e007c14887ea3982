#pragma once

#include <QImage>

#include <cstdint>

struct xcb_connection_t;

// Sends 32-bit pixels to an X drawable of depth 24 or 32 in requests that
// each fit the server's limit.
class X11Pixels {
public:
    static void Put(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth,
                    const QImage& image, int x, int y);
};
