/*
 * Checks which pixels LineTo and PolylineTo set and which current position they leave behind. Line
 * draws one line on a fresh canvas, and Drawn gathers the black pixels into a set, so results
 * compare whatever the order of drawing. The expected sets are written out by hand or come from
 * drawing the same lines another way, on a larger canvas or one LineTo at a time. The position is
 * read through MoveTo, which returns the one it replaces.
 */
#include "TestCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Drawn(const TestCanvas& canvas)
{
    Pixels pixels;
    for (int y = 0; y < canvas.bitmap.Height(); ++y) {
        for (int x = 0; x < canvas.bitmap.Width(); ++x) {
            if (canvas.At(x, y) == 0)
                pixels.insert({x, y});
        }
    }
    return pixels;
}

Pixels Line(CPoint from, CPoint to, int size = 32)
{
    TestCanvas canvas(size, size);
    canvas.dc.MoveTo(from);
    // EXPECT_TRUE, since gtest's ASSERT macros return without a value and so need a void function.
    EXPECT_TRUE(canvas.dc.LineTo(to));
    return Drawn(canvas);
}

TEST(LineTest, CoversTheStartAndLeavesOutTheEnd)
{
    EXPECT_EQ(Line({2, 3}, {6, 3}), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(Line({4, 6}, {4, 2}), (Pixels{{4, 6}, {4, 5}, {4, 4}, {4, 3}}));
    EXPECT_EQ(Line({1, 1}, {4, 4}), (Pixels{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(Line({5, 5}, {5, 5}), Pixels{});
}

// A half-way minor step goes to the smaller coordinate, whichever way the line runs.
TEST(LineTest, HalfStepsRoundUpOrLeft)
{
    struct Case {
        CPoint from, to;
        Pixels pixels;
    };
    // At x = 2 the line from 0,0 to 4,1 is at y = 0.5 and takes row 0; at x = 3 it is at 0.75 and
    // takes row 1. The reverse line takes the same rows there, so the two differ only in the end
    // left out.
    const Case cases[] = {
        {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
        {{0, 1}, {4, 0}, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        {{4, 0}, {0, 1}, {{4, 0}, {3, 0}, {2, 0}, {1, 1}}},
        {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {{1, 4}, {0, 0}, {{1, 4}, {1, 3}, {0, 2}, {0, 1}}},
        {{1, 0}, {0, 4}, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}},
        {{0, 4}, {1, 0}, {{0, 4}, {0, 3}, {0, 2}, {1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Line(c.from, c.to), c.pixels) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

// Lines with both ends on the canvas are drawn the short way; cropped from
// a larger canvas they take the clipping way.
TEST(LineTest, ClippingKeepsThePixelsOfTheWholeLine)
{
    std::vector<std::array<CPoint, 2>> ends = {
        {{{-20, 5}, {50, 17}}}, {{{60, -9}, {-13, 40}}}, {{{7, 70}, {9, -31}}}, {{{-5, -5}, {45, 41}}}};
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-40, 72);
    for (int i = 0; i < 300; ++i)
        ends.push_back({{{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}}});
    for (const auto& e : ends) {
        // The same line on a canvas large enough to hold it, cropped to the small one.
        TestCanvas big(200, 200);
        // The shift by 100 moves coordinates from -40..72 to 60..172, so the whole line lies on
        // the 200-pixel canvas; the hand-written ends fit as well.
        big.dc.MoveTo(e[0].x + 100, e[0].y + 100);
        big.dc.LineTo(e[1].x + 100, e[1].y + 100);
        Pixels cropped;
        for (auto [x, y] : Drawn(big)) {
            if (x >= 100 && x < 132 && y >= 100 && y < 132)
                cropped.insert({x - 100, y - 100});
        }
        EXPECT_EQ(Line(e[0], e[1]), cropped);
    }
}

// A run of lines in one call: each point drawn to as LineTo would, ends on
// and off the canvas, and the position left on the last point.
TEST(LineTest, PolylineToDrawsAsLineToEachPointInTurn)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<int> coordinate(-40, 72);
    std::uniform_int_distribution<int> count(0, 6);
    std::vector<std::vector<CPoint>> runs = {
        {{3, 3}, {20, 3}, {20, 17}, {3, 17}},
        {{-1000000000, 16}, {5, 5}, {5, 1000000000}},
        {{0, 0}, {31, 31}, {0, 31}, {31, 0}},
    };
    for (int i = 0; i < 300; ++i) {
        std::vector<CPoint> run(size_t(count(random)));
        // Odd runs have their coordinates halved, to between -20 and 36, so more of their lines
        // lie wholly on the canvas. A count of 0 gives an empty run, which must succeed and draw
        // nothing.
        for (CPoint& p : run)
            p = {coordinate(random) / (i % 2 + 1), coordinate(random) / (i % 2 + 1)};
        runs.push_back(run);
    }
    for (const std::vector<CPoint>& run : runs) {
        TestCanvas byLine(32, 32);
        TestCanvas byRun(32, 32);
        byLine.dc.MoveTo(7, 9);
        byRun.dc.MoveTo(7, 9);
        for (CPoint p : run)
            byLine.dc.LineTo(p);
        EXPECT_TRUE(byRun.dc.PolylineTo(run.data(), int(run.size())));
        EXPECT_EQ(Drawn(byRun), Drawn(byLine)) << run.size();
        // After an empty run the position is still 7,9, which can't be mistaken for the 0,0 of a
        // new canvas.
        EXPECT_EQ(byRun.dc.MoveTo(0, 0), byLine.dc.MoveTo(0, 0));
    }
}

TEST(LineTest, FarEndsFinishAndDrawAcrossTheCanvas)
{
    // One pixel for each of the 32 columns, though the line starts a billion columns to their
    // left.
    const Pixels pixels = Line({-1000000000, 16}, {1000000000, 16});
    EXPECT_EQ(pixels.size(), 32u);
}

TEST(LineTest, PositionFollowsTheCalls)
{
    TestCanvas canvas(8, 8);
    EXPECT_EQ(canvas.dc.MoveTo(3, 4), CPoint(0, 0));
    canvas.dc.LineTo(6, 4);
    EXPECT_EQ(canvas.dc.MoveTo(0, 0), CPoint(6, 4));
}

// With no bitmap selected both drawing calls report failure, yet the position still moves to the
// last point.
TEST(LineTest, NothingWithoutABitmap)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.MoveTo(1, 1);
    EXPECT_FALSE(dc.LineTo(5, 5));
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(5, 5));
    const CPoint run[] = {{2, 3}, {6, 1}};
    EXPECT_FALSE(dc.PolylineTo(run, 2));
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(6, 1));
}

}
