/*
 * Throws random lines and circles at random tiles and checks geometric properties that hold for
 * any stroke, without listing expected points. One test lays up to four strokes on a tile and
 * checks where the recorded points lie. The other lays a single stroke, cuts the tile into pieces
 * and compares their areas with the whole. All draws come from one generator per test, so adding
 * or reordering a draw changes every case after it.
 */
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

bool OnBorder(const Tile& tile, CPoint p)
{
    const bool onVertical = (p.x == tile.m_nLeft || p.x == tile.m_nRight) &&
                            tile.m_nTop <= p.y && p.y <= tile.m_nBottom;
    const bool onHorizontal = (p.y == tile.m_nTop || p.y == tile.m_nBottom) &&
                              tile.m_nLeft <= p.x && p.x <= tile.m_nRight;
    return onVertical || onHorizontal;
}

bool StrictlyInside(const Tile& tile, CPoint p)
{
    return tile.m_nLeft < p.x && p.x < tile.m_nRight && tile.m_nTop < p.y && p.y < tile.m_nBottom;
}

// Twice the signed area; clockwise on screen is positive.
std::int64_t TwiceArea(const Tile& piece)
{
    // Shoelace sum, with the modulo below closing the outline. Two vertices give 0, since the
    // second term cancels the first.
    std::int64_t sum = 0;
    const int n = piece.m_nVertexCount;
    for (int i = 0; i < n; ++i) {
        const CPoint a = piece.m_ptVertex[i];
        const CPoint b = piece.m_ptVertex[(i + 1) % n];
        sum += static_cast<std::int64_t>(a.x) * b.y - static_cast<std::int64_t>(b.x) * a.y;
    }
    return sum;
}

class RandomStrokes : public ::testing::Test {
protected:
    // A fixed seed makes a reported iteration repeatable with the same standard library. The
    // fixture is rebuilt for each test, so both start from the same sequence.
    std::mt19937 m_random{20240611};

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    void RandomTile(Tile& tile)
    {
        const int left = Uniform(-40, 400);
        const int top = Uniform(-40, 400);
        tile.SetBounds(left, top, left + Uniform(1, 60), top + Uniform(1, 60));
        tile.SetInset(Uniform(4, 7));
        // Recording a stroke only ever raises this flag, so it is cleared before the first one.
        tile.m_bLongCut = 0;
    }

    // Near the tile, so that ends often fall inside it or on its sides.
    CPoint RandomPointNear(const Tile& tile)
    {
        return CPoint(Uniform(tile.m_nLeft - 40, tile.m_nRight + 40),
                      Uniform(tile.m_nTop - 40, tile.m_nBottom + 40));
    }

    void Stroke(Tile& tile)
    {
        if (Uniform(0, 1) == 0) {
            const CPoint a = RandomPointNear(tile);
            const CPoint b = RandomPointNear(tile);
            tile.CrossLine(a.x, a.y, b.x, b.y);
        } else {
            // A radius of 0 can be drawn; such a circle meets no side and records nothing.
            const CPoint c = RandomPointNear(tile);
            tile.CrossCircle(c.x, c.y, Uniform(0, 120));
        }
    }
};

TEST_F(RandomStrokes, EveryRecordedBorderPointLiesOnTheRectangle)
{
    for (int n = 0; n < 20000; ++n) {
        Tile tile;
        RandomTile(tile);
        for (int s = Uniform(1, 4); s > 0; --s)
            Stroke(tile);
        // The counters go on past the six pairs that are stored, so reads are capped at six. Cut k
        // occupies points 2k and 2k + 1.
        for (int k = 0; k < std::min(tile.m_nCutCount, 6); ++k) {
            ASSERT_TRUE(OnBorder(tile, tile.m_ptCut[2 * k])) << "iteration " << n;
            ASSERT_TRUE(OnBorder(tile, tile.m_ptCut[2 * k + 1])) << "iteration " << n;
        }
        for (int k = 0; k < std::min(tile.m_nSlitCount, 6); ++k) {
            // A slit stores its border point first, then the stroke's end inside the tile.
            ASSERT_TRUE(OnBorder(tile, tile.m_ptSlit[2 * k])) << "iteration " << n;
            ASSERT_TRUE(StrictlyInside(tile, tile.m_ptSlit[2 * k + 1])) << "iteration " << n;
        }
    }
}

TEST_F(RandomStrokes, ThePiecesOfASplitTileCoverItExactly)
{
    int splits = 0;
    for (int n = 0; n < 20000; ++n) {
        Tile tile;
        RandomTile(tile);
        Stroke(tile);
        tile.CutIntoPieces();
        const Tile* first = tile.m_pNext.get();
        ASSERT_NE(first, nullptr);
        const Tile* second = first->m_pNext.get();
        // Without a second piece the stroke did not split the tile, and there is nothing to
        // compare.
        if (!second)
            continue;
        ++splits;
        // Doubled to match TwiceArea, which avoids halving: a 22 by 22 tile gives 968.
        const std::int64_t whole = 2 * static_cast<std::int64_t>(tile.m_nRight - tile.m_nLeft) *
                                   (tile.m_nBottom - tile.m_nTop);
        for (const Tile* piece : {first, second}) {
            ASSERT_GE(piece->m_nVertexCount, 2) << "iteration " << n;
            ASSERT_LE(piece->m_nVertexCount, 7) << "iteration " << n;
            // Zero is allowed because a piece may be degenerate; a negative value would mean its
            // vertices run anticlockwise.
            ASSERT_GE(TwiceArea(*piece), 0) << "iteration " << n;
            for (int i = 0; i < piece->m_nVertexCount; ++i)
                ASSERT_TRUE(OnBorder(tile, piece->m_ptVertex[i]) ||
                            StrictlyInside(tile, piece->m_ptVertex[i]))
                    << "iteration " << n;
        }
        ASSERT_EQ(TwiceArea(*first) + TwiceArea(*second), whole) << "iteration " << n;
    }
    // Guards against passing emptily: at least a tenth of the strokes must really have reached the
    // area check.
    EXPECT_GT(splits, 2000);
}

} // namespace
