/*
 * Checks what a stroke records on a tile that it crosses. Two tables run one line or circle at a
 * time against a fresh tile and compare the resulting cut, slit or absence of both. The remaining
 * tests send several strokes to one tile, to check the limit of six stored records and their
 * order. Together they pin down the rounding of crossings, the order of a record's ends and the
 * lengths at which it becomes long.
 */
#include "tests/tiles/PointPrinter.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct Rect {
    int left, top, right, bottom;
};

constexpr Rect TILE{12, 12, 34, 34};

// Clears the long flag before any stroke, so that the later checks of it see only what the strokes
// set.
void Prepare(Tile& tile, Rect r)
{
    tile.SetBounds(r.left, r.top, r.right, r.bottom);
    tile.m_bLongCut = 0;
}

// What one stroke leaves on a fresh tile: a cut, a slit or nothing.
struct Record {
    // Has no default, so each case names its kind. With NONE the two points are unused, since
    // ExpectRecord compares them only for a cut or a slit.
    enum Kind { NONE, CUT, SLIT } kind;
    CPoint a{0, 0};
    CPoint b{0, 0};
    bool isLong = false;
};

void ExpectRecord(const Tile& tile, const Record& want)
{
    EXPECT_EQ(tile.m_nCutCount, want.kind == Record::CUT ? 1 : 0);
    EXPECT_EQ(tile.m_nSlitCount, want.kind == Record::SLIT ? 1 : 0);
    // The tile's long flag covers slits as well as cuts; only cuts also have a flag for each
    // record, checked below.
    EXPECT_EQ(tile.m_bLongCut, want.isLong ? 1 : 0);
    if (want.kind == Record::CUT) {
        EXPECT_EQ(tile.m_ptCut[0], want.a);
        EXPECT_EQ(tile.m_ptCut[1], want.b);
        EXPECT_EQ(tile.m_bCutIsLong[0], want.isLong ? 1 : 0);
    } else if (want.kind == Record::SLIT) {
        // A slit is stored border point first and inner end second, whichever end of the stroke is
        // inside.
        EXPECT_EQ(tile.m_ptSlit[0], want.a);
        EXPECT_EQ(tile.m_ptSlit[1], want.b);
    }
}

struct LineCase {
    const char* name;
    Rect rect;
    int x1, y1, x2, y2;
    Record want;
};

TEST(CrossLine, RecordsCutsSlitsOrNothing)
{
    // Crossings are rounded down. In the worked example the line falls 12 over 40 columns, so at x
    // = 12 it is at 16 + 28 * 12 / 40 = 24.4, stored as 24, and at x = 34 it is at 17.8, stored as
    // 17. The negative case tells floor from truncation: at x = -30 the line is at -16.25, which
    // must become -17 and not -16. Drawing a stroke the other way gives the same record.
    const LineCase cases[] = {
        {"worked example", TILE, 40, 16, 0, 28, {Record::CUT, {12, 24}, {34, 17}, true}},
        {"left to right, left first", TILE, 0, 20, 50, 20, {Record::CUT, {12, 20}, {34, 20}, true}},
        {"right to left, still left first", TILE, 50, 20, 0, 20, {Record::CUT, {12, 20}, {34, 20}, true}},
        {"top to bottom", TILE, 16, 0, 32, 64, {Record::CUT, {19, 12}, {24, 34}, true}},
        {"diagonal through two corners, each once", TILE, -20, -20, 44, 44,
         {Record::CUT, {12, 12}, {34, 34}, true}},
        {"along the top side past both corners", TILE, 0, 12, 50, 12,
         {Record::CUT, {12, 12}, {34, 12}, true}},
        {"along the bottom side", TILE, 50, 34, 0, 34, {Record::CUT, {12, 34}, {34, 34}, true}},
        {"along a vertical side", TILE, 12, 0, 12, 50, {Record::NONE}},
        {"touching only a corner", TILE, -4, 18, 28, 50, {Record::NONE}},
        {"ending on the left side", TILE, 0, 20, 12, 20, {Record::NONE}},
        {"crossing one side, ending on the other", TILE, 0, 20, 34, 20, {Record::NONE}},
        {"starting on the border, ending inside", TILE, 12, 20, 20, 24, {Record::NONE}},
        {"first end inside", TILE, 20, 24, 4, 16, {Record::SLIT, {12, 20}, {20, 24}, true}},
        {"second end inside", TILE, 4, 16, 20, 24, {Record::SLIT, {12, 20}, {20, 24}, true}},
        {"inside end leaves through a corner", TILE, 28, 18, -4, 50, {Record::NONE}},
        {"wholly inside", TILE, 15, 15, 30, 30, {Record::NONE}},
        {"wholly outside", TILE, 0, 0, 100, 0, {Record::NONE}},
        {"both ends equal", TILE, 20, 20, 20, 20, {Record::NONE}},
        {"cut of 10 is short", {0, 0, 10, 30}, -5, 5, 15, 5, {Record::CUT, {0, 5}, {10, 5}, false}},
        {"cut of 11 is long", {0, 0, 11, 30}, -5, 5, 16, 5, {Record::CUT, {0, 5}, {11, 5}, true}},
        {"slit of 3 is short", TILE, 15, 20, 0, 20, {Record::SLIT, {12, 20}, {15, 20}, false}},
        {"slit of 4 is long", TILE, 16, 20, 0, 20, {Record::SLIT, {12, 20}, {16, 20}, true}},
        {"floor of a negative crossing", {-30, -30, -10, -10}, -40, -15, 0, -20,
         {Record::CUT, {-30, -17}, {-10, -19}, true}},
        {"extreme ends do not overflow", TILE, INT_MIN, 20, INT_MAX, 20,
         {Record::CUT, {12, 20}, {34, 20}, true}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tile for each case, because records accumulate on a tile from stroke to stroke.
        Tile tile;
        Prepare(tile, c.rect);
        tile.CrossLine(c.x1, c.y1, c.x2, c.y2);
        ExpectRecord(tile, c.want);
    }
}

struct CircleCase {
    const char* name;
    Rect rect;
    int cx, cy, r;
    Record want;
};

TEST(CrossCircle, RecordsACutOnlyForExactlyTwoCrossings)
{
    // In the worked example the circle meets x = 34 at y = sqrt(1600 - 1156) = 21.07, stored as
    // 21, and by symmetry meets y = 34 at x = 21. Touching a side without crossing it leaves
    // nothing, and so do four or eight crossings. A circle's cut becomes long at a smaller length
    // than a line's: 9 is long here, while 10 is still short in the CrossLine table.
    const CircleCase cases[] = {
        {"worked example", TILE, 0, 0, 40, {Record::CUT, {34, 21}, {21, 34}, true}},
        {"left side twice, upper first", TILE, 0, 23, 15, {Record::CUT, {12, 14}, {12, 32}, true}},
        {"top side twice, right first", TILE, 23, 0, 15, {Record::CUT, {32, 12}, {14, 12}, true}},
        {"right then bottom", TILE, 34, 34, 10, {Record::CUT, {34, 24}, {24, 34}, true}},
        {"tangent to the left side", TILE, 0, 23, 12, {Record::NONE}},
        {"four crossings", TILE, 16, 16, 5, {Record::NONE}},
        {"eight crossings", TILE, 23, 23, 13, {Record::NONE}},
        {"wholly inside", TILE, 23, 23, 5, {Record::NONE}},
        {"tile wholly inside", TILE, 23, 23, 100, {Record::NONE}},
        {"radius 0", TILE, 12, 20, 0, {Record::NONE}},
        {"negative radius", TILE, 20, 20, -15, {Record::NONE}},
        {"cut of 8 is short", {0, 0, 8, 100}, 4, 1000, 950, {Record::CUT, {0, 50}, {8, 50}, false}},
        {"cut of 9 is long", {0, 0, 9, 100}, 4, 1000, 950, {Record::CUT, {0, 50}, {9, 50}, true}},
        // r * r passes 32 bits; the top of the circle dips just into the tile.
        {"huge radius", TILE, 23, 100023, 100000, {Record::CUT, {12, 23}, {34, 23}, true}},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tile tile;
        Prepare(tile, c.rect);
        tile.CrossCircle(c.cx, c.cy, c.r);
        ExpectRecord(tile, c.want);
    }
}

TEST(CrossLine, SeventhCutIsCountedAndMarksLongButIsNotStored)
{
    Tile tile;
        // The tile is 10 wide, which is still short for a line's cut, so the six level strokes
        // fill the list without setting the long flag.
        Prepare(tile, {0, 0, 10, 30});
    for (int y = 2; y < 8; ++y)
        tile.CrossLine(-5, y, 15, y);
    ASSERT_EQ(tile.m_nCutCount, 6);
    EXPECT_EQ(tile.m_bLongCut, 0);

    // This upright stroke is 30 long inside the tile. It finds the list full, yet still raises the
    // count and sets the tile's long flag, while the six stored pairs must stay as they were.
    tile.CrossLine(5, -10, 5, 40);
    EXPECT_EQ(tile.m_nCutCount, 7);
    EXPECT_EQ(tile.m_bLongCut, 1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(tile.m_ptCut[2 * k], CPoint(0, k + 2));
        EXPECT_EQ(tile.m_ptCut[2 * k + 1], CPoint(10, k + 2));
        EXPECT_EQ(tile.m_bCutIsLong[k], 0);
    }
}

TEST(CrossLine, SeventhSlitIsCountedButNotStored)
{
    Tile tile;
        Prepare(tile, TILE);
    // Rows 14 to 20 give seven slits of length 2, from the left side to x = 14; a slit of 3 is
    // still short, so the long flag stays clear.
    for (int y = 14; y < 21; ++y)
        tile.CrossLine(14, y, 0, y);
    EXPECT_EQ(tile.m_nSlitCount, 7);
    EXPECT_EQ(tile.m_bLongCut, 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(tile.m_ptSlit[2 * k], CPoint(12, k + 14));
        EXPECT_EQ(tile.m_ptSlit[2 * k + 1], CPoint(14, k + 14));
    }
}

TEST(CrossLine, RecordsAccumulateInStrokeOrderAcrossKinds)
{
    Tile tile;
        Prepare(tile, TILE);
    tile.CrossLine(0, 20, 50, 20);
    tile.CrossCircle(0, 23, 15);
    tile.CrossLine(20, 24, 4, 16);
    ASSERT_EQ(tile.m_nCutCount, 2);
    ASSERT_EQ(tile.m_nSlitCount, 1);
    EXPECT_EQ(tile.m_ptCut[0], CPoint(12, 20));
    // Points are stored in pairs, so the circle's cut, the second one, starts at index 2. The slit
    // has a list of its own and starts at 0.
    EXPECT_EQ(tile.m_ptCut[2], CPoint(12, 14));
    EXPECT_EQ(tile.m_ptSlit[0], CPoint(12, 20));
}

} // namespace
