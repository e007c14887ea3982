#include "render/TileDrawing.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// Whole frames as a paint composes them (recolouring, crossing, cutting,
// drawing, overlays and the copy), into a memory context.

namespace {

class Target {
public:
    Target()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, 500, 720);
        m_dc.SelectObject(&m_bitmap);
    }
    CDC* dc() { return &m_dc; }

private:
    CBitmap m_bitmap;
    CDC m_dc;
};

void ComposeFrames(benchmark::State& state, CTaveloView& view)
{
    Target target;
    for (auto _ : state) {
        view.OnDraw(target.dc());
        benchmark::ClobberMemory();
    }
}

void BM_SceneStartingFrame(benchmark::State& state)
{
    tavelo::test::HeadlessApp app;
    auto command = static_cast<UINT>(state.range(0));
    if (command != ID_VIEW_TITLE)
        app.Command(command);
    ComposeFrames(state, *app.View());
}
BENCHMARK(BM_SceneStartingFrame)
    ->ArgName("command")
    ->Arg(ID_VIEW_TITLE)
    ->Arg(ID_VIEW_SCENE1)
    ->Arg(ID_VIEW_SCENE2)
    ->Arg(ID_VIEW_SCENE3)
    ->Arg(ID_VIEW_SCENE4)
    ->Arg(ID_VIEW_SCENE5)
    ->Arg(ID_VIEW_SCENE6)
    ->Arg(ID_VIEW_SCENE7);

// Scene 3's shapes and 87 more lines, as a user drawing with the mouse
// fills the table: every table entry is in use.
void BM_FullStrokeTable(benchmark::State& state)
{
    tavelo::test::HeadlessApp app;
    app.Command(ID_VIEW_SCENE3);
    CTaveloView& view = *app.View();
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(range));
    };
    while (view.AddLineStroke(next(470), next(624), next(470), next(624)) >= 0) {
    }
    ComposeFrames(state, view);
}
BENCHMARK(BM_FullStrokeTable);

// The drawing alone: the title's tiles, already cut, drawn piece by piece.
void BM_DrawTitleTiles(benchmark::State& state)
{
    tavelo::test::HeadlessApp app;
    CTaveloView& view = *app.View();
    Target target;
    int tiles = view.m_nColumns * view.m_nRows;
    for (auto _ : state) {
        render::DrawBevelFrame(*target.dc(), &view.m_pTiles[0]);
        for (int i = 1; i <= tiles; ++i)
            render::DrawPieceChain(*target.dc(), view.m_pTiles[i].m_pNext.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTitleTiles);

}

BENCHMARK_MAIN();
