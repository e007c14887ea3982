#include "platform/framework/qt/X11Pixels.h"

#include <xcb/xcb.h>

#include <algorithm>

void X11Pixels::Put(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth,
                    const QImage& image, int x, int y)
{
    constexpr std::uint32_t kHeaderBytes = 64;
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
