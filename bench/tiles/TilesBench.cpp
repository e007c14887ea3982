#include "animation/Stroke.h"
#include "tiles/Tile.h"
#include "view/Grid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int COLUMNS = 20;
constexpr int ROWS = 27;
constexpr int GRID_TILES = COLUMNS * ROWS;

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
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    while (static_cast<int>(strokes.size()) < count) {
        strokes.push_back({STROKE_LINE, 25 + 22 * next(COLUMNS), 25 + 22 * next(ROWS),
                           25 + 22 * next(COLUMNS), 25 + 22 * next(ROWS)});
    }
    strokes.resize(count);
    return strokes;
}

constexpr int CELL_WIDTH = 22;
constexpr int CELL_HEIGHT = 22;
constexpr int BEVEL = 7;
constexpr int MARGIN = 12;

class Frame {
public:
    Frame() { InitTileGrid(m_tiles.get(), COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT, BEVEL, MARGIN); }

    // Clears the crossing state and lays every stroke in table order.
    void Cross(const std::vector<StrokeSpec>& strokes)
    {
        for (int i = 1; i <= GRID_TILES; ++i) {
            m_tiles[i].m_nCutCount = 0;
            m_tiles[i].m_nSlitCount = 0;
            m_tiles[i].m_bLongCut = 0;
        }
        for (const StrokeSpec& s : strokes) {
            if (s.kind == STROKE_LINE)
                ApplyLine(s.a, s.b, s.c, s.d);
            else
                ApplyCircle(s.a, s.b, s.c);
        }
    }

    // One stroke over the tiles whose cells meet its bounding box, column by
    // column as the view applies it: a stroke records nothing on the others.
    void ApplyLine(int x1, int y1, int x2, int y2)
    {
        const Range columns = Cells(std::min(x1, x2), std::max(x1, x2), CELL_WIDTH, COLUMNS);
        const Range rows = Cells(std::min(y1, y2), std::max(y1, y2), CELL_HEIGHT, ROWS);
        for (int c = columns.first; c <= columns.last; ++c) {
            for (int r = rows.first; r <= rows.last; ++r)
                m_tiles[c * ROWS + r + 1].CrossLine(x1, y1, x2, y2);
        }
    }

    void ApplyCircle(int cx, int cy, int r)
    {
        if (r <= 0)
            return;
        const std::int64_t radius = r;
        const Range columns = Cells(cx - radius, cx + radius, CELL_WIDTH, COLUMNS);
        const Range rows = Cells(cy - radius, cy + radius, CELL_HEIGHT, ROWS);
        for (int c = columns.first; c <= columns.last; ++c) {
            for (int row = rows.first; row <= rows.last; ++row)
                m_tiles[c * ROWS + row + 1].CrossCircle(cx, cy, r);
        }
    }

    void Cut()
    {
        for (int i = 1; i <= GRID_TILES; ++i)
            m_tiles[i].CutIntoPieces();
    }

    const Tile& operator[](int i) const { return m_tiles[i]; }

private:
    struct Range {
        int first;
        int last;
    };

    // The view's cell range: cells [MARGIN + size * k, MARGIN + size * (k + 1)]
    // that meet [lo, hi], edges included; empty (first > last) when none does.
    static Range Cells(std::int64_t lo, std::int64_t hi, int size, int count)
    {
        const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
        const std::int64_t first = std::max<std::int64_t>(0, floorDiv(lo - MARGIN, size) - 1);
        const std::int64_t last = std::min<std::int64_t>(count - 1, floorDiv(hi - MARGIN, size));
        if (first > last)
            return {0, -1};
        return {static_cast<int>(first), static_cast<int>(last)};
    }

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
