/*
 * Gives a bitmap its pixels, either in a vector of its own or in shared BitmapMemory, and decodes
 * BMP files into the vector. Whichever call sets the size also settles which of the two is in use,
 * since Bits() prefers m_memory whenever it is set. LoadBitmap fetches bytes through the
 * process-wide lookup and hands them to LoadBmp. A create or load that returns FALSE leaves the
 * bitmap as it was.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

CBitmap::ResourceLookup s_resourceLookup = nullptr;

// Larger surfaces are refused rather than risking an allocation that cannot succeed.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;

bool SizeAllowed(std::int64_t width, std::int64_t height)
{
    // Both sides fit in 32 bits, so the 64-bit product cannot overflow; 8192 x 8192 is exactly the
    // limit and passes.
    return width > 0 && height > 0 && width * height <= kMaxPixels;
}

std::uint32_t ReadU16(std::span<const std::uint8_t> data, size_t at)
{
    return data[at] | data[at + 1] << 8;
}

std::uint32_t ReadU32(std::span<const std::uint8_t> data, size_t at)
{
    // The top byte is widened to unsigned first, as shifting it as an int could reach the sign
    // bit.
    return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t(data[at + 3]) << 24;
}

std::uint32_t Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderMinSize = 40;
constexpr std::uint32_t kUncompressed = 0;

}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (!SizeAllowed(nWidth, nHeight))
        return FALSE;
    const CBitmap* like = pDC != nullptr ? pDC->GetCurrentBitmap() : nullptr;
    std::shared_ptr<BitmapMemory> memory =
        like != nullptr && like->m_memory ? like->m_memory->CompatibleMemory(nWidth, nHeight) : nullptr;
    if (memory) {
        CreateOnMemory(std::move(memory), nWidth, nHeight);
        // CreateOnMemory keeps what the memory held, so the black has to be written here, through
        // Bits() so that the memory's write hook runs first.
        std::fill_n(Bits(), size_t(nWidth) * size_t(nHeight), 0u);
        return TRUE;
    }
    m_width = nWidth;
    m_height = nHeight;
    m_pixels.assign(size_t(nWidth) * size_t(nHeight), 0);
    m_memory.reset();
    return TRUE;
}

BOOL CBitmap::CreateOnMemory(std::shared_ptr<BitmapMemory> memory, int nWidth, int nHeight)
{
    if (!memory || !SizeAllowed(nWidth, nHeight))
        return FALSE;
    m_width = nWidth;
    m_height = nHeight;
    m_pixels = {};
    m_memory = std::move(memory);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    if (s_resourceLookup == nullptr)
        return FALSE;
    // An empty span from the lookup fails LoadBmp's size check.
    return LoadBmp(s_resourceLookup(nIDResource));
}

BOOL CBitmap::LoadBmp(std::span<const std::uint8_t> bmpFile)
{
    // These 54 bytes cover every fixed header offset read below, the last being 46 to 49.
    if (bmpFile.size() < kFileHeaderSize + kInfoHeaderMinSize || bmpFile[0] != 'B' || bmpFile[1] != 'M')
        return FALSE;
    const size_t pixelOffset = ReadU32(bmpFile, 10);
    const size_t headerSize = ReadU32(bmpFile, kFileHeaderSize);
    if (headerSize < kInfoHeaderMinSize || kFileHeaderSize + headerSize > bmpFile.size())
        return FALSE;
    const std::int64_t width = std::int32_t(ReadU32(bmpFile, 18));
    const std::int64_t rawHeight = std::int32_t(ReadU32(bmpFile, 22));
    const std::uint32_t bitCount = ReadU16(bmpFile, 28);
    const std::uint32_t compression = ReadU32(bmpFile, 30);
    std::uint32_t colorsUsed = ReadU32(bmpFile, 46);
    const bool topDown = rawHeight < 0;
    // Taken in 64 bits, so the lowest 32-bit height has a magnitude too.
    const std::int64_t height = std::llabs(rawHeight);
    if (!SizeAllowed(width, height) || compression != kUncompressed || (bitCount != 8 && bitCount != 24))
        return FALSE;

    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes, so the stride is 16.
    const size_t stride = (size_t(width) * bitCount / 8 + 3) & ~size_t(3);
    // The offset is tested first, otherwise the subtraction could wrap.
    if (pixelOffset > bmpFile.size() || stride * size_t(height) > bmpFile.size() - pixelOffset)
        return FALSE;

    std::vector<std::uint32_t> palette;
    if (bitCount == 8) {
        if (colorsUsed == 0 || colorsUsed > 256)
            colorsUsed = 256;
        const size_t paletteAt = kFileHeaderSize + headerSize;
        const size_t available = paletteAt < pixelOffset ? (pixelOffset - paletteAt) / 4 : 0;
        // Always 256 entries, so any pixel byte is a valid index; those the file lacks stay black.
        palette.assign(256, 0);
        for (size_t i = 0; i < std::min<size_t>(colorsUsed, available); ++i) {
            const size_t at = paletteAt + 4 * i;
            palette[i] = Pixel(bmpFile[at + 2], bmpFile[at + 1], bmpFile[at]);
        }
    }

    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
    for (std::int64_t row = 0; row < height; ++row) {
        // Bottom-up files store the last row first: with height 3, row 0 lands on y 2.
        const std::int64_t y = topDown ? row : height - 1 - row;
        const std::uint8_t* src = bmpFile.data() + pixelOffset + size_t(row) * stride;
        std::uint32_t* dst = pixels.data() + size_t(y) * size_t(width);
        for (std::int64_t x = 0; x < width; ++x) {
            if (bitCount == 8)
                dst[x] = palette[src[x]];
            else
                dst[x] = Pixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        }
    }
    m_width = int(width);
    m_height = int(height);
    m_pixels = std::move(pixels);
    m_memory.reset();
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    if (IsNull())
        return FALSE;
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    m_memory.reset();
    return TRUE;
}

bool CBitmap::ShowInstead(const CBitmap& source, int xSrc, int ySrc)
{
    return m_memory && source.m_memory && m_memory->ShowInstead(*source.m_memory, xSrc, ySrc);
}

void CBitmap::SetResourceLookup(ResourceLookup lookup)
{
    s_resourceLookup = lookup;
}
