/*
 * Keeps a copy of a surface's pixels and reports whether taking a new one altered it. Rows are
 * compared only until the first difference.
 */
#include "platform/framework/qt/ShownFrame.h"

#include <cstring>

bool ShownFrame::Take(const CBitmap& surface)
{
    // A null surface empties the copy, which counts as a change only if there was a picture
    // before.
    if (surface.IsNull()) {
        const bool changed = !m_image.isNull();
        m_image = QImage();
        return changed;
    }
    const int width = surface.Width();
    const int height = surface.Height();
    bool changed = false;
    if (m_image.width() != width || m_image.height() != height) {
        m_image = QImage(width, height, QImage::Format_RGB32);
        // A new image's pixels are undefined, so no row may be compared with them.
        changed = true;
    }
    const std::size_t rowBytes = std::size_t(width) * sizeof(std::uint32_t);
    // Past the first row that differs every row is copied unread: a moving
    // frame rarely leaves one alone.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = surface.Bits() + std::size_t(y) * std::size_t(width);
        if (!changed && std::memcmp(m_image.constScanLine(y), row, rowBytes) == 0)
            continue;
        std::memcpy(m_image.scanLine(y), row, rowBytes);
        changed = true;
    }
    return changed;
}
