/*
 * Cuts a 32-bit image into bands of rows that fit the server's request limit, and checks
 * beforehand that a depth and visual store such pixels unchanged.
 */
#include "platform/framework/qt/X11Pixels.h"

#include <xcb/xcb.h>

#include <algorithm>

void X11Pixels::Put(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth,
                    const QImage& image, int x, int y)
{
    constexpr std::uint32_t kHeaderBytes = 64;
    // The limit comes in units of four bytes. With 65535 units it is 262140 bytes; less the
    // header, a row of 2560 bytes gives bands of 102 rows, so 480 rows go as four bands and a last
    // one of 72.
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(connection) * 4;
    const int stride = int(image.bytesPerLine());
    const int bandRows = std::max(1, int((maxBytes - kHeaderBytes) / std::uint32_t(stride)));
    for (int row = 0; row < image.height(); row += bandRows) {
        const int rows = std::min(bandRows, image.height() - row);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, std::uint16_t(image.width()),
                      std::uint16_t(rows), std::int16_t(x), std::int16_t(y + row), 0, depth,
                      std::uint32_t(rows * stride), image.constScanLine(row));
    }
}

bool X11Pixels::TakesOurPixels(xcb_connection_t* connection, std::uint8_t depth, xcb_visualid_t visual)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32))
        return false;
    // Depth counts the meaningful bits, not the storage: depth 24 may be packed in 24 bits a pixel
    // on some servers, so the pixmap formats must confirm 32.
    bool fourBytes = false;
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it))
        fourBytes = fourBytes || (it.data->depth == depth && it.data->bits_per_pixel == 32);
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(setup); s.rem > 0; xcb_screen_next(&s)) {
        for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(s.data); d.rem > 0; xcb_depth_next(&d)) {
            for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == visual)
                    return fourBytes && v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                           v.data->blue_mask == 0xFF;
            }
        }
    }
    return false;
}
