#include "render/ChainStamps.h"
#include "render/TileDrawing.h"
#include "tests/render/TestCanvas.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

// A chain's shape is stamped once and laid wherever a chain of that shape
// lies: laid, it must set exactly the pixels that drawing the chain there
// sets, and a chain whose core corners come out otherwise where it lies must
// not take the stamp.

namespace {

constexpr int Width = 160;
constexpr int Height = 120;
constexpr int TileSize = 23;

using Pixels = std::vector<std::uint32_t>;

Pixels PixelsOf(const TestCanvas& canvas)
{
    Pixels pixels;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x)
            pixels.push_back(canvas.At(x, y));
    }
    return pixels;
}

// What drawing the chain sets on a fresh canvas, call by call.
Pixels Drawn(const Tile& first)
{
    TestCanvas canvas(Width, Height);
    render::DrawPieceChain(canvas.dc(), &first, nullptr);
    return PixelsOf(canvas);
}

// `pixels` moved by (dx, dy), Untouched where nothing moves in.
Pixels MovedPixels(const Pixels& pixels, int dx, int dy)
{
    Pixels moved(pixels.size(), Untouched);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int fromX = x - dx;
            const int fromY = y - dy;
            if (fromX >= 0 && fromX < Width && fromY >= 0 && fromY < Height)
                moved[size_t(y * Width + x)] = pixels[size_t(fromY * Width + fromX)];
        }
    }
    return moved;
}

// A copy of the chain with every point and bound moved by (dx, dy).
std::unique_ptr<Tile> Moved(const Tile& first, int dx, int dy)
{
    std::unique_ptr<Tile> head;
    std::unique_ptr<Tile>* link = &head;
    const auto move = [dx, dy](const CPoint* from, CPoint* to, int count) {
        std::transform(from, from + count, to, [dx, dy](CPoint p) { return CPoint(p.x + dx, p.y + dy); });
    };
    for (const Tile* piece = &first; piece; piece = piece->m_pNext.get()) {
        auto copy = std::make_unique<Tile>();
        copy->SetBounds(piece->m_nLeft + dx, piece->m_nTop + dy, piece->m_nRight + dx, piece->m_nBottom + dy);
        copy->SetInset(piece->m_nInset);
        copy->SetColor(piece->m_nR, piece->m_nG, piece->m_nB);
        copy->m_nVertexCount = piece->m_nVertexCount;
        move(piece->m_ptVertex, copy->m_ptVertex, 8);
        std::copy_n(piece->m_nEdgeWidth, 8, copy->m_nEdgeWidth);
        move(piece->m_ptCut, copy->m_ptCut, 12);
        move(piece->m_ptSlit, copy->m_ptSlit, 12);
        copy->m_nCutCount = piece->m_nCutCount;
        copy->m_nSlitCount = piece->m_nSlitCount;
        *link = std::move(copy);
        link = &(*link)->m_pNext;
    }
    return head;
}

// The box the chain's points lie in, right and bottom one past the last pixel.
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    void Add(CPoint p)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x + 1);
        bottom = std::max(bottom, p.y + 1);
    }
};

Box BoxOf(const Tile& first)
{
    Box box;
    for (const Tile* piece = &first; piece; piece = piece->m_pNext.get()) {
        std::for_each_n(piece->m_ptVertex, piece->m_nVertexCount == 0 ? 4 : piece->m_nVertexCount,
                        [&box](CPoint p) { box.Add(p); });
        std::for_each_n(piece->m_ptCut, 2 * std::clamp(piece->m_nCutCount, 0, 5), [&box](CPoint p) { box.Add(p); });
        std::for_each_n(piece->m_ptSlit, 2 * std::clamp(piece->m_nSlitCount, 0, 5), [&box](CPoint p) { box.Add(p); });
        if (piece->m_nVertexCount == 0)
            break;
    }
    return box;
}

// The shape stamps under test, counting the recordings.
class ShapeStamps {
public:
    // Lays the chain on the canvas from the stamp of its shape.
    bool Lay(const Tile& first, TestCanvas& canvas)
    {
        render::ChainCorners corners;
        render::FindChainCorners(first, corners);
        return m_stamps.DrawMoved(*canvas.dc().GetCurrentBitmap(), first, corners, [&](CDC& scratch) {
            ++m_recordings;
            render::DrawChainStandIns(scratch, first, corners);
        });
    }

    int Recordings() const { return m_recordings; }

private:
    render::ChainStamps m_stamps;
    int m_recordings = 0;
};

// Tiles of the grid's size at random places on the canvas, cut by random
// lines and circles; a few are cut so often that they are left flat.
class RandomChains {
public:
    // The chain of a fresh tile.
    const Tile& Next()
    {
        m_tile = std::make_unique<Tile>();
        const int left = Uniform(0, Width - TileSize - 1);
        const int top = Uniform(0, Height - TileSize - 1);
        m_tile->SetBounds(left, top, left + TileSize, top + TileSize);
        m_tile->SetInset(Uniform(4, 7));
        m_tile->SetColor(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255));
        m_tile->m_bLongCut = 0;
        for (int s = Uniform(0, 4) == 0 ? Uniform(4, 9) : Uniform(1, 3); s > 0; --s) {
            const CPoint a = PointNear();
            if (Uniform(0, 1) == 0) {
                const CPoint b = PointNear();
                m_tile->CrossLine(a.x, a.y, b.x, b.y);
            } else {
                m_tile->CrossCircle(a.x, a.y, Uniform(0, 60));
            }
        }
        m_tile->CutIntoPieces();
        return *m_tile->m_pNext;
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

private:
    CPoint PointNear()
    {
        return CPoint(Uniform(m_tile->m_nLeft - 30, m_tile->m_nRight + 30),
                      Uniform(m_tile->m_nTop - 30, m_tile->m_nBottom + 30));
    }

    std::mt19937 m_random {20261217};
    std::unique_ptr<Tile> m_tile;
};

bool Untouched(const TestCanvas& canvas)
{
    const Pixels pixels = PixelsOf(canvas);
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == ::Untouched; });
}

TEST(ChainShapeStamps, AShapeRecordedInOnePlaceIsLaidElsewhereAsDrawnThere)
{
    ShapeStamps stamps;
    RandomChains chains;
    int moves = 0;
    int laid = 0;
    int flatLaid = 0;
    int splitLaid = 0;
    for (int n = 0; n < 300; ++n) {
        const Tile& first = chains.Next();
        const int recordings = stamps.Recordings();
        for (int meeting = 1; meeting <= 3; ++meeting) {
            TestCanvas canvas(Width, Height);
            const bool served = stamps.Lay(first, canvas);
            if (meeting == 3 && stamps.Recordings() > recordings) {
                ASSERT_TRUE(served) << "chain " << n;
                ASSERT_TRUE(PixelsOf(canvas) == Drawn(first)) << "chain " << n << " where it was recorded";
            }
        }
        ASSERT_LE(stamps.Recordings(), recordings + 1) << "chain " << n;

        // Other tiles' places, and the box against each side of the canvas.
        const Box box = BoxOf(first);
        const std::pair<int, int> inside[] = {
            {chains.Uniform(-box.left, Width - box.right), chains.Uniform(-box.top, Height - box.bottom)},
            {TileSize * chains.Uniform(-4, 4), TileSize * chains.Uniform(-3, 3)},
            {-box.left, 0},
            {Width - box.right, 0},
            {0, -box.top},
            {0, Height - box.bottom},
            {-box.left, -box.top},
            {Width - box.right, Height - box.bottom},
        };
        for (auto [dx, dy] : inside) {
            const auto moved = Moved(first, dx, dy);
            if (BoxOf(*moved).left < 0 || BoxOf(*moved).top < 0 || BoxOf(*moved).right > Width ||
                BoxOf(*moved).bottom > Height)
                continue;
            TestCanvas canvas(Width, Height);
            const bool served = stamps.Lay(*moved, canvas);
            ++moves;
            if (served) {
                ++laid;
                flatLaid += first.m_nVertexCount == 0;
                splitLaid += first.m_pNext != nullptr;
                EXPECT_TRUE(PixelsOf(canvas) == Drawn(*moved)) << "chain " << n << " moved by " << dx << ", " << dy;
            } else {
                EXPECT_TRUE(Untouched(canvas)) << "chain " << n << " moved by " << dx << ", " << dy;
            }
        }

        // A pixel past each side: a drawing there is clipped, and never stamped.
        const std::pair<int, int> past[] = {
            {-box.left - 1, 0},
            {Width - box.right + 1, 0},
            {0, -box.top - 1},
            {0, Height - box.bottom + 1},
        };
        for (auto [dx, dy] : past) {
            const auto moved = Moved(first, dx, dy);
            TestCanvas canvas(Width, Height);
            EXPECT_FALSE(stamps.Lay(*moved, canvas)) << "chain " << n << " moved by " << dx << ", " << dy;
            EXPECT_TRUE(Untouched(canvas)) << "chain " << n << " moved by " << dx << ", " << dy;
        }
    }
    // Most chains' corners move with them; flat and split chains are among those laid.
    EXPECT_GT(laid, moves / 2);
    EXPECT_GT(flatLaid, 0);
    EXPECT_GT(splitLaid, 0);
}

// Core corners found in floating point where a piece lies do not always
// move with it: a search over sloped pieces finds one moved whose corners
// and pixels differ from its own moved, and its shape's stamp is not laid.
TEST(ChainShapeStamps, AChainWhoseCoreCornersDoNotMoveWithItTakesNoStampOfItsShape)
{
    RandomChains chains;
    std::unique_ptr<Tile> original;
    std::unique_ptr<Tile> moved;
    for (int n = 0; n < 20000 && !moved; ++n) {
        const Tile& first = chains.Next();
        render::ChainCorners corners;
        render::FindChainCorners(first, corners);
        const Box box = BoxOf(first);
        for (int k = 0; k < 20 && !moved; ++k) {
            const int dx = chains.Uniform(-box.left, Width - box.right);
            const int dy = chains.Uniform(-box.top, Height - box.bottom);
            auto candidate = Moved(first, dx, dy);
            render::ChainCorners movedCorners;
            render::FindChainCorners(*candidate, movedCorners);
            bool same = movedCorners.pieces == corners.pieces;
            int piece = 0;
            for (const Tile* p = candidate.get(); same && piece < corners.pieces; p = p->m_pNext.get(), ++piece) {
                for (int i = 0; i < p->m_nVertexCount; ++i) {
                    const CPoint c = corners.corners[size_t(piece)][size_t(i)];
                    same = same && movedCorners.corners[size_t(piece)][size_t(i)] == CPoint(c.x + dx, c.y + dy);
                }
            }
            if (!same && Drawn(*candidate) != MovedPixels(Drawn(first), dx, dy)) {
                original = Moved(first, 0, 0);
                moved = std::move(candidate);
            }
        }
    }
    ASSERT_TRUE(moved) << "no piece found whose core corners do not move with it";

    ShapeStamps stamps;
    for (int meeting = 1; meeting <= 3; ++meeting) {
        TestCanvas canvas(Width, Height);
        stamps.Lay(*original, canvas);
    }
    ASSERT_EQ(stamps.Recordings(), 1);
    TestCanvas canvas(Width, Height);
    EXPECT_FALSE(stamps.Lay(*moved, canvas));
    EXPECT_TRUE(Untouched(canvas));
}

}
