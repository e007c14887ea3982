#include "platform/gdi/PixelOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Pixels from a fixed sequence, black in runs of 16 and more (as a picture
// laid over the canvas mostly is) and in single pixels.
std::vector<std::uint32_t> Pattern(size_t count, std::uint32_t seed)
{
    std::vector<std::uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const bool black = (i / 20) % 2 == 1 || seed % 7 == 0;
        pixels[i] = black ? 0 : seed >> 8;
    }
    return pixels;
}

using Kernel = void (*)(std::uint32_t*, const std::uint32_t*, size_t);

// Every kernel against its pixel-by-pixel meaning, at every start alignment
// and at lengths around the 4- and 16-pixel blocks; pixels outside the run
// stay as they were.
TEST(PixelOpsTest, KernelsGiveThePixelByPixelResult)
{
    struct Case {
        const char* name;
        Kernel kernel;
        std::uint32_t (*pixel)(std::uint32_t dst, std::uint32_t src);
    };
    const Case cases[] = {
        {"and", AndPixels, [](std::uint32_t dst, std::uint32_t src) { return dst & src; }},
        {"or", OrPixels, [](std::uint32_t dst, std::uint32_t src) { return dst | src; }},
    };
    const std::vector<std::uint32_t> src = Pattern(160, 7);
    const std::vector<std::uint32_t> before = Pattern(160, 99);
    for (const Case& c : cases) {
        for (size_t start = 0; start < 4; ++start) {
            for (size_t count : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(15), size_t(16), size_t(17), size_t(33),
                                 size_t(100), size_t(150)}) {
                std::vector<std::uint32_t> dst = before;
                c.kernel(dst.data() + start, src.data() + start, count);
                for (size_t i = 0; i < dst.size(); ++i) {
                    const bool inside = i >= start && i < start + count;
                    ASSERT_EQ(dst[i], inside ? c.pixel(before[i], src[i]) : before[i])
                        << c.name << " start " << start << " count " << count << " pixel " << i;
                }
            }
        }
    }
}

// Indices 0, 1 and 2 give black and the two colours, at every start
// alignment and at lengths around the 4-pixel blocks; pixels outside the
// run stay as they were.
TEST(PixelOpsTest, ExpandPixelsGivesEachIndexsColour)
{
    constexpr std::uint32_t One = 0xFF8200;
    constexpr std::uint32_t Two = 0xBF6100;
    std::vector<std::uint8_t> indices(64);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t((i * 7 + i / 5) % 3);
    const std::vector<std::uint32_t> before = Pattern(64, 5);
    for (size_t start = 0; start < 4; ++start) {
        for (size_t count : {0, 1, 2, 3, 4, 5, 7, 8, 9, 22, 23, 24, 57}) {
            std::vector<std::uint32_t> dst = before;
            ExpandPixels(dst.data() + start, indices.data() + start, count, One, Two);
            for (size_t i = 0; i < dst.size(); ++i) {
                const std::uint32_t colours[] = {0, One, Two};
                const bool inside = i >= start && i < start + count;
                ASSERT_EQ(dst[i], inside ? colours[indices[i]] : before[i])
                    << "start " << start << " count " << count << " pixel " << i;
            }
        }
    }
}

// Runs of every length around the 4-pixel blocks, at every alignment, two
// on a row and rows skipped: each run takes the indices after those of the
// run before onto its own row, and every other pixel stays as it was.
TEST(PixelOpsTest, ExpandPixelRunsLaysEachRunOnItsRow)
{
    constexpr std::uint32_t One = 0xFF8200;
    constexpr std::uint32_t Two = 0xBF6100;
    constexpr size_t Stride = 40;
    constexpr int Rows = 12;
    const std::vector<IndexRun> runs = {{0, 0, 1},  {0, 3, 6},   {1, 1, 5}, {2, 2, 9}, {4, 3, 11},
                                        {4, 20, 37}, {5, 0, 40}, {7, 5, 27}, {9, 7, 8}, {11, 13, 17}};
    std::vector<std::uint8_t> indices(107);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t((i * 7 + i / 5) % 3);
    const std::vector<std::uint32_t> before = Pattern(Stride * Rows, 9);
    std::vector<std::uint32_t> expected = before;
    size_t next = 0;
    for (const IndexRun& run : runs) {
        for (int x = run.left; x < run.right; ++x) {
            const std::uint32_t colours[] = {0, One, Two};
            expected[size_t(run.y) * Stride + size_t(x)] = colours[indices[next++]];
        }
    }
    std::vector<std::uint32_t> dst = before;
    ExpandPixelRuns(dst.data(), Stride, runs.data(), runs.size(), indices.data(), One, Two);
    for (size_t i = 0; i < dst.size(); ++i)
        ASSERT_EQ(dst[i], expected[i]) << "row " << i / Stride << " x " << i % Stride;
}

namespace {

// A random stamp's runs: runs of every length up to several 16-pixel
// blocks, at any column, on rows in order, up to three on a row.
std::vector<IndexRun> RandomRuns(std::mt19937& random, size_t stride, int rows)
{
    std::vector<IndexRun> runs;
    for (int y = 0; y < rows; ++y) {
        int x = std::uniform_int_distribution<int>(0, 8)(random);
        const int perRow = std::uniform_int_distribution<int>(0, 3)(random);
        for (int k = 0; k < perRow && x < int(stride); ++k) {
            const int length = std::uniform_int_distribution<int>(0, std::min<int>(70, int(stride) - x))(random);
            runs.push_back({std::int16_t(y), std::int16_t(x), std::int16_t(x + length)});
            x += length + std::uniform_int_distribution<int>(1, 6)(random);
        }
    }
    return runs;
}

}

// Many random stamps, laid from indices and from pixels, the last run's
// data ending the memory it lies in: each pixel of a run takes its own
// value, in order, and every other pixel stays as it was.
TEST(PixelOpsTest, PixelRunsMatchEachPixelOnRandomStamps)
{
    constexpr std::uint32_t One = 0x123456;
    constexpr std::uint32_t Two = 0xFEDCBA;
    constexpr std::uint32_t Colours[] = {0, One, Two};
    constexpr size_t Stride = 90;
    constexpr int Rows = 24;
    std::mt19937 random(31);
    for (int stamp = 0; stamp < 200; ++stamp) {
        const std::vector<IndexRun> runs = RandomRuns(random, Stride, Rows);
        size_t total = 0;
        for (const IndexRun& run : runs)
            total += size_t(run.right - run.left);
        std::vector<std::uint8_t> indices(total);
        for (std::uint8_t& index : indices)
            index = std::uint8_t(std::uniform_int_distribution<int>(0, 2)(random));
        const std::vector<std::uint32_t> pixels = Pattern(total, std::uint32_t(stamp) + 1000);
        const std::vector<std::uint32_t> before = Pattern(Stride * Rows, std::uint32_t(stamp));
        std::vector<std::uint32_t> expanded = before;
        std::vector<std::uint32_t> copied = before;
        size_t next = 0;
        for (const IndexRun& run : runs) {
            for (int x = run.left; x < run.right; ++x, ++next) {
                expanded[size_t(run.y) * Stride + size_t(x)] = Colours[indices[next]];
                copied[size_t(run.y) * Stride + size_t(x)] = pixels[next];
            }
        }
        std::vector<std::uint32_t> dst = before;
        ExpandPixelRuns(dst.data(), Stride, runs.data(), runs.size(), indices.data(), One, Two);
        for (size_t i = 0; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], expanded[i]) << "stamp " << stamp << " row " << i / Stride << " x " << i % Stride;
        dst = before;
        CopyPixelRuns(dst.data(), Stride, runs.data(), runs.size(), pixels.data());
        for (size_t i = 0; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], copied[i]) << "stamp " << stamp << " row " << i / Stride << " x " << i % Stride;
    }
}

// Tables small enough for the wide look-up and larger ones, runs around the
// 16-pixel blocks: each pixel of a non-zero index takes its colour, index 0
// and pixels outside the run stay as they were.
TEST(PixelOpsTest, LookUpPixelsGivesEachNonZeroIndexItsColour)
{
    const std::vector<std::uint32_t> before = Pattern(80, 3);
    for (size_t colorCount : {2, 3, 17, 32, 33, 128}) {
        std::vector<std::uint32_t> colors(colorCount);
        for (size_t c = 0; c < colorCount; ++c)
            colors[c] = std::uint32_t(0x10203 * (c + 1));
        std::vector<std::uint8_t> indices(80);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = std::uint8_t(i % 5 == 0 ? 0 : (i * 13 + i / 7) % colorCount);
        for (size_t start : {0, 3}) {
            for (size_t count : {0, 1, 15, 16, 17, 31, 33, 64, 77}) {
                std::vector<std::uint32_t> dst = before;
                LookUpPixels(dst.data() + start, indices.data() + start, count, colors.data(), colorCount);
                for (size_t i = 0; i < dst.size(); ++i) {
                    const bool inside = i >= start && i < start + count && indices[i] != 0;
                    ASSERT_EQ(dst[i], inside ? colors[indices[i]] : before[i])
                        << colorCount << " colours, start " << start << " count " << count << " pixel " << i;
                }
            }
        }
    }
}

TEST(PixelOpsTest, SetPointSetsBothCoordinates)
{
    CPoint point{1, 2};
    SetPoint(point, -5, 70000);
    EXPECT_EQ(point, CPoint(-5, 70000));
}

}
