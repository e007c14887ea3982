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

// A line with both ends on the surface, as nearly every line is: no clipping,
// and the steps fit in int. The same pixels as Walk's unclipped path; a minor
// step going down is taken on remainder >= 0 where one going up waits for > 0,
// which a start one higher turns into the same test.
void DrawInside(const Surface& surface, CPoint from, CPoint to, std::uint32_t pixel)
{
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const std::ptrdiff_t width = surface.width;
    std::uint32_t* at = surface.bits + from.y * width + from.x;
    if (dy == 0) {
        if (dx != 0)
            FillPixels(dx > 0 ? at : at + dx + 1, size_t(dx > 0 ? dx : -dx), pixel);
        return;
    }
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    int length;
    int minorDelta;
    std::ptrdiff_t along;
    std::ptrdiff_t across;
    if (adx >= ady) {
        length = adx;
        minorDelta = dy;
        along = dx > 0 ? 1 : -1;
        across = dy > 0 ? width : -width;
    } else {
        length = ady;
        minorDelta = dx;
        along = dy > 0 ? width : -width;
        across = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    }
    if (minorDelta == 0 || adx == ady) {
        const std::ptrdiff_t stride = along + across;
        for (int i = 0; i < length; ++i, at += stride)
            *at = pixel;
        return;
    }
    // The minor step is taken in arithmetic rather than on a branch, which
    // a slope other than a simple ratio keeps guessing wrong: `owed` counts
    // down, and once below 0 the step is taken, from its sign bit alone.
    const int minorStep = minorDelta > 0 ? 2 * minorDelta : -2 * minorDelta;
    const int den = 2 * length;
    int owed = minorDelta > 0 ? length : length - 1;
    for (int i = 0; i < length; ++i) {
        *at = pixel;
        owed -= minorStep;
        const int carry = owed >> 31;
        owed += den & carry;
        at += along + (across & std::ptrdiff_t(carry));
    }
}

}

void DrawLine(Surface surface, CPoint from, CPoint to, std::uint32_t pixel)
{
    if (unsigned(from.x) < unsigned(surface.width) && unsigned(to.x) < unsigned(surface.width) &&
        unsigned(from.y) < unsigned(surface.height) && unsigned(to.y) < unsigned(surface.height)) {
        DrawInside(surface, from, to, pixel);
        return;
    }
    const std::int64_t dx = std::int64_t(to.x) - from.x;
    const std::int64_t dy = std::int64_t(to.y) - from.y;
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
        Walk(surface, from.x, from.y, dx, dy, surface.width, surface.height, 1, surface.width, pixel);
    else
        Walk(surface, from.y, from.x, dy, dx, surface.height, surface.width, surface.width, 1, pixel);
}
