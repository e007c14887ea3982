/*
 * Checks ellipse drawing on two levels: EllipseRows, which yields the outer span of each row, and
 * the context's Ellipse, which draws the outline and fills the inside with the brush. A full
 * picture fixes one circle exactly, while the other tests check general rules over many box sizes
 * and the edge cases. Boxes exclude their right and bottom edges, so a box from 0 to 20 covers
 * pixels 0 to 19.
 */
#include "TestCanvas.h"

#include "platform/gdi/EllipseRaster.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

TEST(EllipseTest, DiameterTwentyCircleAsTheMarkersDrawIt)
{
    TestCanvas canvas(20, 20);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    ASSERT_TRUE(canvas.dc.Ellipse(0, 0, 20, 20));
    const char* expected[] = {
        ".......######.......", ".....##rrrrrr##.....", "....#rrrrrrrrrr#....", "...#rrrrrrrrrrrr#...",
        "..#rrrrrrrrrrrrrr#..", ".#rrrrrrrrrrrrrrrr#.", ".#rrrrrrrrrrrrrrrr#.", "#rrrrrrrrrrrrrrrrrr#",
        "#rrrrrrrrrrrrrrrrrr#", "#rrrrrrrrrrrrrrrrrr#", "#rrrrrrrrrrrrrrrrrr#", "#rrrrrrrrrrrrrrrrrr#",
        "#rrrrrrrrrrrrrrrrrr#", ".#rrrrrrrrrrrrrrrr#.", ".#rrrrrrrrrrrrrrrr#.", "..#rrrrrrrrrrrrrr#..",
        "...#rrrrrrrrrrrr#...", "....#rrrrrrrrrr#....", ".....##rrrrrr##.....", ".......######.......",
    };
    // Each row is turned into text, black as #, the brush colour as r and anything else as a dot,
    // so a failure prints the two shapes.
    for (int y = 0; y < 20; ++y) {
        std::string row;
        for (int x = 0; x < 20; ++x)
            row += canvas.At(x, y) == 0 ? '#' : canvas.At(x, y) == kRed ? 'r' : '.';
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

TEST(EllipseTest, InvertedBoxesDrawLikeNormalOnes)
{
    const auto rows = EllipseRows(3, 4, 17, 29);
    EXPECT_EQ(EllipseRows(17, 4, 3, 29).size(), rows.size());
    // The three boxes swap left with right, top with bottom, and both. The first is spelled as
    // std::array to give the list its element type.
    for (auto [l, t, r, b] : {std::array{17, 4, 3, 29}, {3, 29, 17, 4}, {17, 29, 3, 4}}) {
        const auto other = EllipseRows(l, t, r, b);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(other.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(other[i].y, rows[i].y);
            EXPECT_EQ(other[i].leftOuter, rows[i].leftOuter);
            EXPECT_EQ(other[i].rightOuter, rows[i].rightOuter);
        }
    }
}

TEST(EllipseTest, StaysInsideItsBoxAndIsSymmetric)
{
    for (int w = 1; w <= 24; ++w) {
        for (int h = 1; h <= 24; ++h) {
            for (const EllipseRow& row : EllipseRows(10, 20, 10 + w, 20 + h)) {
                EXPECT_GE(row.leftOuter, 10);
                EXPECT_LT(row.rightOuter, 10 + w);
                EXPECT_GE(row.y, 20);
                EXPECT_LT(row.y, 20 + h);
                // The gap on the left must equal the gap on the right. For the 20-pixel circle the
                // top row spans 17 to 22 here, which leaves 7 pixels on either side.
                EXPECT_EQ(row.leftOuter - 10, 10 + w - 1 - row.rightOuter) << w << "x" << h;
            }
        }
    }
}

TEST(EllipseTest, TinyAndEmptyBoxes)
{
    struct Case {
        int w, h;
        size_t rows;
    };
    // Empty boxes and a single pixel draw nothing; up to two pixels wide the box is all outline.
    for (const Case& c : {Case{0, 5, 0}, Case{5, 0, 0}, Case{1, 1, 0}, Case{1, 2, 2}, Case{2, 1, 1}, Case{2, 6, 6}}) {
        const auto rows = EllipseRows(0, 0, c.w, c.h);
        EXPECT_EQ(rows.size(), c.rows) << c.w << "x" << c.h;
        for (const EllipseRow& row : rows) {
            // Every row spans the full width, so a 2 x 6 box gives six rows from column 0 to
            // column 1.
            EXPECT_EQ(row.leftOuter, 0);
            EXPECT_EQ(row.rightOuter, c.w - 1);
        }
    }
}

TEST(EllipseTest, HugeBoxesDrawNothing)
{
    TestCanvas canvas(8, 8);
    // The box is 4000000000 wide, more than a 32-bit int can hold, so its size cannot be computed
    // as a plain int difference. Drawing nothing still counts as success.
    EXPECT_TRUE(canvas.dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000));
    EXPECT_EQ(canvas.Row(4), "........");
}

TEST(EllipseTest, DefaultBrushIsWhite)
{
    TestCanvas canvas(8, 8, 0x123456);
    canvas.dc.Ellipse(0, 0, 8, 8);
    // The background is neither black nor white, so a white centre proves that the inside was
    // filled although no brush was selected.
    EXPECT_EQ(canvas.At(4, 4), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(0, 4), 0u);
}

}
