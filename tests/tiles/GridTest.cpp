#include "tiles/Tile.h"
#include "view/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace {

constexpr int COLUMNS = 20;
constexpr int ROWS = 27;
constexpr int TILE_COUNT = COLUMNS * ROWS + 1;

class TileGrid : public ::testing::Test {
protected:
    void SetUp() override { InitTileGrid(m_tiles.get(), COLUMNS, ROWS, 22, 22, 7, 12); }

    std::unique_ptr<Tile[]> m_tiles = std::make_unique<Tile[]>(TILE_COUNT);
};

struct TileCase {
    int index;
    int left, top, right, bottom;
    int bevel;
};

TEST_F(TileGrid, RectanglesAndBevelsRunDownEachColumn)
{
    const TileCase cases[] = {
        {0, 0, 0, 464, 618, 12},       // the sheet
        {1, 12, 12, 34, 34, 7},        // column 0, row 0
        {27, 12, 584, 34, 606, 7},     // column 0, row 26
        {28, 34, 12, 56, 34, 7},       // column 1, row 0
        {58, 56, 78, 78, 100, 6},      // column 2, row 3: ring 2
        {253, 210, 210, 232, 232, 4},  // column 9, row 9: ring 9
        {540, 430, 584, 452, 606, 7},  // column 19, row 26
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.index);
        const Tile& tile = m_tiles[c.index];
        EXPECT_EQ(tile.m_nLeft, c.left);
        EXPECT_EQ(tile.m_nTop, c.top);
        EXPECT_EQ(tile.m_nRight, c.right);
        EXPECT_EQ(tile.m_nBottom, c.bottom);
        EXPECT_EQ(tile.m_nInset, c.bevel);
        EXPECT_EQ(tile.GetColor(), RGB(255, 130, 0));
    }
}

TEST_F(TileGrid, BevelsNarrowByRingDownToFour)
{
    const int bevelOfRing[10] = {7, 7, 6, 6, 5, 5, 4, 4, 4, 4};
    const int tilesInRing[10] = {90, 82, 74, 66, 58, 50, 42, 34, 26, 18};
    int counted[10] = {};
    for (int c = 0; c < COLUMNS; ++c) {
        for (int r = 0; r < ROWS; ++r) {
            const int ring = std::min(std::min(c, COLUMNS - 1 - c), std::min(r, ROWS - 1 - r));
            ASSERT_LT(ring, 10);
            ++counted[ring];
            EXPECT_EQ(m_tiles[c * ROWS + r + 1].m_nInset, bevelOfRing[ring]) << c << "," << r;
        }
    }
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(counted[k], tilesInRing[k]) << "ring " << k;
}

TEST_F(TileGrid, EveryGridTileStartsWithOnePlainPieceAndTheSheetWithNone)
{
    EXPECT_EQ(m_tiles[0].m_pNext, nullptr);
    for (int i = 1; i < TILE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const Tile& tile = m_tiles[i];
        EXPECT_EQ(tile.m_nCutCount, 0);
        EXPECT_EQ(tile.m_nSlitCount, 0);
        ASSERT_NE(tile.m_pNext, nullptr);
        const Tile& piece = *tile.m_pNext;
        EXPECT_EQ(piece.m_pNext, nullptr);
        EXPECT_EQ(piece.m_nVertexCount, 4);
        EXPECT_EQ(piece.m_ptVertex[0], CPoint(tile.m_nLeft, tile.m_nTop));
        EXPECT_EQ(piece.m_ptVertex[2], CPoint(tile.m_nRight, tile.m_nBottom));
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(piece.m_nEdgeWidth[e], tile.m_nInset);
        EXPECT_EQ(piece.m_nCutCount, 0);
        EXPECT_EQ(piece.m_nSlitCount, 0);
    }
}

// The crossing state a stroke leaves on a tile.
bool SameCrossings(const Tile& a, const Tile& b)
{
    return a.m_nCutCount == b.m_nCutCount && a.m_nSlitCount == b.m_nSlitCount && a.m_bLongCut == b.m_bLongCut &&
           std::equal(a.m_ptCut, a.m_ptCut + 12, b.m_ptCut) && std::equal(a.m_ptSlit, a.m_ptSlit + 12, b.m_ptSlit) &&
           std::equal(a.m_bCutIsLong, a.m_bCutIsLong + 6, b.m_bCutIsLong);
}

// Walking only the cells along a stroke leaves every tile as crossing each
// tile in index order would, for strokes inside, on the cell boundaries of,
// partly and wholly outside a grid of oblong cells.
TEST(TileGridStrokes, CrossAsEveryTileWould)
{
    constexpr GridGeometry grid = {COLUMNS, ROWS, 22, 17, 9};
    struct Stroke {
        bool circle;
        int a, b, c, d;
    };
    // Cell boundaries lie at x = 9 + 22k and y = 9 + 17k.
    const Stroke strokes[] = {
        {false, 77, 400, 452, 250},  {false, 158, 202, 378, 202}, {false, 378, 452, 378, 202},
        {false, 9, 9, 449, 468},     {false, 31, 0, 31, 700},     {false, 31, 40, 100, 40},
        {false, 100, 43, 200, 26},   {false, -50, 300, 600, 310}, {false, 500, 10, 520, 700},
        {false, 100, 100, 100, 100}, {true, 235, 212, 100, 0},    {true, 235, 212, 210, 0},
        {true, 97, 60, 66, 0},       {true, 100, 94, 34, 0},      {true, 600, 300, 150, 0},
        {true, 200, 200, 0, 0},      {true, 232, 209, 2000000000, 0},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(testing::Message() << s.circle << ' ' << s.a << ',' << s.b << ' ' << s.c << ',' << s.d);
        auto overGrid = std::make_unique<Tile[]>(TILE_COUNT);
        auto everyTile = std::make_unique<Tile[]>(TILE_COUNT);
        InitTileGrid(overGrid.get(), grid.columns, grid.rows, grid.cellWidth, grid.cellHeight, 7, grid.margin);
        InitTileGrid(everyTile.get(), grid.columns, grid.rows, grid.cellWidth, grid.cellHeight, 7, grid.margin);
        // Twice: a tile treats its first crossings differently from later ones.
        for (int round = 0; round < 2; ++round) {
            if (s.circle) {
                CrossCircleOverGrid(overGrid.get(), grid, s.a, s.b, s.c);
                for (int i = 1; i < TILE_COUNT; ++i)
                    everyTile[i].CrossCircle(s.a, s.b, s.c);
            } else {
                CrossLineOverGrid(overGrid.get(), grid, s.a, s.b, s.c, s.d);
                for (int i = 1; i < TILE_COUNT; ++i)
                    everyTile[i].CrossLine(s.a, s.b, s.c, s.d);
            }
        }
        for (int i = 1; i < TILE_COUNT; ++i)
            ASSERT_TRUE(SameCrossings(overGrid[i], everyTile[i])) << "tile " << i;
    }
}

// Ends for random strokes: mostly about the grid, often on its lines and
// corners where the shared sides and the corner rules matter, now and then
// far out of the range in which the walk along the cells is exact.
class RandomEnds {
public:
    explicit RandomEnds(const GridGeometry& grid) : m_grid(grid) {}

    int X() { return Coordinate(m_grid.cellWidth, m_grid.columns); }
    int Y() { return Coordinate(m_grid.cellHeight, m_grid.rows); }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    // Mostly a few cells, now and then beyond the exact range or the int
    // limit of the circle's extent.
    int Radius()
    {
        const int kind = Uniform(0, 9);
        if (kind < 7)
            return Uniform(-1, 3 * std::max(m_grid.cellWidth, m_grid.cellHeight));
        return kind < 9 ? Uniform(0, 1 << 21) : INT_MAX - Uniform(0, 2);
    }

private:
    int Coordinate(int size, int count)
    {
        const int kind = Uniform(0, 19);
        if (kind < 9)
            return Uniform(m_grid.margin - 3 * size, m_grid.margin + (count + 3) * size);
        if (kind < 16)
            return m_grid.margin + size * Uniform(-1, count + 1) + Uniform(-1, 1) * Uniform(0, 1);
        if (kind < 18)
            return Uniform(-(1 << 21), 1 << 21);
        return kind == 18 ? INT_MIN + Uniform(0, 2) : INT_MAX - Uniform(0, 2);
    }

    GridGeometry m_grid;
    std::mt19937 m_random{20261215};
};

// Random sequences of strokes, lines mostly, some level or upright, leave
// every tile after every stroke as crossing each tile in index order would,
// records past the sixth included, on grids with cells from one pixel up.
TEST(TileGridStrokes, RandomStrokesCrossAsEveryTileWould)
{
    const GridGeometry grids[] = {
        {COLUMNS, ROWS, 22, 22, 12}, {COLUMNS, ROWS, 22, 17, 9}, {7, 9, 3, 2, -5}, {6, 5, 1, 1, 0}, {3, 2, 5, 4, 2},
    };
    for (const GridGeometry& grid : grids) {
        const int tileCount = grid.columns * grid.rows + 1;
        RandomEnds ends(grid);
        for (int sequence = 0; sequence < 120; ++sequence) {
            auto overGrid = std::make_unique<Tile[]>(tileCount);
            auto everyTile = std::make_unique<Tile[]>(tileCount);
            InitTileGrid(overGrid.get(), grid.columns, grid.rows, grid.cellWidth, grid.cellHeight, 4, grid.margin);
            InitTileGrid(everyTile.get(), grid.columns, grid.rows, grid.cellWidth, grid.cellHeight, 4, grid.margin);
            std::ostringstream strokes;
            for (int n = 0; n < 14; ++n) {
                const int x1 = ends.X();
                const int y1 = ends.Y();
                const int shape = ends.Uniform(0, 5);
                if (shape == 0) {
                    const int r = ends.Radius();
                    strokes << " circle " << x1 << ',' << y1 << ' ' << r;
                    CrossCircleOverGrid(overGrid.get(), grid, x1, y1, r);
                    for (int i = 1; i < tileCount; ++i)
                        everyTile[i].CrossCircle(x1, y1, r);
                } else {
                    const int x2 = shape == 1 ? x1 : ends.X();
                    const int y2 = shape == 2 ? y1 : ends.Y();
                    strokes << " line " << x1 << ',' << y1 << ' ' << x2 << ',' << y2;
                    CrossLineOverGrid(overGrid.get(), grid, x1, y1, x2, y2);
                    for (int i = 1; i < tileCount; ++i)
                        everyTile[i].CrossLine(x1, y1, x2, y2);
                }
                for (int i = 1; i < tileCount; ++i)
                    ASSERT_TRUE(SameCrossings(overGrid[i], everyTile[i]))
                        << "grid " << grid.columns << 'x' << grid.rows << " cells " << grid.cellWidth << 'x'
                        << grid.cellHeight << " at " << grid.margin << ", tile " << i << " after" << strokes.str();
            }
        }
    }
}

TEST(PictureColors, CountsPerColour)
{
    std::map<int, int> counts;
    for (const auto& row : PICTURE_COLORS) {
        for (const int colour : row)
            ++counts[colour];
    }
    const std::map<int, int> expected{{1, 172}, {2, 55}, {3, 62}, {4, 23}, {5, 28},
                                      {6, 31},  {7, 62}, {8, 32}, {9, 32}, {10, 43}};
    EXPECT_EQ(counts, expected);
}

// The colour of map entry i, which numbers tiles down each column.
int EntryColour(int i)
{
    return PICTURE_COLORS[(i - 1) % ROWS][(i - 1) / ROWS];
}

TEST(PictureColors, SampleEntriesAndTheFrame)
{
    EXPECT_EQ(EntryColour(63), 3);   // column 2, row 8
    EXPECT_EQ(EntryColour(260), 3);  // column 9, row 16
    EXPECT_EQ(EntryColour(283), 9);  // column 10, row 12
    EXPECT_EQ(EntryColour(1), 1);
    EXPECT_EQ(EntryColour(540), 1);
    for (int c = 0; c < COLUMNS; ++c) {
        for (int r = 0; r < ROWS; ++r) {
            const bool frame = r < 2 || r >= ROWS - 2 || c < 2 || c >= COLUMNS - 2;
            if (frame) {
                EXPECT_EQ(PICTURE_COLORS[r][c], 1) << c << "," << r;
            }
        }
    }
}

} // namespace
