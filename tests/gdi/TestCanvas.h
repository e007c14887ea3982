#pragma once

#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdint>
#include <string>

// A memory context over a canvas of its own, filled with one pixel value.
struct TestCanvas {
    CBitmap bitmap;
    CDC dc;

    TestCanvas(int width, int height, std::uint32_t fill = 0xFFFFFF)
    {
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        std::fill(bitmap.Bits(), bitmap.Bits() + width * height, fill);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }

    std::uint32_t At(int x, int y) const { return bitmap.Bits()[y * bitmap.Width() + x]; }

    // Row y as one character a pixel: '#' for `ink`, '.' otherwise.
    std::string Row(int y, std::uint32_t ink = 0x000000) const
    {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += At(x, y) == ink ? '#' : '.';
        return row;
    }
};
