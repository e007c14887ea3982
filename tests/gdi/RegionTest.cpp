/*
 * Checks which pixels a polygon covers, first on small shapes with known answers and then by
 * comparing the code paths with one another. SamplePolygons supplies the shapes for the
 * comparisons, and each is tried in both fill modes. PtInRegion is the reference: it is matched
 * against the pixels FillRgn sets, against PolygonCovers, which takes the bare points, and against
 * the border FrameRgn draws. FillPolygon is in turn compared with FillRgn. A change to the
 * coverage rule has to reach all of them alike, or these comparisons fail.
 */
#include "TestCanvas.h"

#include "platform/gdi/PolygonScan.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

CRgn Polygon(std::initializer_list<CPoint> points, int mode = ALTERNATE)
{
    CRgn rgn;
    rgn.CreatePolygonRgn(points.begin(), int(points.size()), mode);
    return rgn;
}

TEST(RegionTest, RectangleCoversLeftTopUpToRightBottom)
{
    for (int mode : {ALTERNATE, WINDING}) {
        // The last covered column and row are 33. The right and bottom edges lie outside, so
        // rectangles that share an edge don't overlap.
        const CRgn rgn = Polygon({{12, 12}, {34, 12}, {34, 34}, {12, 34}}, mode);
        for (int y = 10; y < 37; ++y) {
            for (int x = 10; x < 37; ++x)
                EXPECT_EQ(rgn.PtInRegion(x, y), x >= 12 && x < 34 && y >= 12 && y < 34) << x << "," << y;
        }
    }
}

TEST(RegionTest, SlantedEdgesTakeThePixelsAtOrRightOfTheEdge)
{
    // Left edge x = y / 2: row 3 crosses at 1.5, so the row starts at 2; row 4 at exactly 2.
    const CRgn rgn = Polygon({{0, 0}, {10, 0}, {10, 10}, {5, 10}});
    EXPECT_FALSE(rgn.PtInRegion(1, 3));
    EXPECT_TRUE(rgn.PtInRegion(2, 3));
    EXPECT_TRUE(rgn.PtInRegion(2, 4));
    EXPECT_FALSE(rgn.PtInRegion(1, 4));
    EXPECT_TRUE(rgn.PtInRegion(9, 9));
    // The right edge follows the same rule: pixel 10 is exactly at the edge x = 10, so it belongs
    // to whatever lies beyond.
    EXPECT_FALSE(rgn.PtInRegion(10, 5));
}

TEST(RegionTest, FillModesDifferOnlyWhereThePolygonWindsTwice)
{
    // A pentagram: its centre is wound twice, its points once.
    const std::initializer_list<CPoint> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    // On row 20 the edges cross at about x = 8, 13.7, 26.3 and 32. Two of them are left of pixel
    // 20, an even number, so ALTERNATE leaves it out; both run upwards, so they add up to 2 and
    // WINDING takes it in. On row 8 only the edge at about 17.5 is left of it, and the modes
    // agree.
    const CRgn alternate = Polygon(star, ALTERNATE);
    const CRgn winding = Polygon(star, WINDING);
    EXPECT_FALSE(alternate.PtInRegion(20, 20));
    EXPECT_TRUE(winding.PtInRegion(20, 20));
    EXPECT_TRUE(alternate.PtInRegion(20, 8));
    EXPECT_TRUE(winding.PtInRegion(20, 8));
}

// The points go out along a diagonal and back, so none of the counts encloses a pixel. Such a
// polygon is still accepted and its region is not null, unlike after the bad arguments below.
TEST(RegionTest, DegeneratePolygonsMakeEmptyRegions)
{
    const CPoint points[] = {{5, 5}, {20, 20}, {5, 5}};
    for (int count : {0, 1, 2, 3}) {
        CRgn rgn;
        EXPECT_TRUE(rgn.CreatePolygonRgn(points, count, ALTERNATE)) << count;
        EXPECT_FALSE(rgn.IsNull());
        EXPECT_FALSE(rgn.PtInRegion(5, 5));
        EXPECT_FALSE(rgn.PtInRegion(10, 10));
    }
}

// A negative count, null points with a count of 3 and the mode 7 are each refused. The region
// stays null and answers false even for 1,1, which the triangle would cover.
TEST(RegionTest, BadArgumentsLeaveTheRegionNull)
{
    const CPoint points[] = {{0, 0}, {4, 0}, {4, 4}};
    CRgn rgn;
    EXPECT_FALSE(rgn.CreatePolygonRgn(points, -1, ALTERNATE));
    EXPECT_FALSE(rgn.CreatePolygonRgn(nullptr, 3, ALTERNATE));
    EXPECT_FALSE(rgn.CreatePolygonRgn(points, 3, 7));
    EXPECT_TRUE(rgn.IsNull());
    EXPECT_FALSE(rgn.PtInRegion(1, 1));
}

TEST(RegionTest, KeepsItsPolygonAndDeleteEmptiesIt)
{
    CRgn rgn = Polygon({{0, 0}, {4, 0}, {4, 4}}, WINDING);
    EXPECT_EQ(rgn.Polygon(), (std::vector<CPoint>{{0, 0}, {4, 0}, {4, 4}}));
    EXPECT_EQ(rgn.FillMode(), WINDING);
    // Row 1 runs from the slanted edge at x = 1 up to x = 4, so pixel 3 is its last.
    EXPECT_TRUE(rgn.PtInRegion(3, 1));
    EXPECT_TRUE(rgn.DeleteObject());
    EXPECT_TRUE(rgn.IsNull());
    EXPECT_FALSE(rgn.PtInRegion(3, 1));
    // Nothing is left to delete, so a second call reports failure.
    EXPECT_FALSE(rgn.DeleteObject());
}

// Polygons of every kind, partly or wholly off a 40 x 30 canvas, some huge.
std::vector<std::vector<CPoint>> SamplePolygons()
{
    // Between corners near the int limits, differences such as INT_MAX - INT_MIN don't fit 32
    // bits, so these samples show up an overflow in the edge arithmetic. The three equal points
    // and the empty list cover nothing.
    std::vector<std::vector<CPoint>> polygons = {
        {{12, 12}, {34, 12}, {30, 16}, {16, 16}},
        {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}},
        {{-10, -5}, {50, 3}, {45, 40}, {-3, 25}},
        {{-2000000000, -2000000000}, {2000000000, 2000000000}, {-2000000000, 2000000000}},
        {{INT_MIN, 5}, {INT_MAX, 7}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
        {{-5, INT_MIN}, {45, INT_MIN}, {45, 20}, {-5, 20}},
        {{0, 0}, {4, 0}, {4, 2}, {8, 2}, {8, 4}, {4, 4}, {4, 2}, {0, 2}},
        {{5, 5}, {5, 5}, {5, 5}},
        {},
    };
    // One seeded generator feeds all the distributions below, so an extra draw anywhere changes
    // the random polygons made after it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-8, 48);
    for (int i = 0; i < 40; ++i) {
        std::vector<CPoint> polygon(size_t(3 + i % 6));
        for (CPoint& p : polygon)
            p = {coordinate(random), coordinate(random)};
        polygons.push_back(polygon);
    }
    // Boundaries that run down from a top corner and back up, as the pieces'
    // faces and bevels do, which fills walk side by side: flat tops and
    // bottoms, sides that cross, steps of no height, and the same polygons
    // started from each corner and turned the other way.
    std::uniform_int_distribution<int> step(0, 9);
    for (int i = 0; i < 60; ++i) {
        const size_t count = size_t(3 + i % 6);
        // Between 1 and count - 1 corners follow the top one downwards and the rest come back up:
        // i = 4 gives 7 corners, the top, 5 down and 1 up.
        const size_t downCorners = 1 + size_t(i) % (count - 1);
        std::vector<CPoint> polygon;
        const int top = coordinate(random) - 12;
        int y = top;
        for (size_t k = 0; k <= downCorners; ++k, y += step(random))
            polygon.push_back({coordinate(random), y});
        // y is already one step past the last corner here, so the first corner on the way up can
        // still lie a little lower. The clamp to top keeps the way up from rising above the
        // starting corner.
        for (size_t k = downCorners + 1; k < count; ++k) {
            y = std::max(top, y - step(random));
            polygon.push_back({coordinate(random), y});
        }
        // The two loops push exactly count corners, so the offset stays inside the vector.
        std::rotate(polygon.begin(), polygon.begin() + i % int(count), polygon.end());
        if (i % 2 == 1)
            std::reverse(polygon.begin(), polygon.end());
        polygons.push_back(polygon);
    }
    // Bevels of upright sides, as most tiles have: two vertical edges joined
    // by slanted or flat ends, some reaching past the canvas's sides.
    std::uniform_int_distribution<int> slant(-6, 6);
    for (int i = 0; i < 40; ++i) {
        const int left = coordinate(random) - 4;
        // The sides are 1 to 10 pixels apart and never coincide, but the ends can cross: with top
        // 10 and bottom 13, slants of 6 and -6 put the right corners at 16 and 7.
        const int right = left + 1 + step(random);
        const int top = coordinate(random) - 12;
        const int bottom = top + step(random) * 3;
        std::vector<CPoint> polygon = {{left, top}, {right, top + slant(random)}, {right, bottom + slant(random)}, {left, bottom}};
        std::rotate(polygon.begin(), polygon.begin() + i % 4, polygon.end());
        if (i % 2 == 1)
            std::reverse(polygon.begin(), polygon.end());
        polygons.push_back(polygon);
    }
    // Points along one row or one diagonal, a sliver, doubled corners and crossing edges. The
    // sliver's left edge stays at x = 10 while its right edge moves from 10 to 11, so column 10 is
    // covered on rows -19 to 49; row -20 has no width.
    const std::vector<std::vector<CPoint>> sides = {
        {{3, 5}, {20, 5}, {30, 5}},
        {{3, 5}, {9, 11}, {15, 17}, {21, 23}},
        {{10, -20}, {11, 50}, {10, 50}},
        {{6, 6}, {6, 6}, {12, 6}, {12, 6}, {12, 20}, {6, 20}},
        {{-30, -40}, {70, 8}, {5, 60}},
        {{0, 0}, {40, 30}, {40, 0}, {0, 30}},
    };
    polygons.insert(polygons.end(), sides.begin(), sides.end());
    return polygons;
}

TEST(RegionTest, PtInRegionAnswersForTheVeryPixelsFillRgnSets)
{
    CBrush ink(RGB(0, 0, 0));
    for (const std::vector<CPoint>& polygon : SamplePolygons()) {
        for (int mode : {ALTERNATE, WINDING}) {
            CRgn rgn;
            ASSERT_TRUE(rgn.CreatePolygonRgn(polygon.data(), int(polygon.size()), mode));
            // The canvas starts white, so a pixel of 0 can only come from the fill.
            TestCanvas canvas(40, 30);
            canvas.dc.FillRgn(&rgn, &ink);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(canvas.At(x, y) == 0, bool(rgn.PtInRegion(x, y))) << x << "," << y << " mode " << mode << " polygon " << polygon.size();
            }
        }
    }
}

// A piece's corners are tested against its edges alone, with no region made:
// that must answer as the region does, off the polygon's extent too.
TEST(RegionTest, PolygonCoversAnswersAsPtInRegionEverywhere)
{
    // Points far outside the grid below. INT_MIN less a corner at 48 no longer fits an int, so a
    // test that subtracts in 32 bits would go wrong here.
    const std::vector<CPoint> far = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, 10}, {INT_MAX, 10},
                                     {20, INT_MIN}, {20, INT_MAX}, {-1000000, 15}, {1000000, 15}};
    for (const std::vector<CPoint>& polygon : SamplePolygons()) {
        for (int mode : {ALTERNATE, WINDING}) {
            CRgn rgn;
            ASSERT_TRUE(rgn.CreatePolygonRgn(polygon.data(), int(polygon.size()), mode));
            for (int y = -60; y < 90; ++y) {
                for (int x = -60; x < 100; ++x)
                    ASSERT_EQ(PolygonCovers(polygon, mode, x, y), bool(rgn.PtInRegion(x, y)))
                        << x << "," << y << " mode " << mode << " polygon " << polygon.size();
            }
            for (CPoint p : far)
                ASSERT_EQ(PolygonCovers(polygon, mode, p.x, p.y), bool(rgn.PtInRegion(p)))
                    << p.x << "," << p.y << " mode " << mode << " polygon " << polygon.size();
        }
    }
}

// Filling a polygon straight sets the very pixels a region made of it would,
// on and off the canvas, and takes no polygon a region would refuse.
TEST(RegionTest, FillPolygonSetsThePixelsFillRgnSets)
{
    CBrush ink(RGB(10, 20, 30));
    for (const std::vector<CPoint>& polygon : SamplePolygons()) {
        for (int mode : {ALTERNATE, WINDING}) {
            CRgn rgn;
            ASSERT_TRUE(rgn.CreatePolygonRgn(polygon.data(), int(polygon.size()), mode));
            TestCanvas viaRegion(40, 30);
            TestCanvas straight(40, 30);
            ASSERT_TRUE(viaRegion.dc.FillRgn(&rgn, &ink));
            ASSERT_TRUE(straight.dc.FillPolygon(polygon.data(), int(polygon.size()), mode, &ink));
            // Compares the raw pixels, so both the ink's value and the white left around it have
            // to match.
            ASSERT_TRUE(std::equal(viaRegion.bitmap.Bits(), viaRegion.bitmap.Bits() + 40 * 30, straight.bitmap.Bits()))
                << "mode " << mode << " polygon " << polygon.size();
        }
    }
    const CPoint triangle[] = {{1, 1}, {9, 1}, {1, 9}};
    TestCanvas canvas(10, 10);
    EXPECT_FALSE(canvas.dc.FillPolygon(triangle, -1, WINDING, &ink));
    EXPECT_FALSE(canvas.dc.FillPolygon(nullptr, 3, WINDING, &ink));
    EXPECT_FALSE(canvas.dc.FillPolygon(triangle, 3, 7, &ink));
    EXPECT_FALSE(canvas.dc.FillPolygon(triangle, 3, WINDING, nullptr));
    // After the four refusals each of the 100 pixels still holds the white the canvas started
    // with.
    EXPECT_TRUE(std::all_of(canvas.bitmap.Bits(), canvas.bitmap.Bits() + 100, [](std::uint32_t p) { return p == 0xFFFFFF; }));
    // The arguments are good this time; the call fails because no bitmap is selected.
    CDC unselected;
    unselected.CreateCompatibleDC(nullptr);
    EXPECT_FALSE(unselected.FillPolygon(triangle, 3, WINDING, &ink));
}

// A frame nWidth wide and nHeight high is the region's pixels whose
// neighbours nWidth across or nHeight up or down are not all in it, whatever
// of the region lies off the canvas.
TEST(RegionTest, FrameRgnSetsThePixelsOnTheRegionsBorder)
{
    CBrush ink(RGB(0, 0, 0));
    // A size of 0 compares a pixel with itself and adds no border in that direction. A negative
    // size gives the same frame as the positive one, since both sides are tested.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 1}, {1, 3}, {0, 1}, {-2, -1}, {INT_MAX, 1}, {1, INT_MIN}};
    for (const std::vector<CPoint>& polygon : SamplePolygons()) {
        for (int mode : {ALTERNATE, WINDING}) {
            CRgn rgn;
            ASSERT_TRUE(rgn.CreatePolygonRgn(polygon.data(), int(polygon.size()), mode));
            // Takes 64-bit coordinates, since x + INT_MAX or y - INT_MIN can leave the range of
            // int; whatever lies out there counts as outside. A height of INT_MIN therefore puts
            // each canvas pixel of the region on the border: for y = 0 the neighbour is at
            // 2147483648.
            const auto in = [&](std::int64_t x, std::int64_t y) {
                return x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX && rgn.PtInRegion(int(x), int(y));
            };
            for (auto [w, h] : sizes) {
                TestCanvas canvas(40, 30);
                canvas.dc.FrameRgn(&rgn, &ink, w, h);
                for (int y = 0; y < 30; ++y) {
                    for (int x = 0; x < 40; ++x) {
                        // With w = 2 and a region on columns 12 to 33, column 13 is border because
                        // 11 is outside, while column 14 is not, as 12 and 16 are both inside.
                        const bool border = in(x, y) && !(in(x - std::int64_t(w), y) && in(x + std::int64_t(w), y) &&
                                                          in(x, y - std::int64_t(h)) && in(x, y + std::int64_t(h)));
                        ASSERT_EQ(canvas.At(x, y) == 0, border) << x << "," << y << " frame " << w << "x" << h;
                    }
                }
            }
        }
    }
}

}
