/*
 * Pins down the basic behaviour of a single tile with hand-worked values: its defaults, bounds,
 * colours and bevel outlines, the PointOnEdge test, and the release of its chain of pieces. Most
 * tests set up a tile, call one getter and compare exact results, including at the limits of int.
 * The chain tests instead link pieces that log their own destruction, because the order of release
 * cannot be seen from the tile afterwards.
 */
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>

namespace {

TEST(TileRecord, DefaultTileIsTheHundredSquareWithoutChainOrRecords)
{
    const Tile tile;
    EXPECT_EQ(tile.m_nLeft, 0);
    EXPECT_EQ(tile.m_nTop, 0);
    EXPECT_EQ(tile.m_nRight, 100);
    EXPECT_EQ(tile.m_nBottom, 100);
    EXPECT_EQ(tile.m_pNext, nullptr);
    EXPECT_EQ(tile.m_nCutCount, 0);
    EXPECT_EQ(tile.m_nSlitCount, 0);
}

TEST(TileRecord, SetBoundsTakesLeftTopRightBottom)
{
    Tile tile;
    tile.SetBounds(1, 2, 3, 4);
    EXPECT_EQ(tile.m_nLeft, 1);
    EXPECT_EQ(tile.m_nTop, 2);
    EXPECT_EQ(tile.m_nRight, 3);
    EXPECT_EQ(tile.m_nBottom, 4);
}

// Inputs are full ints, while a COLORREF holds one byte per channel with red lowest. The shade is
// 3/4 of each channel, rounded toward zero before the low byte is taken: 130 gives 390 / 4 = 97.
struct ColorCase {
    int r, g, b;
    COLORREF color;
    COLORREF shade;
};

TEST(TileRecord, ColorAndShadeKeepOnlyTheLowBytes)
{
    const ColorCase cases[] = {
        {255, 130, 0, RGB(255, 130, 0), RGB(191, 97, 0)},
        {255, 200, 70, RGB(255, 200, 70), RGB(191, 150, 52)},
        {1, 0, 0, RGB(1, 0, 0), RGB(0, 0, 0)},
        {256, 0, 0, 0x000000, 0x0000C0},   // 768 / 4 = 192
        {-1, 0, 511, 0xFF00FF, 0x7F0000},  // -3 / 4 = 0; 1533 / 4 = 383, low byte 0x7F
        {INT_MAX, 0, 0, 0x0000FF, 0x0000FF},  // 3 * INT_MAX / 4 = 0x5FFFFFFF, no overflow
    };
    for (const ColorCase& c : cases) {
        Tile tile;
        tile.SetColor(c.r, c.g, c.b);
        // The component itself is stored whole; only the packed colours are cut to bytes.
        EXPECT_EQ(tile.m_nR, c.r);
        EXPECT_EQ(tile.GetColor(), c.color) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(tile.GetShadeColor(), c.shade) << c.r << "," << c.g << "," << c.b;
    }
}

using Quad = std::array<CPoint, 4>;

// Lets one comparison serve the four getters, each passed as a member pointer. The getter fills a
// caller's buffer, which must have room for four points.
Quad Bevel(const Tile& tile, void (Tile::*get)(CPoint*) const)
{
    Quad quad{};
    (tile.*get)(quad.data());
    return quad;
}

TEST(TileRecord, BevelQuadsRunBetweenTheSideAndTheShrunkRectangle)
{
    Tile tile;
    // Width 22 and height 28 differ, so swapped axes would show. An inset of 7 gives the inner
    // rectangle 19, 19, 27, 33, whose corners appear in the quads below.
    tile.SetBounds(12, 12, 34, 40);
    tile.SetInset(7);
    // The top and bottom quads go outer, inner, inner, outer from left to right; the left and
    // right ones take both outer corners first, then return along the inner side.
    EXPECT_EQ(Bevel(tile, &Tile::GetTopBevel), (Quad{{{12, 12}, {19, 19}, {27, 19}, {34, 12}}}));
    EXPECT_EQ(Bevel(tile, &Tile::GetBottomBevel), (Quad{{{12, 40}, {19, 33}, {27, 33}, {34, 40}}}));
    EXPECT_EQ(Bevel(tile, &Tile::GetLeftBevel), (Quad{{{12, 12}, {12, 40}, {19, 33}, {19, 19}}}));
    EXPECT_EQ(Bevel(tile, &Tile::GetRightBevel), (Quad{{{34, 12}, {34, 40}, {27, 33}, {27, 19}}}));
}

TEST(TileRecord, ZeroInsetCollapsesEachBevelOntoItsSide)
{
    Tile tile;
    tile.SetBounds(0, 0, 464, 618);
    tile.SetInset(0);
    EXPECT_EQ(Bevel(tile, &Tile::GetTopBevel), (Quad{{{0, 0}, {0, 0}, {464, 0}, {464, 0}}}));
    EXPECT_EQ(Bevel(tile, &Tile::GetBottomBevel), (Quad{{{0, 618}, {0, 618}, {464, 618}, {464, 618}}}));
    EXPECT_EQ(Bevel(tile, &Tile::GetLeftBevel), (Quad{{{0, 0}, {0, 618}, {0, 618}, {0, 0}}}));
    EXPECT_EQ(Bevel(tile, &Tile::GetRightBevel), (Quad{{{464, 0}, {464, 618}, {464, 618}, {464, 0}}}));
}

// The middle point p is the one tested against the segment from a to b, matching PointOnEdge's
// argument order.
struct OnEdgeCase {
    CPoint a, p, b;
    bool on;
};

TEST(PointOnEdge, AcceptsPointsOfAxisParallelSegmentsEndsIncluded)
{
    const OnEdgeCase cases[] = {
        {{12, 12}, {12, 12}, {12, 34}, true},   // vertical, first end
        {{12, 12}, {12, 34}, {12, 34}, true},   // vertical, last end
        {{12, 34}, {12, 20}, {12, 12}, true},   // vertical, upward
        {{12, 12}, {12, 35}, {12, 34}, false},  // just past the end
        {{12, 12}, {13, 20}, {12, 34}, false},  // beside it
        {{12, 12}, {20, 12}, {34, 12}, true},   // horizontal
        {{34, 12}, {34, 12}, {12, 12}, true},   // horizontal, leftward, end
        {{12, 12}, {11, 12}, {34, 12}, false},
        {{0, 0}, {5, 5}, {10, 10}, false},      // on a slanted segment
        {{7, 7}, {7, 7}, {7, 7}, true},         // a = b holds only a itself
        {{7, 7}, {7, 8}, {7, 7}, false},
        {{7, 7}, {8, 7}, {7, 7}, false},
        // Extreme coordinates whose products would overflow 32 (and 64) bits.
        {{INT_MIN, INT_MIN}, {INT_MIN, 0}, {INT_MIN, INT_MAX}, true},
        {{INT_MIN, INT_MIN}, {0, INT_MIN}, {INT_MAX, INT_MIN}, true},
        {{0, INT_MAX}, {0, INT_MIN}, {0, INT_MAX - 1}, false},
    };
    for (const OnEdgeCase& c : cases) {
        EXPECT_EQ(PointOnEdge(c.a, c.p, c.b), c.on)
            << "(" << c.a.x << "," << c.a.y << ") (" << c.p.x << "," << c.p.y << ") (" << c.b.x
            << "," << c.b.y << ")";
    }
}

// Records the order in which pieces are destroyed.
struct DestroyLog {
    // Ids in order of destruction, of which the first count are filled. There is room for four.
    int order[4] = {};
    int count = 0;
};

// Works through a unique_ptr to Tile because Tile's destructor is virtual. The body logs before
// the base part and its m_pNext are destroyed, so simply dropping the first piece would log 1,
// then 2.
class LoggedTile : public Tile {
public:
    LoggedTile(DestroyLog& log, int id) : m_log(log), m_id(id) {}
    ~LoggedTile() override { m_log.order[m_log.count++] = m_id; }

private:
    DestroyLog& m_log;
    int m_id;
};

TEST(FreePieces, ReleasesTheChainFromItsFarEnd)
{
    // Declared before the tile so that it outlives it: the pieces hold a reference to the log and
    // write to it as they die.
    DestroyLog log;
    Tile tile;
    tile.m_pNext = std::make_unique<LoggedTile>(log, 1);
    tile.m_pNext->m_pNext = std::make_unique<LoggedTile>(log, 2);

    tile.FreePieces();
    EXPECT_EQ(tile.m_pNext, nullptr);
    ASSERT_EQ(log.count, 2);
    // Piece 2 first shows that a piece's successor is released before the piece itself.
    EXPECT_EQ(log.order[0], 2);
    EXPECT_EQ(log.order[1], 1);

    // A second call finds no chain and must destroy nothing more, so the count stays at 2.
    tile.FreePieces();
    EXPECT_EQ(tile.m_pNext, nullptr);
    EXPECT_EQ(log.count, 2);
}

TEST(FreePieces, OnATileWithoutChainLeavesItWithout)
{
    Tile tile;
    tile.FreePieces();
    EXPECT_EQ(tile.m_pNext, nullptr);
}

} // namespace
