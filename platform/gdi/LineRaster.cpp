#include "platform/gdi/LineRaster.h"

#include <cstdint>

namespace {

std::int64_t CeilDiv(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den;
    if (num % den != 0 && (num > 0) == (den > 0))
        ++q;
    return q;
}

// Steps i = 0 .. majorLength - 1 of a line, clipped to the major extent [0, majorSize).
// plot(major, minor) receives absolute coordinates.
template<typename Plot>
void Walk(std::int64_t major0, std::int64_t minor0, std::int64_t majorDelta, std::int64_t minorDelta, int majorSize, Plot plot)
{
    const std::int64_t length = majorDelta < 0 ? -majorDelta : majorDelta;
    const std::int64_t step = majorDelta < 0 ? -1 : 1;
    // The steps whose major coordinate lies inside [0, majorSize).
    std::int64_t first = step > 0 ? -major0 : major0 - (majorSize - 1);
    std::int64_t last = step > 0 ? majorSize - 1 - major0 : major0;
    first = first < 0 ? 0 : first;
    last = last > length - 1 ? length - 1 : last;
    if (first > last)
        return;

    // Minor offset at step i: ceil((2 i minorDelta - length) / (2 length)),
    // tracked as quotient and remainder.
    const std::int64_t den = 2 * length;
    std::int64_t quotient = CeilDiv(2 * first * minorDelta - length, den);
    std::int64_t remainder = 2 * first * minorDelta - length - quotient * den;
    for (std::int64_t i = first; i <= last; ++i) {
        plot(major0 + step * i, minor0 + quotient);
        remainder += 2 * minorDelta;
        if (remainder > 0) {
            remainder -= den;
            ++quotient;
        } else if (remainder <= -den) {
            remainder += den;
            --quotient;
        }
    }
}

}

void DrawLine(Surface surface, CPoint from, CPoint to, std::uint32_t pixel)
{
    const std::int64_t dx = std::int64_t(to.x) - from.x;
    const std::int64_t dy = std::int64_t(to.y) - from.y;
    const auto inRange = [](std::int64_t v, int size) { return v >= 0 && v < size; };
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
        Walk(from.x, from.y, dx, dy, surface.width, [&](std::int64_t x, std::int64_t y) {
            if (inRange(y, surface.height))
                surface.bits[size_t(y) * size_t(surface.width) + size_t(x)] = pixel;
        });
    } else {
        Walk(from.y, from.x, dy, dx, surface.height, [&](std::int64_t y, std::int64_t x) {
            if (inRange(x, surface.width))
                surface.bits[size_t(y) * size_t(surface.width) + size_t(x)] = pixel;
        });
    }
}
