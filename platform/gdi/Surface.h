#pragma once

#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Sets `count` pixels from `at`. Runs are mostly short, so they go in 8- and
// 16-byte stores from both ends, overlapping in the middle, rather than pixel
// by pixel: up to 8 pixels take two stores and no loop.
inline void FillPixels(std::uint32_t* at, size_t count, std::uint32_t pixel)
{
    if (count < 4) {
        const std::uint32_t two[2] = {pixel, pixel};
        if (count >= 2) {
            std::memcpy(at, two, sizeof two);
            std::memcpy(at + count - 2, two, sizeof two);
        } else if (count == 1) {
            *at = pixel;
        }
        return;
    }
    const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
    std::memcpy(at, four, sizeof four);
    for (size_t i = 4; i + 4 < count; i += 4)
        std::memcpy(at + i, four, sizeof four);
    std::memcpy(at + count - 4, four, sizeof four);
}

// A bitmap's pixels as the rasterisers see them; every write is clipped.
struct Surface {
    std::uint32_t* bits;
    int width;
    int height;

    explicit Surface(CBitmap& bitmap) : bits(bitmap.Bits()), width(bitmap.Width()), height(bitmap.Height()) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    void SetPixel(int x, int y, std::uint32_t pixel)
    {
        if (Contains(x, y))
            bits[size_t(y) * size_t(width) + size_t(x)] = pixel;
    }

    // Pixels left up to but not including right on row y.
    void FillSpan(int y, int left, int right, std::uint32_t pixel)
    {
        if (y < 0 || y >= height)
            return;
        left = std::max(left, 0);
        right = std::min(right, width);
        if (left < right)
            FillPixels(bits + size_t(y) * size_t(width) + size_t(left), size_t(right - left), pixel);
    }
};

// A COLORREF (red in the low byte) as a surface pixel (red in bits 16..23).
constexpr std::uint32_t PixelOf(COLORREF color)
{
    return std::uint32_t(GetRValue(color)) << 16 | std::uint32_t(GetGValue(color)) << 8 | GetBValue(color);
}
