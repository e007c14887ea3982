#include "render/RedrawArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using render::Box;
using render::RedrawArea;

struct TouchCase {
    const char* name;
    Box marked;
    Box probe;
    bool touches;
};

// Cells are coarse, so a box near a marked one touches it too; boxes past
// the canvas's edges are clipped, and empty boxes mark and touch nothing.
TEST(RedrawAreaTest, TouchesWhatMarkedCellsHold)
{
    const TouchCase cases[] = {
        {"same box", {20, 20, 30, 30}, {20, 20, 30, 30}, true},
        {"overlapping", {20, 20, 30, 30}, {29, 29, 40, 40}, true},
        {"same cell, apart", {17, 17, 18, 18}, {22, 22, 23, 23}, true},
        {"far apart", {0, 0, 10, 10}, {60, 60, 70, 70}, false},
        {"past the top left", {-50, -50, 3, 3}, {0, 0, 1, 1}, true},
        {"past the bottom right", {95, 75, 300, 300}, {99, 79, 100, 80}, true},
        {"wholly outside", {200, 200, 300, 300}, {96, 72, 100, 80}, false},
        {"empty mark", {30, 30, 30, 40}, {30, 30, 31, 40}, false},
        {"empty probe", {30, 30, 40, 40}, {35, 35, 35, 35}, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        RedrawArea area;
        area.Reset(100, 80);
        area.Mark(c.marked);
        EXPECT_EQ(area.Touches(c.probe), c.touches);
    }
}

// The scratch starts with the canvas's pixels in the marked cells, and only
// those go back.
TEST(RedrawAreaTest, CopiesOnlyTheMarkedCells)
{
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(nullptr, 37, 21));
    for (int i = 0; i < 37 * 21; ++i)
        canvas.Bits()[i] = std::uint32_t(i);
    RedrawArea area;
    area.Reset(37, 21);
    area.Mark({33, 17, 37, 21});
    CDC* scratch = area.Begin(canvas);
    ASSERT_NE(scratch, nullptr);
    CBitmap& drawn = *scratch->GetCurrentBitmap();
    EXPECT_EQ(drawn.Bits()[20 * 37 + 36], canvas.Bits()[20 * 37 + 36]);
    std::fill_n(drawn.Bits(), 37 * 21, 0xABCDEFu);
    area.End(canvas);
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 37; ++x) {
            // The mark's cells: x from 32, y from 16, to the edges.
            const bool marked = x >= 32 && y >= 16;
            EXPECT_EQ(canvas.Bits()[y * 37 + x], marked ? 0xABCDEFu : std::uint32_t(y * 37 + x)) << x << "," << y;
        }
    }
}


// What the caller draws over wholly is not taken from the canvas: the
// scratch keeps what it held there, in marked cells or not.
TEST(RedrawAreaTest, TakesTheCanvasOnlyOutsideTheRedrawnBox)
{
    constexpr int Width = 37;
    constexpr int Height = 21;
    constexpr std::uint32_t Held = 0xABCDEFu;
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(nullptr, Width, Height));
    for (int i = 0; i < Width * Height; ++i)
        canvas.Bits()[i] = std::uint32_t(i);
    RedrawArea area;
    area.Reset(Width, Height);
    CDC* scratch = area.Begin(canvas);
    ASSERT_NE(scratch, nullptr);
    std::fill_n(scratch->GetCurrentBitmap()->Bits(), Width * Height, Held);
    // Every cell but the last column of cells, and a box that crosses cells.
    area.Mark({0, 0, 32, Height});
    const Box redrawn {5, 3, 30, 17};
    scratch = area.Begin(canvas, redrawn);
    ASSERT_NE(scratch, nullptr);
    const std::uint32_t* drawn = scratch->GetCurrentBitmap()->Bits();
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool taken = x < 32 && !(x >= redrawn.left && x < redrawn.right && y >= redrawn.top &&
                                           y < redrawn.bottom);
            EXPECT_EQ(drawn[y * Width + x], taken ? std::uint32_t(y * Width + x) : Held) << x << "," << y;
        }
    }
}


// A drawing straight on the canvas leaves a box's last column and row as
// they were; an edge that lies past the canvas is not kept.
TEST(RedrawAreaTest, PutsBackTheLastColumnAndRowOfABox)
{
    constexpr int Width = 37;
    constexpr int Height = 21;
    constexpr std::uint32_t Drawn = 0xABCDEFu;
    struct EdgeCase {
        const char* name;
        Box box;
        int column; // -1 for none
        int row;
    };
    const EdgeCase cases[] = {
        {"inside", {3, 5, 12, 9}, 11, 8},
        {"past the bottom", {30, 2, 37, 40}, 36, -1},
        {"past the right", {-4, 10, 50, 21}, -1, 20},
        {"past both", {30, 15, 50, 40}, -1, -1},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmap canvas;
        ASSERT_TRUE(canvas.CreateCompatibleBitmap(nullptr, Width, Height));
        for (int i = 0; i < Width * Height; ++i)
            canvas.Bits()[i] = std::uint32_t(i);
        RedrawArea area;
        area.Prepare(canvas);
        area.KeepEdges(canvas, c.box);
        std::fill_n(canvas.Bits(), Width * Height, Drawn);
        area.RestoreEdges(canvas);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const bool inBox = x >= c.box.left && x < c.box.right && y >= c.box.top && y < c.box.bottom;
                const bool kept = inBox && (x == c.column || y == c.row);
                EXPECT_EQ(canvas.Bits()[y * Width + x], kept ? std::uint32_t(y * Width + x) : Drawn) << x << "," << y;
            }
        }
    }
}

}
