/*
 * Checks how a tile turns the cuts and slits recorded on it into a chain of pieces. The tests
 * write the records straight into the tile with AddCut and AddSlit, without any stroke, then call
 * CutIntoPieces and read the chain that hangs from m_pNext. A table covers the choice between one
 * plain piece, one flat piece without vertices and a split in two. The later tests cover full
 * lists, repeated cuts of one tile and a cut whose ends lie on no side. Records are expected to
 * survive a cut, so a tile used for new crossings must have its counts cleared first.
 */
#include "tests/tiles/PointPrinter.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int INSET = 4;

// The tile (12, 12)-(34, 34) with the records a frame's strokes left on it.
void Prepare(Tile& tile, int inset = INSET)
{
    tile.SetBounds(12, 12, 34, 34);
    tile.SetInset(inset);
    tile.SetColor(10, 20, 300);
    // The two record counts are not reset here; a test that reuses a tile has to clear them
    // itself.
    tile.m_bLongCut = 0;
}

void AddCut(Tile& tile, CPoint a, CPoint b, bool isLong)
{
    const int k = tile.m_nCutCount++;
    // Keeps the same limit as the strokes do: six cuts are stored, as pairs at 2k and 2k + 1, and
    // a seventh only raises the count. Without this check k = 6 would write at index 12, past the
    // twelve points that six pairs take.
    if (k < 6) {
        tile.m_ptCut[2 * k] = a;
        tile.m_ptCut[2 * k + 1] = b;
        tile.m_bCutIsLong[k] = isLong;
    }
    // Set even by a cut that was not stored, as a seventh long stroke does.
    tile.m_bLongCut |= isLong;
}

// Slits share the tile's long flag but have none of their own. The border point goes first, the
// order in which CrossLine stores a slit, and the expected outlines depend on it.
void AddSlit(Tile& tile, CPoint border, CPoint inner, bool isLong)
{
    const int k = tile.m_nSlitCount++;
    if (k < 6) {
        tile.m_ptSlit[2 * k] = border;
        tile.m_ptSlit[2 * k + 1] = inner;
    }
    tile.m_bLongCut |= isLong;
}

// Collects the pieces in chain order, leaving out the tile itself. The chain still owns them, so
// the pointers must not be used once the tile is cut again or destroyed.
std::vector<const Tile*> Pieces(const Tile& tile)
{
    std::vector<const Tile*> pieces;
    for (const Tile* p = tile.m_pNext.get(); p; p = p->m_pNext.get())
        pieces.push_back(p);
    return pieces;
}

struct Expected {
    int vertexCount;
    std::vector<CPoint> vertices;  // the first ones, even past the count for a flat piece
    std::vector<int> widths;       // the first ones
    std::vector<CPoint> cuts;      // the stored pairs
    int cutCount;
    int slitCount;
};

void ExpectPiece(const Tile& tile, const Tile& piece, const Expected& want)
{
    // A piece carries the bounds of the whole tile, not those of its own outline; only the
    // vertices tell which part it covers.
    EXPECT_EQ(piece.m_nLeft, tile.m_nLeft);
    EXPECT_EQ(piece.m_nTop, tile.m_nTop);
    EXPECT_EQ(piece.m_nRight, tile.m_nRight);
    EXPECT_EQ(piece.m_nBottom, tile.m_nBottom);
    EXPECT_EQ(piece.GetColor(), tile.GetColor());
    EXPECT_EQ(piece.m_nVertexCount, want.vertexCount);
    // Runs over the values listed in the case, not over the piece's count, so a case can look past
    // that count: in the corner-to-corner diagonal, piece 2 has 3 vertices but four edge widths
    // are checked.
    for (size_t i = 0; i < want.vertices.size(); ++i)
        EXPECT_EQ(piece.m_ptVertex[i], want.vertices[i]) << "vertex " << i;
    // Edge i starts at vertex i. At inset 4 the edge along a long cut is 5 wide, and at inset 6
    // the two edges along joined slits are 4 wide, while the border edges keep the inset.
    for (size_t i = 0; i < want.widths.size(); ++i)
        EXPECT_EQ(piece.m_nEdgeWidth[i], want.widths[i]) << "edge " << i;
    EXPECT_EQ(piece.m_nCutCount, want.cutCount);
    for (size_t i = 0; i < want.cuts.size(); ++i)
        EXPECT_EQ(piece.m_ptCut[i], want.cuts[i]) << "cut point " << i;
    EXPECT_EQ(piece.m_nSlitCount, want.slitCount);
}

const std::vector<CPoint> CORNERS{{12, 12}, {34, 12}, {34, 34}, {12, 34}};

struct CutCase {
    const char* name;
    int inset;
    std::vector<CPoint> cuts;  // pairs
    // The test adds as many cuts as this list has entries, so it must match the number of pairs
    // above.
    std::vector<bool> isLong;  // per cut
    std::vector<CPoint> slits; // pairs
    bool slitsLong;
    std::vector<Expected> pieces;
};

// With nothing long, the tile gives one plain piece with four corners that carries the short
// records. One long cut, alone or beside a short one, splits the tile along itself, and so do one
// or two slits that are long. The other mixtures listed with something long give one flat piece,
// with vertex count 0 and edge widths 0.
TEST(CutIntoPieces, FollowsTheFirstMatchingRule)
{
    // Piece 1 starts with the cut and walks the corners clockwise from its second end; piece 2
    // does the same with the cut reversed. For the cut (12, 20)-(25, 12), piece 1 goes on to (34,
    // 12), (34, 34) and (12, 34), piece 2 only to (12, 12). Two slits are joined at the first
    // one's inner end, so the bent cut's (25, 25) is in neither piece. A single slit is prolonged:
    // through (12, 20) and (20, 24) it reaches x = 34 at 20 + 22 * 4 / 8 = 31.
    const CutCase cases[] = {
        {"nothing recorded: one plain piece", 4, {}, {}, {}, false,
         {{4, CORNERS, {4, 4, 4, 4}, {}, 0, 0}}},
        {"short cuts only: a plain piece carrying them", 4,
         {{12, 14}, {14, 12}, {30, 34}, {34, 30}}, {false, false}, {}, false,
         {{4, CORNERS, {4, 4, 4, 4}, {{12, 14}, {14, 12}, {30, 34}, {34, 30}}, 2, 0}}},
        {"short slit only: a plain piece carrying it", 4, {}, {}, {{12, 20}, {14, 20}}, false,
         {{4, CORNERS, {4, 4, 4, 4}, {}, 0, 1}}},
        {"one long cut: the worked example", 4, {{12, 20}, {25, 12}}, {true}, {}, false,
         {{5, {{12, 20}, {25, 12}, {34, 12}, {34, 34}, {12, 34}}, {5, 4, 4, 4, 4}, {}, 0, 0},
          {3, {{25, 12}, {12, 20}, {12, 12}}, {5, 4, 4}, {}, 0, 0}}},
        {"cut from a corner: the corner is not repeated", 4, {{12, 12}, {34, 20}}, {true}, {}, false,
         {{4, {{12, 12}, {34, 20}, {34, 34}, {12, 34}}, {5, 4, 4, 4}, {}, 0, 0},
          {3, {{34, 20}, {12, 12}, {34, 12}}, {5, 4, 4}, {}, 0, 0}}},
        {"cut to a corner: the walk's end on the first vertex is dropped", 4,
         {{12, 20}, {34, 12}}, {true}, {}, false,
         {{4, {{12, 20}, {34, 12}, {34, 34}, {12, 34}}, {5, 4, 4, 4}, {}, 0, 0},
          {3, {{34, 12}, {12, 20}, {12, 12}, {34, 12}}, {5, 4, 4, 4}, {}, 0, 0}}},
        {"diagonal corner to corner", 4, {{12, 12}, {34, 34}}, {true}, {}, false,
         {{3, {{12, 12}, {34, 34}, {12, 34}}, {5, 4, 4}, {}, 0, 0},
          {3, {{34, 34}, {12, 12}, {34, 12}}, {5, 4, 4, 4}, {}, 0, 0}}},
        {"along the top side: whole tile and a two-vertex piece", 4, {{12, 12}, {34, 12}}, {true},
         {}, false,
         {{4, CORNERS, {5, 4, 4, 4}, {}, 0, 0},
          {2, {{34, 12}, {12, 12}, {34, 12}}, {5, 4, 4}, {}, 0, 0}}},
        {"chord within the top side: a two-vertex piece and the whole tile", 4, {{28, 12}, {16, 12}},
         {true}, {}, false,
         {{2, {{28, 12}, {16, 12}}, {5, 4}, {}, 0, 0},
          {6, {{16, 12}, {28, 12}, {34, 12}, {34, 34}, {12, 34}, {12, 12}}, {5, 4, 4, 4, 4, 4},
           {}, 0, 0}}},
        {"two cuts, first long: the second drawn on piece 2", 4,
         {{12, 20}, {25, 12}, {30, 34}, {34, 30}}, {true, false}, {}, false,
         {{5, {{12, 20}, {25, 12}, {34, 12}, {34, 34}, {12, 34}}, {5, 4, 4, 4, 4}, {}, 0, 0},
          {3, {{25, 12}, {12, 20}, {12, 12}}, {5, 4, 4}, {{30, 34}, {34, 30}}, 1, 0}}},
        {"two cuts, second long: split along it, the first drawn on piece 2", 4,
         {{30, 34}, {34, 30}, {12, 20}, {25, 12}}, {false, true}, {}, false,
         {{5, {{12, 20}, {25, 12}, {34, 12}, {34, 34}, {12, 34}}, {5, 4, 4, 4, 4}, {}, 0, 0},
          {3, {{25, 12}, {12, 20}, {12, 12}}, {5, 4, 4}, {{30, 34}, {34, 30}}, 1, 0}}},
        {"two long cuts: one flat piece with both", 4,
         {{12, 20}, {25, 12}, {12, 30}, {34, 30}}, {true, true}, {}, false,
         {{0, CORNERS, {0, 0, 0, 0}, {{12, 20}, {25, 12}, {12, 30}, {34, 30}}, 2, 0}}},
        {"three cuts, one long: flat", 4,
         {{12, 20}, {25, 12}, {12, 14}, {14, 12}, {30, 34}, {34, 30}}, {true, false, false}, {},
         false, {{0, CORNERS, {0, 0, 0, 0}, {{12, 20}, {25, 12}, {12, 14}, {14, 12}}, 3, 0}}},
        {"cut mixed with slit, something long: flat with both", 4, {{12, 20}, {34, 20}}, {true},
         {{12, 30}, {14, 30}}, false,
         {{0, CORNERS, {0, 0, 0, 0}, {{12, 20}, {34, 20}}, 1, 1}}},
        {"two slits: a bent cut", 6, {}, {}, {{12, 20}, {20, 24}, {34, 30}, {25, 25}}, true,
         {{5, {{12, 20}, {20, 24}, {34, 30}, {34, 34}, {12, 34}}, {4, 4, 6, 6, 6}, {}, 0, 0},
          {5, {{34, 30}, {20, 24}, {12, 20}, {12, 12}, {34, 12}}, {4, 4, 6, 6, 6}, {}, 0, 0}}},
        {"two slits from one side: a triangle and the rest", 6, {}, {},
         {{12, 16}, {20, 20}, {12, 28}, {20, 20}}, true,
         {{3, {{12, 16}, {20, 20}, {12, 28}}, {4, 4, 6}, {}, 0, 0},
          {7, {{12, 28}, {20, 20}, {12, 16}, {12, 12}, {34, 12}, {34, 34}, {12, 34}},
           {4, 4, 6, 6, 6, 6, 6}, {}, 0, 0}}},
        {"one slit: prolonged to the right side", 4, {}, {}, {{12, 20}, {20, 24}}, true,
         {{4, {{12, 20}, {34, 31}, {34, 34}, {12, 34}}, {5, 4, 4, 4}, {}, 0, 0},
          {4, {{34, 31}, {12, 20}, {12, 12}, {34, 12}}, {5, 4, 4, 4}, {}, 0, 0}}},
        {"one slit: prolonged through a corner, right side first on a tie", 4, {}, {},
         {{12, 20}, {23, 16}}, true,
         {{4, {{12, 20}, {34, 12}, {34, 34}, {12, 34}}, {5, 4, 4, 4}, {}, 0, 0},
          {3, {{34, 12}, {12, 20}, {12, 12}, {34, 12}}, {5, 4, 4, 4}, {}, 0, 0}}},
        {"three slits, something long: flat", 4, {}, {},
         {{12, 20}, {20, 24}, {34, 30}, {25, 25}, {12, 14}, {13, 14}}, true,
         {{0, CORNERS, {0, 0, 0, 0}, {}, 0, 3}}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tile tile;
        Prepare(tile, c.inset);
        for (size_t k = 0; k < c.isLong.size(); ++k)
            AddCut(tile, c.cuts[2 * k], c.cuts[2 * k + 1], c.isLong[k]);
        // The test is k + 1 < size() because size() - 1 would wrap round for an empty list.
        for (size_t k = 0; k + 1 < c.slits.size(); k += 2)
            AddSlit(tile, c.slits[k], c.slits[k + 1], c.slitsLong);

        tile.CutIntoPieces();
        const std::vector<const Tile*> pieces = Pieces(tile);
        // Must be fatal, because the loop below indexes c.pieces by the number of pieces found.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(i == 0 ? "piece 1" : "piece 2");
            ExpectPiece(tile, *pieces[i], c.pieces[i]);
        }
    }
}

TEST(CutIntoPieces, ListsOfSixOrMoreAreDroppedFromAFlatPieceButKeptOnAPlainOne)
{
    struct Case {
        int cuts;
        bool anyLong;
        int vertexCount;
        int copiedCount;
    };
    // A flat piece takes over a list only while it counts fewer than six, so 5 cuts come through
    // and 6 leave 0. A plain piece takes it at either count: with 7 cuts the copied count is 7
    // although only six pairs are stored.
    const Case cases[] = {
        {5, true, 0, 5},
        {6, true, 0, 0},
        {7, true, 0, 0},
        {6, false, 4, 6},
        {7, false, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuts);
        Tile tile;
        Prepare(tile);
        // One long cut among five or more is enough to choose the flat piece.
        for (int k = 0; k < c.cuts; ++k)
            AddCut(tile, {12, 14 + k}, {14 + k, 12}, c.anyLong && k == 0);
        tile.CutIntoPieces();
        ASSERT_EQ(Pieces(tile).size(), 1u);
        const Tile& piece = *tile.m_pNext;
        EXPECT_EQ(piece.m_nVertexCount, c.vertexCount);
        EXPECT_EQ(piece.m_nCutCount, c.copiedCount);
        // Stops at the six stored pairs when the count is 7.
        for (int k = 0; k < std::min(c.copiedCount, 6); ++k) {
            EXPECT_EQ(piece.m_ptCut[2 * k], CPoint(12, 14 + k));
            EXPECT_EQ(piece.m_ptCut[2 * k + 1], CPoint(14 + k, 12));
        }
    }
}

TEST(CutIntoPieces, SixSlitsWithSomethingLongGiveAFlatPieceWithoutSlitLines)
{
    Tile tile;
    Prepare(tile);
    // Slits have the same limit as cuts on a flat piece: a count of six already leaves it with
    // none.
    for (int k = 0; k < 6; ++k)
        AddSlit(tile, {12, 14 + k}, {20, 14 + k}, true);
    tile.CutIntoPieces();
    ASSERT_EQ(Pieces(tile).size(), 1u);
    EXPECT_EQ(tile.m_pNext->m_nVertexCount, 0);
    EXPECT_EQ(tile.m_pNext->m_nSlitCount, 0);
}

TEST(CutIntoPieces, CuttingAgainReleasesTheOldChainAndBuildsAnEqualOne)
{
    Tile tile;
    Prepare(tile);
    AddCut(tile, {12, 20}, {25, 12}, true);
    tile.CutIntoPieces();
    const Tile* firstBefore = tile.m_pNext.get();
    ASSERT_EQ(Pieces(tile).size(), 2u);
    // Copied by value, since firstBefore may no longer point to a live piece after the next cut.
    const std::vector<CPoint> before(firstBefore->m_ptVertex, firstBefore->m_ptVertex + 5);

    // Nothing is recorded in between, so this relies on the first cut leaving the tile's own
    // counts and points as they were. Finding two pieces afterwards and not four shows that the
    // old chain was replaced, not extended.
    tile.CutIntoPieces();
    const std::vector<const Tile*> after = Pieces(tile);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->m_nVertexCount, 5);
    EXPECT_EQ(std::vector<CPoint>(after[0]->m_ptVertex, after[0]->m_ptVertex + 5), before);
    EXPECT_EQ(after[1]->m_nVertexCount, 3);
}

// Every field of a record, in one list.
std::vector<int> Fields(const Tile& t)
{
    std::vector<int> out {t.m_nLeft, t.m_nTop, t.m_nRight, t.m_nBottom, t.m_nInset, t.m_nR, t.m_nG, t.m_nB,
                          t.m_nVertexCount, t.m_nCutCount, t.m_nSlitCount, t.m_bLongCut};
    // Reads eight vertex slots and, below, twelve point slots whatever the counts say, so that
    // values left over from an earlier chain show up as a difference.
    for (int k = 0; k < 8; ++k)
        out.insert(out.end(), {t.m_ptVertex[k].x, t.m_ptVertex[k].y, t.m_nEdgeWidth[k]});
    for (int k = 0; k < 12; ++k)
        out.insert(out.end(), {t.m_ptCut[k].x, t.m_ptCut[k].y, t.m_ptSlit[k].x, t.m_ptSlit[k].y});
    out.insert(out.end(), std::begin(t.m_bCutIsLong), std::end(t.m_bCutIsLong));
    return out;
}

std::vector<std::vector<int>> ChainFields(const Tile& tile)
{
    std::vector<std::vector<int>> out;
    for (const Tile* piece : Pieces(tile))
        out.push_back(Fields(*piece));
    return out;
}

// One tile cut again and again, its crossings changing between cuts from
// two pieces to one and back, and a plain piece carrying short crossings
// (up to a full list and past it) giving way to one without: each chain equals, field for field, the
// one a tile never cut before gives.
TEST(CutIntoPieces, EachCutGivesTheChainOfAFirstCut)
{
    // The order of the entries matters, because each one is cut on top of the chain left by the
    // one before. Two empty entries in a row make a plain piece follow a plain one, and the seven
    // cuts come just before the last empty entry, so that a full list has to vanish.
    const std::vector<std::function<void(Tile&)>> crossings {
        [](Tile& t) { AddCut(t, {12, 20}, {25, 12}, true); },
        [](Tile& t) { AddSlit(t, {12, 20}, {20, 20}, true); AddSlit(t, {20, 34}, {20, 20}, true); },
        [](Tile&) {},
        [](Tile&) {},
        [](Tile& t) { AddCut(t, {12, 20}, {34, 30}, false); AddSlit(t, {20, 12}, {22, 18}, false); },
        [](Tile&) {},
        [](Tile& t) {
            // Three slits are too many to split along, so these long ones give one flat piece.
            for (int k = 0; k < 3; ++k)
                AddSlit(t, {12, 14 + 2 * k}, {16, 14 + 2 * k}, true);
        },
        [](Tile& t) { AddCut(t, {12, 20}, {34, 30}, true); AddCut(t, {20, 12}, {24, 34}, false); },
        [](Tile& t) { AddSlit(t, {12, 20}, {20, 22}, true); },
        [](Tile& t) {
            // Seven short cuts give a plain piece with a count of 7 and six stored pairs.
            for (int k = 0; k < 7; ++k)
                AddCut(t, {12, 14 + k}, {14 + k, 12}, false);
        },
        [](Tile&) {},
    };
    Tile tile;
    for (size_t i = 0; i < crossings.size(); ++i) {
        Prepare(tile);
        // Only the counts are cleared; points and flags of earlier crossings stay in the tile's
        // arrays. The comparison below fails if such leftovers reach a piece.
        tile.m_nCutCount = 0;
        tile.m_nSlitCount = 0;
        crossings[i](tile);
        tile.CutIntoPieces();

        Tile fresh;
        Prepare(fresh);
        crossings[i](fresh);
        fresh.CutIntoPieces();
        EXPECT_EQ(ChainFields(tile), ChainFields(fresh)) << "crossings " << i;
    }
}

TEST(CutIntoPieces, AnEndOnNoEdgeWalksAtMostOnceRound)
{
    Tile tile;
    Prepare(tile);
    // Neither end lies on a side, so the walk round the border finds no edge to stop at. It must
    // still end after one round: the two ends of the cut and the four corners make at most 6
    // vertices.
    AddCut(tile, {20, 20}, {25, 25}, true);
    tile.CutIntoPieces();
    for (const Tile* piece : Pieces(tile)) {
        EXPECT_GE(piece->m_nVertexCount, 2);
        EXPECT_LE(piece->m_nVertexCount, 6);
    }
}

} // namespace
