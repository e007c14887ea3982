/*
 * Times the two steps a stroke table puts a grid of tiles through: crossing the strokes over the
 * tiles, then cutting the tiles into pieces. Strokes builds a repeatable table and Frame owns the
 * tiles; the benchmarks time crossing alone, cutting alone, and both in sequence. Cutting works
 * from the state that crossing leaves in the tiles, so Cross has to run before Cut.
 */
#include "animation/Stroke.h"
#include "tiles/Tile.h"
#include "view/Grid.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int COLUMNS = 20;
constexpr int ROWS = 27;
constexpr int GRID_TILES = COLUMNS * ROWS;

// For a line, (a, b) and (c, d) are the end points; for a circle only a, b and c are passed on and
// d is not read.
struct StrokeSpec {
    int kind;
    int a, b, c, d;
};

// The title scene's table as its set-up leaves it.
const std::vector<StrokeSpec> TITLE_STROKES = {
    {STROKE_LINE, 77, 600, 452, 350},   {STROKE_LINE, 55, 580, 430, 330},
    {STROKE_LINE, 158, 202, 378, 202},  {STROKE_LINE, 378, 202, 378, 552},
    {STROKE_LINE, 378, 552, 158, 552},  {STROKE_LINE, 158, 552, 158, 202},
    {STROKE_LINE, 92, 92, 289, 92},     {STROKE_LINE, 289, 92, 339, 289},
    {STROKE_LINE, 339, 289, 142, 289},  {STROKE_LINE, 142, 289, 92, 92},
    {STROKE_LINE, 98, 316, 248, 358},   {STROKE_LINE, 248, 358, 135, 463},
    {STROKE_LINE, 135, 463, 98, 316},   {STROKE_CIRCLE, 235, 312, 100, 0},
    {STROKE_CIRCLE, 235, 312, 210, 0},
};

// The title's strokes topped up to a full table with mouse lines between
// snapped cell points, from a fixed sequence.
std::vector<StrokeSpec> Strokes(int count)
{
    std::vector<StrokeSpec> strokes(TITLE_STROKES.begin(), TITLE_STROKES.end());
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat with short periods in a generator of this form.
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    // The title supplies 15 strokes, so a count of 100 adds 85 lines here. Braces evaluate their
    // elements left to right, which fixes the order of the draws: the first is 342300, and 342300
    // % 20 = 0 gives x = 25.
    while (static_cast<int>(strokes.size()) < count) {
        strokes.push_back({STROKE_LINE, 25 + 22 * next(COLUMNS), 25 + 22 * next(ROWS),
                           25 + 22 * next(COLUMNS), 25 + 22 * next(ROWS)});
    }
    strokes.resize(count);
    return strokes;
}

constexpr int BEVEL = 7;
constexpr GridGeometry GRID = {COLUMNS, ROWS, 22, 22, 12};

class Frame {
public:
    Frame() { InitTileGrid(m_tiles.get(), GRID.columns, GRID.rows, GRID.cellWidth, GRID.cellHeight, BEVEL, GRID.margin); }

    // Clears the crossing state and lays every stroke in table order, as the view does.
    void Cross(const std::vector<StrokeSpec>& strokes)
    {
        // Clears what the previous iteration's strokes left, so that each timed pass starts from
        // the same state.
        for (int i = 1; i <= GRID_TILES; ++i) {
            m_tiles[i].m_nCutCount = 0;
            m_tiles[i].m_nSlitCount = 0;
            m_tiles[i].m_bLongCut = 0;
        }
        for (const StrokeSpec& s : strokes) {
            if (s.kind == STROKE_LINE)
                CrossLineOverGrid(m_tiles.get(), GRID, s.a, s.b, s.c, s.d);
            else
                CrossCircleOverGrid(m_tiles.get(), GRID, s.a, s.b, s.c);
        }
    }

    void Cut()
    {
        for (int i = 1; i <= GRID_TILES; ++i)
            m_tiles[i].CutIntoPieces();
    }

    const Tile& operator[](int i) const { return m_tiles[i]; }

private:
    // One slot more than the 540 tiles, because the loops count from 1 to GRID_TILES.
    std::unique_ptr<Tile[]> m_tiles = std::make_unique<Tile[]>(GRID_TILES + 1);
};

void BM_CrossFrame(benchmark::State& state)
{
    const std::vector<StrokeSpec> strokes = Strokes(static_cast<int>(state.range(0)));
    Frame frame;
    for (auto _ : state) {
        frame.Cross(strokes);
        benchmark::DoNotOptimize(frame[GRID_TILES].m_nCutCount);
    }
}
BENCHMARK(BM_CrossFrame)->Arg(15)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CutFrame(benchmark::State& state)
{
    const std::vector<StrokeSpec> strokes = Strokes(static_cast<int>(state.range(0)));
    Frame frame;
    frame.Cross(strokes);
    frame.Cut();
    int split = 0;
    // A second node in a tile's list marks it as split. Counting happens before the timed loop and
    // so stays out of the result.
    for (int i = 1; i <= GRID_TILES; ++i)
        split += frame[i].m_pNext->m_pNext != nullptr;
    state.counters["split_tiles"] = split;
    for (auto _ : state) {
        frame.Cut();
        benchmark::DoNotOptimize(frame[GRID_TILES].m_pNext.get());
    }
}
BENCHMARK(BM_CutFrame)->Arg(15)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CrossAndCutFrame(benchmark::State& state)
{
    const std::vector<StrokeSpec> strokes = Strokes(static_cast<int>(state.range(0)));
    Frame frame;
    for (auto _ : state) {
        frame.Cross(strokes);
        frame.Cut();
        benchmark::DoNotOptimize(frame[GRID_TILES].m_pNext.get());
    }
}
BENCHMARK(BM_CrossAndCutFrame)->Arg(15)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
