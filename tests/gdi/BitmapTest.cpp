/*
 * Tests how a CBitmap gets its pixels: from BMP bytes, as a blank compatible bitmap, on memory
 * supplied by the caller, or from a resource found by number. Small BMP files are assembled in
 * memory by the helpers at the top, and the results are compared as 0xRRGGBB values, top row
 * first. Failed loads must leave the bitmap null. The resource lookup is shared by all bitmaps, so
 * the test that installs one removes it again.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// BMP fields are little-endian, so the low byte goes first; bits above the sixteenth are dropped,
// which Put32 relies on for its lower half.
void Put16(std::vector<std::uint8_t>& data, size_t at, std::uint32_t v)
{
    data[at] = std::uint8_t(v);
    data[at + 1] = std::uint8_t(v >> 8);
}

void Put32(std::vector<std::uint8_t>& data, size_t at, std::uint32_t v)
{
    Put16(data, at, v);
    Put16(data, at + 2, v >> 16);
}

// A BMP file of the given depth with `palette` (BGRA entries) and raw pixel rows.
std::vector<std::uint8_t> Bmp(int width, int height, int bitCount, std::vector<std::uint8_t> palette,
                              std::vector<std::uint8_t> rows)
{
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
    // stay zero, among them the compression field at offset 30, where zero means uncompressed.
    std::vector<std::uint8_t> data(54 + palette.size() + rows.size());
    std::copy(palette.begin(), palette.end(), data.begin() + 54);
    std::copy(rows.begin(), rows.end(), data.begin() + 54 + std::ptrdiff_t(palette.size()));
    data[0] = 'B';
    data[1] = 'M';
    Put32(data, 10, std::uint32_t(54 + palette.size()));
    Put32(data, 14, 40);
    Put32(data, 18, std::uint32_t(width));
    // A negative height marks rows stored top first. The cast keeps its two's complement form, so
    // -2 is stored as 0xFFFFFFFE.
    Put32(data, 22, std::uint32_t(height));
    Put16(data, 26, 1);
    Put16(data, 28, std::uint32_t(bitCount));
    Put32(data, 46, std::uint32_t(palette.size() / 4));
    Put32(data, 2, std::uint32_t(data.size()));
    return data;
}

// 2 x 2, 24 bits, bottom row first, each row padded to 8 bytes.
std::vector<std::uint8_t> TwentyFourBit(int height)
{
    // Each pixel is stored blue, green, red, so the bytes 03 02 01 become 0x010203. Two pixels
    // take 6 bytes, and rows are padded to a multiple of 4, hence 8.
    return Bmp(2, height, 24, {},
               {0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0, 0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A, 0, 0});
}

std::vector<std::uint32_t> Pixels(const CBitmap& bitmap)
{
    return {bitmap.Bits(), bitmap.Bits() + bitmap.Width() * bitmap.Height()};
}

TEST(BitmapTest, LoadsTwentyFourBitBottomUpAndTopDown)
{
    CBitmap bottomUp;
    ASSERT_TRUE(bottomUp.LoadBmp(TwentyFourBit(2)));
    // The file's first row ends up last here. With height -2 the same bytes keep their order.
    EXPECT_EQ(Pixels(bottomUp), (std::vector<std::uint32_t>{0x070809, 0x0A0B0C, 0x010203, 0x040506}));
    CBitmap topDown;
    ASSERT_TRUE(topDown.LoadBmp(TwentyFourBit(-2)));
    EXPECT_EQ(Pixels(topDown), (std::vector<std::uint32_t>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));
}

TEST(BitmapTest, LoadsEightBitThroughItsPalette)
{
    // Three columns: indexes 2, 0, 1 on the one row, padded to 4 bytes.
    CBitmap bitmap;
    // The palette holds black, grey and white, so the indexes 2, 0, 1 give white, black, grey. The
    // fourth index byte is padding and must not become a pixel.
    ASSERT_TRUE(bitmap.LoadBmp(Bmp(3, 1, 8, {0, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0xFF, 0xFF, 0xFF, 0}, {2, 0, 1, 0})));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(Pixels(bitmap), (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0x808080}));
}

TEST(BitmapTest, RefusesBrokenFiles)
{
    std::vector<std::uint8_t> truncated = TwentyFourBit(2);
    // The byte cut off is only padding of the last row, yet the file is still refused: the rows
    // must be present in full.
    truncated.resize(truncated.size() - 1);
    std::vector<std::uint8_t> notBmp = TwentyFourBit(2);
    notBmp[0] = 'X';
    std::vector<std::uint8_t> compressed = TwentyFourBit(2);
    Put32(compressed, 30, 1);
    // The 64 palette bytes are the 16 entries that four bits can index, and the row is padded
    // properly, so the depth alone is the reason for refusal.
    const std::vector<std::uint8_t> fourBit = Bmp(2, 1, 4, std::vector<std::uint8_t>(64), {0x01, 0, 0, 0});
    // 2^20 by 2^20 is 2^40 pixels, which wraps to 0 in 32-bit arithmetic and would then seem to
    // match the empty pixel data.
    const std::vector<std::uint8_t> huge = Bmp(1 << 20, 1 << 20, 24, {}, {});
    for (const auto& file : {truncated, notBmp, compressed, fourBit, huge, std::vector<std::uint8_t>{}}) {
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBmp(file));
        EXPECT_TRUE(bitmap.IsNull());
    }
}

TEST(BitmapTest, CompatibleBitmapStartsBlack)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 3, 2));
    EXPECT_EQ(Pixels(bitmap), std::vector<std::uint32_t>(6, 0));
    EXPECT_FALSE(CBitmap().CreateCompatibleBitmap(nullptr, 0, 5));
    EXPECT_FALSE(CBitmap().CreateCompatibleBitmap(nullptr, 5, -1));
    // 2^30 by 2^30 also wraps to 0 in 32 bits, so the size check has to hold for products beyond
    // that range.
    EXPECT_FALSE(CBitmap().CreateCompatibleBitmap(nullptr, 1 << 30, 1 << 30));
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_TRUE(bitmap.IsNull());
}

TEST(BitmapTest, CreatedOnMemoryDrawsThere)
{
    // A guard word past the 3 x 2 pixels shows nothing is written beyond them.
    std::vector<std::uint32_t> memory{1, 2, 3, 4, 5, 6, 0xABCDEF};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateOnMemory(std::make_shared<BitmapMemory>(memory.data()), 3, 2));
    EXPECT_EQ(bitmap.Bits(), memory.data());
    // Unlike a compatible bitmap, one created on given memory keeps the pixels it finds there.
    EXPECT_EQ(Pixels(bitmap), std::vector<std::uint32_t>({1, 2, 3, 4, 5, 6}));

    CBitmap source;
    ASSERT_TRUE(source.CreateCompatibleBitmap(nullptr, 4, 4));
    std::fill_n(source.Bits(), 16, 0x102030u);
    CDC sourceDC;
    CDC dc;
    sourceDC.CreateCompatibleDC(nullptr);
    dc.CreateCompatibleDC(nullptr);
    sourceDC.SelectObject(&source);
    dc.SelectObject(&bitmap);
    EXPECT_TRUE(dc.BitBlt(1, 0, 4, 4, &sourceDC, 0, 0, SRCCOPY));
    // The 4 x 4 blit at column 1 is clipped to columns 1 and 2 of both rows. These are indexes 1,
    // 2, 4 and 5, so the values 1 and 4 in column 0 survive.
    EXPECT_EQ(memory, std::vector<std::uint32_t>({1, 0x102030, 0x102030, 4, 0x102030, 0x102030, 0xABCDEF}));

    // Made anew, the bitmap owns its pixels again and leaves the memory be.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 3, 2));
    EXPECT_NE(bitmap.Bits(), memory.data());
    EXPECT_EQ(Pixels(bitmap), std::vector<std::uint32_t>(6, 0));
    EXPECT_EQ(memory[0], 1u);
}

TEST(BitmapTest, RefusesNoPixelsOrAnUnusableSize)
{
    std::uint32_t pixel = 0;
    const auto memory = std::make_shared<BitmapMemory>(&pixel);
    // Refused here are null memory, a zero width and a negative height, each in a call whose other
    // arguments are usable.
    EXPECT_FALSE(CBitmap().CreateOnMemory(nullptr, 1, 1));
    EXPECT_FALSE(CBitmap().CreateOnMemory(memory, 0, 1));
    EXPECT_FALSE(CBitmap().CreateOnMemory(memory, 1, -1));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateOnMemory(memory, 1, 1));
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_EQ(bitmap.Bits(), nullptr);
}

// The lookup hands out a view and not a copy, so the bytes must outlive the call. As a global they
// can also be reached by a lambda that captures nothing.
std::vector<std::uint8_t> g_resource;

TEST(BitmapTest, LoadBitmapGoesThroughTheResourceLookup)
{
    g_resource = TwentyFourBit(2);
    CBitmap::SetResourceLookup([](UINT id) -> std::span<const std::uint8_t> {
        if (id == 131)
            return g_resource;
        // An empty span stands for a resource that was not found, and LoadBitmap then fails.
        return {};
    });
    CBitmap found;
    EXPECT_TRUE(found.LoadBitmap(131));
    EXPECT_EQ(found.Width(), 2);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(132));
    // With no lookup installed even the number that worked before fails. The reset also keeps
    // later tests from seeing this one's data.
    CBitmap::SetResourceLookup(nullptr);
    EXPECT_FALSE(missing.LoadBitmap(131));
}

}
