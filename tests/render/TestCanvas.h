#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdint>

// Pixels as the bitmap holds them: 0x00RRGGBB.
constexpr std::uint32_t Pixel(int r, int g, int b)
{
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

constexpr std::uint32_t Black = Pixel(0, 0, 0);
// A colour no drawing here produces, to tell untouched pixels apart.
constexpr std::uint32_t Untouched = Pixel(1, 2, 3);

// A small bitmap in a memory context, filled with Untouched.
class TestCanvas {
public:
    TestCanvas(int width, int height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, width, height);
        m_dc.SelectObject(&m_bitmap);
        std::fill_n(m_bitmap.Bits(), width * height, Untouched);
    }

    CDC& dc() { return m_dc; }
    std::uint32_t At(int x, int y) const { return m_bitmap.Bits()[y * m_bitmap.Width() + x]; }
    void Set(int x, int y, std::uint32_t pixel) { m_bitmap.Bits()[y * m_bitmap.Width() + x] = pixel; }
    int Width() const { return m_bitmap.Width(); }
    int Height() const { return m_bitmap.Height(); }

private:
    CBitmap m_bitmap;
    CDC m_dc;
};
