// The drawing calls one by one (regions, fills, outlines, inside tests, the
// marker circles, the overlays' block transfers and the final copy), and
// whole drawings replayed as scripts: a frame as the application drew it and
// the reference corpus's tiles.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiScript.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Canvas {
    CBitmap bitmap;
    CDC dc;

    Canvas(int width, int height)
    {
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
};

void BM_PolygonRegion(benchmark::State& state)
{
    const CPoint heptagon[] = {{25, 12}, {34, 15}, {34, 28}, {30, 34}, {16, 34}, {12, 26}, {14, 14}};
    for (auto _ : state) {
        CRgn rgn;
        rgn.CreatePolygonRgn(heptagon, 7, WINDING);
        benchmark::DoNotOptimize(rgn.PtInRegion(20, 20));
    }
}
BENCHMARK(BM_PolygonRegion);

void BM_FrameRegion(benchmark::State& state)
{
    Canvas canvas(500, 720);
    const CPoint bevel[] = {{0, 0}, {464, 0}, {452, 12}, {12, 12}};
    CRgn rgn;
    rgn.CreatePolygonRgn(bevel, 4, ALTERNATE);
    CBrush black(RGB(0, 0, 0));
    for (auto _ : state)
        canvas.dc.FrameRgn(&rgn, &black, 1, 1);
}
BENCHMARK(BM_FrameRegion);

void BM_Line(benchmark::State& state)
{
    Canvas canvas(500, 720);
    for (auto _ : state) {
        canvas.dc.MoveTo(100, 100);
        canvas.dc.LineTo(122, 113);
    }
}
BENCHMARK(BM_Line);

void BM_MarkerEllipse(benchmark::State& state)
{
    Canvas canvas(500, 720);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    for (auto _ : state)
        canvas.dc.Ellipse(222, 299, 242, 319);
}
BENCHMARK(BM_MarkerEllipse);

void BM_CanvasCopy(benchmark::State& state)
{
    Canvas canvas(500, 720);
    Canvas window(500, 720);
    for (auto _ : state)
        window.dc.BitBlt(0, 0, 500, 720, &canvas.dc, 0, 0, SRCCOPY);
    state.SetBytesProcessed(state.iterations() * 500 * 720 * 4);
}
BENCHMARK(BM_CanvasCopy);

void BM_TitleOverlay(benchmark::State& state)
{
    Canvas canvas(500, 720);
    Canvas mask(451, 700);
    Canvas picture(451, 700);
    for (auto _ : state) {
        canvas.dc.BitBlt(0, 0, 500, 720, &mask.dc, 0, 0, SRCAND);
        canvas.dc.BitBlt(0, 0, 500, 720, &picture.dc, 0, 0, SRCPAINT);
    }
}
BENCHMARK(BM_TitleOverlay);

// One frame as the application draws it, parsed once and replayed: the
// trace of scene 4 after one second, made with
// `tavelo snapshot OUT.png --scene 4 --time 1000 --trace bench/data/scene4.gdi`.
// It starts by restoring the canvas the frame draws over.
void BM_ReplayFrame(benchmark::State& state)
{
    std::string error;
    const std::unique_ptr<GdiScript> script = GdiScript::Load(TAVELO_FRAME_TRACE, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        script->Play(nullptr);
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond);

// The reference corpus's tile scripts, parsed once and replayed.
void BM_ReplayTileScripts(benchmark::State& state)
{
    std::vector<std::unique_ptr<GdiScript>> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(TAVELO_GDI_CORPUS)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".gdi" && path.stem().string().starts_with("tile-")) {
            std::string error;
            if (auto script = GdiScript::Load(path, error))
                scripts.push_back(std::move(script));
        }
    }
    if (scripts.empty()) {
        state.SkipWithError("no tile scripts in the corpus");
        return;
    }
    for (auto _ : state) {
        for (auto& script : scripts)
            script->Play(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(scripts.size()));
}
BENCHMARK(BM_ReplayTileScripts)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
