#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(rgn.PtInRegion(10, 5));
}

TEST(RegionTest, FillModesDifferOnlyWhereThePolygonWindsTwice)
{
    // A pentagram: its centre is wound twice, its points once.
    const std::initializer_list<CPoint> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    const CRgn alternate = Polygon(star, ALTERNATE);
    const CRgn winding = Polygon(star, WINDING);
    EXPECT_FALSE(alternate.PtInRegion(20, 20));
    EXPECT_TRUE(winding.PtInRegion(20, 20));
    EXPECT_TRUE(alternate.PtInRegion(20, 8));
    EXPECT_TRUE(winding.PtInRegion(20, 8));
}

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
    EXPECT_TRUE(rgn.PtInRegion(3, 1));
    EXPECT_TRUE(rgn.DeleteObject());
    EXPECT_TRUE(rgn.IsNull());
    EXPECT_FALSE(rgn.PtInRegion(3, 1));
    EXPECT_FALSE(rgn.DeleteObject());
}

}
