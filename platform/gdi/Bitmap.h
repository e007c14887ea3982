#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>
#include <span>
#include <vector>

class CDC;

// A 32-bit pixel surface, rows top to bottom, each pixel 0x00RRGGBB so that
// a QImage in Format_RGB32 can show it without a copy.
class CBitmap {
public:
    CBitmap() = default;
    virtual ~CBitmap() = default;

    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Draws into nWidth x nHeight pixels that the caller owns and keeps
    // alive while the bitmap uses them (memory shared with a display server,
    // say); their contents are kept. A copy of the bitmap draws there too.
    BOOL CreateOnPixels(std::uint32_t* pBits, int nWidth, int nHeight);
    // Loads a bitmap resource through the lookup installed with SetResourceLookup.
    BOOL LoadBitmap(UINT nIDResource);
    // Loads a BMP file image (8-bit palettized or 24-bit, bottom-up or top-down).
    BOOL LoadBmp(std::span<const std::uint8_t> bmpFile);
    BOOL DeleteObject();

    bool IsNull() const { return m_width == 0 || m_height == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Bits() { return m_pBorrowed != nullptr ? m_pBorrowed : m_pixels.data(); }
    const std::uint32_t* Bits() const { return m_pBorrowed != nullptr ? m_pBorrowed : m_pixels.data(); }

    using ResourceLookup = std::span<const std::uint8_t> (*)(UINT nIDResource);
    static void SetResourceLookup(ResourceLookup lookup);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    // The caller's pixels, when the bitmap was created on them.
    std::uint32_t* m_pBorrowed = nullptr;
};
