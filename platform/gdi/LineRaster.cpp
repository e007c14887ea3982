#include "platform/gdi/LineRaster.h"

#include <algorithm>
#include <cstdint>

namespace {

// ceil(num / den) for den > 0.
__int128 CeilDiv(__int128 num, __int128 den)
{
    const __int128 q = num / den;
    return q + (num % den > 0 ? 1 : 0);
}

// Steps i = 0 .. length - 1 of a line from (major0, minor0) moving majorDelta
// along its major axis and minorDelta along the other, |minorDelta| <=
// |majorDelta|. At step i the minor offset is ceil((2 i minorDelta - length)
// / (2 length)): the nearest pixel, an exact half going to the smaller
// coordinate. `majorStride` and `minorStride` are the pixel distances of one
// step along each axis.
//
// A line inside the surface is drawn straight; one that leaves it is first
// cut to the steps inside along its major axis and tests its minor one per pixel.
void Walk(const Surface& surface, std::int64_t major0, std::int64_t minor0, std::int64_t majorDelta, std::int64_t minorDelta,
          int majorSize, int minorSize, std::ptrdiff_t majorStride, std::ptrdiff_t minorStride, std::uint32_t pixel)
{
    const std::int64_t length = majorDelta < 0 ? -majorDelta : majorDelta;
    const std::int64_t step = majorDelta < 0 ? -1 : 1;
    const std::int64_t den = 2 * length;
    const std::int64_t minorStep = 2 * minorDelta;
    const std::int64_t major1 = major0 + majorDelta;
    const std::int64_t minor1 = minor0 + minorDelta;
    if (major0 >= 0 && major0 < majorSize && major1 >= -1 && major1 <= majorSize && minor0 >= 0 && minor0 < minorSize &&
        minor1 >= 0 && minor1 < minorSize) {
        std::uint32_t* at = surface.bits + major0 * majorStride + minor0 * minorStride;
        const std::ptrdiff_t along = step * majorStride;
        if (minorDelta == 0 && majorStride == 1) {
            FillPixels(step > 0 ? at : at - (length - 1), size_t(length), pixel);
        } else if (minorDelta == 0) {
            for (std::int64_t i = 0; i < length; ++i, at += along)
                *at = pixel;
        } else if (minorDelta == majorDelta || minorDelta == -majorDelta) {
            // A diagonal takes a minor step with every major one (the last, past the end, is not drawn).
            const std::ptrdiff_t diagonal = along + (minorDelta > 0 ? minorStride : -minorStride);
            for (std::int64_t i = 0; i < length; ++i, at += diagonal)
                *at = pixel;
        } else if (minorDelta > 0) {
            std::int64_t remainder = -length;
            for (std::int64_t i = 0; i < length; ++i) {
                *at = pixel;
                at += along;
                remainder += minorStep;
                if (remainder > 0) {
                    remainder -= den;
                    at += minorStride;
                }
            }
        } else {
            std::int64_t remainder = -length;
            for (std::int64_t i = 0; i < length; ++i) {
                *at = pixel;
                at += along;
                remainder += minorStep;
                if (remainder <= -den) {
                    remainder += den;
                    at -= minorStride;
                }
            }
        }
        return;
    }

    // The steps whose major coordinate lies inside [0, majorSize).
    std::int64_t first = step > 0 ? -major0 : major0 - (majorSize - 1);
    std::int64_t last = step > 0 ? majorSize - 1 - major0 : major0;
    first = first < 0 ? 0 : first;
    last = last > length - 1 ? length - 1 : last;
    if (first > last)
        return;
    const __int128 start = 2 * __int128(first) * minorDelta - length;
    std::int64_t quotient = std::int64_t(CeilDiv(start, den));
    std::int64_t remainder = std::int64_t(start - __int128(quotient) * den);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t minor = minor0 + quotient;
        if (minor >= 0 && minor < minorSize)
            surface.bits[(major0 + step * i) * majorStride + minor * minorStride] = pixel;
        remainder += minorStep;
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
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
        Walk(surface, from.x, from.y, dx, dy, surface.width, surface.height, 1, surface.width, pixel);
    else
        Walk(surface, from.y, from.x, dy, dx, surface.height, surface.width, surface.width, 1, pixel);
}
