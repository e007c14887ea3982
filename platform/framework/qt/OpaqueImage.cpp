/*
 * Copies row by row into a target that repeated calls can reuse without allocating.
 */
#include "platform/framework/qt/OpaqueImage.h"

#include <cstdint>

bool OpaqueImage::Copy(const QImage& source, const QRect& area, QImage& target)
{
    // A new target's pixels are uninitialised outside area.
    if (target.size() != source.size() || target.format() != QImage::Format_RGB32)
        target = QImage(source.size(), QImage::Format_RGB32);
    // An empty source also ends here, as its target is null.
    if (target.isNull())
        return false;
    // Clipping keeps both row pointers in bounds; an empty overlap copies nothing and still
    // returns true.
    const QRect copied = area & source.rect();
    for (int y = copied.top(); y <= copied.bottom(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y)) + copied.left();
        auto* to = reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + copied.left();
        for (int x = 0; x < copied.width(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return true;
}
