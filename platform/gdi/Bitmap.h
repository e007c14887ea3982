#pragma once

#include "platform/gdi/BitmapMemory.h"
#include "platform/gdi/Types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CDC;

// A 32-bit pixel surface, rows top to bottom, each pixel 0x00RRGGBB so that
// a QImage in Format_RGB32 can show it without a copy.
class CBitmap {
public:
    CBitmap() = default;
    virtual ~CBitmap() = default;

    // Black; in the memory that the bitmap selected into pDC offers for
    // compatible bitmaps, if it offers some.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Draws into nWidth x nHeight pixels of memory that lives as long as
    // the bitmap uses it; their contents are kept. A copy of the bitmap
    // draws there too.
    BOOL CreateOnMemory(std::shared_ptr<BitmapMemory> memory, int nWidth, int nHeight);
    // Loads a bitmap resource through the lookup installed with SetResourceLookup.
    BOOL LoadBitmap(UINT nIDResource);
    // Loads a BMP file image (8-bit palettized or 24-bit, bottom-up or top-down).
    BOOL LoadBmp(std::span<const std::uint8_t> bmpFile);
    BOOL DeleteObject();

    bool IsNull() const { return m_width == 0 || m_height == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Bits() { return m_memory ? m_memory->PixelsToWrite() : m_pixels.data(); }
    const std::uint32_t* Bits() const { return m_memory ? m_memory->PixelsToRead() : m_pixels.data(); }
    // The memory the bitmap draws into, when it is not its own.
    BitmapMemory* Memory() const { return m_memory.get(); }
    // Instead of a copy of all of its pixels from source at (xSrc, ySrc):
    // true when the bitmap shows them where they lie.
    bool ShowInstead(const CBitmap& source, int xSrc, int ySrc);

    using ResourceLookup = std::span<const std::uint8_t> (*)(UINT nIDResource);
    static void SetResourceLookup(ResourceLookup lookup);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    // Memory the bitmap was created on, or null.
    std::shared_ptr<BitmapMemory> m_memory;
};
