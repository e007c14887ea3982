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
    // True when a drawable of depth and visual takes our 32-bit words
    // 0x00RRGGBB as they are.
    static bool TakesOurPixels(xcb_connection_t* connection, std::uint8_t depth, std::uint32_t visual);
};
