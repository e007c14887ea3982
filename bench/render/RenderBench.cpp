#include "render/TileDrawing.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <thread>
#include <vector>

// Whole frames as a paint composes them (recolouring, crossing, cutting,
// drawing, overlays and the copy), into a memory context. The CPU column is
// the composition's CPU time per frame.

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

// The view as a scene command leaves it; nothing paints until the bench does.
class SceneApp {
public:
    explicit SceneApp(UINT command)
    {
        m_app.SetAutoPaint(false);
        if (command != ID_VIEW_TITLE)
            m_app.Command(command);
    }
    CTaveloView& view() { return *m_app.View(); }

private:
    tavelo::test::HeadlessApp m_app;
};

void SceneArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("command");
    for (UINT command : {ID_VIEW_TITLE, ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3, ID_VIEW_SCENE4,
                         ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7})
        b->Arg(command);
}

void MovingSceneArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("command");
    for (UINT command : {ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3, ID_VIEW_SCENE4, ID_VIEW_SCENE5,
                         ID_VIEW_SCENE6, ID_VIEW_SCENE7})
        b->Arg(command);
}

// In the window, other programs run in the 10 ms between two paints and the
// caches have let much of the model go: a paint there costs several times
// what it costs back to back. Writing over more memory than a core's own
// caches hold between two frames (cold:1) shows what reading the model and
// the canvas back from the shared cache costs; the window pays more still.
void LetCachesGoCold()
{
    static std::vector<std::uint8_t> elsewhere(std::size_t(16) << 20);
    for (std::size_t i = 0; i < elsewhere.size(); i += 64)
        ++elsewhere[i];
    benchmark::DoNotOptimize(elsewhere.data());
}

// The timer messages that lead to a frame are timed with it. They take
// under 0.2 us, where pausing the clock around them takes about 1.6 us of
// system calls, part of it counted, and the frame after those calls
// measures some 10 us slower than one composed straight after the last.
// The figures stay a bound from above on composing the frame. Only the cold
// runs pause, so that letting the caches go is left out.
void Tick(benchmark::State& state, CTaveloView& view, std::initializer_list<UINT_PTR> timers, bool cold)
{
    if (cold)
        state.PauseTiming();
    for (UINT_PTR timer : timers)
        view.OnTimer(timer);
    if (cold) {
        LetCachesGoCold();
        state.ResumeTiming();
    }
}

// The same frame over and over, composed in full each time: the memo of the
// last frame is dropped, so that nothing is reused but the drawing's stamps.
void ComposeFrames(benchmark::State& state, CTaveloView& view)
{
    Target target;
    for (auto _ : state) {
        view.m_frameMemo.Forget();
        view.OnDraw(target.dc());
        benchmark::ClobberMemory();
    }
}

// The frame a scene shows first.
void BM_SceneStartingFrame(benchmark::State& state)
{
    SceneApp app(static_cast<UINT>(state.range(0)));
    ComposeFrames(state, app.view());
}
BENCHMARK(BM_SceneStartingFrame)->Apply(SceneArgs);

// A frame after one message of each timer: the shapes have moved (scenes 1
// to 4, 6 and 7) and the colours have stepped on (scenes 5 to 7).
void BM_MovingFrame(benchmark::State& state)
{
    SceneApp app(static_cast<UINT>(state.range(0)));
    CTaveloView& view = app.view();
    Target target;
    for (auto _ : state) {
        Tick(state, view, {1, 2}, false);
        view.OnDraw(target.dc());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MovingFrame)->Apply(MovingSceneArgs);

// A frame of scenes 5 to 7 between two moves: only timer 2 has ticked, so
// the shapes stand still and the colours step on, as in eleven of twelve
// frames of scenes 6 and 7 in the window.
void BM_ColorStepFrame(benchmark::State& state)
{
    SceneApp app(static_cast<UINT>(state.range(0)));
    CTaveloView& view = app.view();
    Target target;
    view.OnDraw(target.dc());
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        Tick(state, view, {2}, cold);
        view.OnDraw(target.dc());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColorStepFrame)
    ->ArgNames({"command", "cold"})
    ->ArgsProduct({{ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7}, {0, 1}});

// The title after scene 6: timer 2 keeps repainting a picture that does not
// change, and the last frame is reused. The window still shows it, so the
// paint copies nothing: the frame is composed for no context.
void BM_UnchangedFrame(benchmark::State& state)
{
    SceneApp app(ID_VIEW_SCENE6);
    CTaveloView& view = app.view();
    view.OnViewTitle();
    view.OnDraw(nullptr);
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        Tick(state, view, {2}, cold);
        view.OnDraw(nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnchangedFrame)->ArgName("cold")->Arg(0)->Arg(1);

// The same paint as the window makes it: 10 ms after the last, the thread
// having slept in between. A core given over to others while it sleeps
// comes back with less of the model in its caches than cold:1 leaves, and
// this is the figure the window's paints show. The sleeps make it slow to
// run: a fixed 300 paints, 3 s.
void BM_UnchangedFrameAfterSleep(benchmark::State& state)
{
    SceneApp app(ID_VIEW_SCENE6);
    CTaveloView& view = app.view();
    view.OnViewTitle();
    view.OnDraw(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        view.OnTimer(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state.ResumeTiming();
        view.OnDraw(nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnchangedFrameAfterSleep)->Iterations(300);

// Scene 3's shapes and 87 more lines, as a user drawing with the mouse
// fills the table: every table entry is in use.
void BM_FullStrokeTable(benchmark::State& state)
{
    SceneApp app(ID_VIEW_SCENE3);
    CTaveloView& view = app.view();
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
        render::DrawBevelFrame(*target.dc(), &view.m_pTiles[0], &view.m_tileStamps);
        for (int i = 1; i <= tiles; ++i)
            render::DrawPieceChain(*target.dc(), view.m_pTiles[i].m_pNext.get(), &view.m_tileStamps);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTitleTiles);

// The drawing alone of the cut tiles of a moving scene-6 frame (those of
// more than one piece or with crossing lines), shape by shape as chains met
// for the first time are: most of a moving frame's drawing.
void BM_DrawCutChains(benchmark::State& state)
{
    SceneApp app(ID_VIEW_SCENE6);
    CTaveloView& view = app.view();
    Target target;
    for (int frame = 0; frame < 5; ++frame) {
        view.OnTimer(1);
        view.OnTimer(2);
        view.OnDraw(target.dc());
    }
    std::vector<const Tile*> chains;
    for (int i = 1; i <= view.m_nColumns * view.m_nRows; ++i) {
        const Tile* first = view.m_pTiles[i].m_pNext.get();
        if (first && (first->m_pNext || first->m_nCutCount > 0 || first->m_nSlitCount > 0))
            chains.push_back(first);
    }
    for (auto _ : state) {
        for (const Tile* first : chains)
            render::DrawPieceChain(*target.dc(), first, nullptr);
        benchmark::ClobberMemory();
    }
    state.counters["chains"] = double(chains.size());
}
BENCHMARK(BM_DrawCutChains);

}

BENCHMARK_MAIN();
