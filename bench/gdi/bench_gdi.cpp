// The drawing calls as a frame makes them: per-piece regions, fills, outlines
// and inside tests over the 20 x 27 tile grid, the marker circles, and the
// block transfers of the overlays and the final copy.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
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

// One bevelled square piece: piece region and inside tests, four bevels
// filled and outlined, the core filled black.
void DrawPiece(CDC& dc, CPoint origin, int size, int bevel)
{
    CBrush face(RGB(234, 87, 6));
    CBrush shade(RGB(175, 65, 4));
    CBrush black(RGB(0, 0, 0));
    const CPoint v[] = {origin, {origin.x + size, origin.y}, {origin.x + size, origin.y + size}, {origin.x, origin.y + size}};
    const CPoint w[] = {{v[0].x + bevel, v[0].y + bevel}, {v[1].x - bevel, v[1].y + bevel},
                        {v[2].x - bevel, v[2].y - bevel}, {v[3].x + bevel, v[3].y - bevel}};
    CRgn piece;
    piece.CreatePolygonRgn(v, 4, WINDING);
    for (const CPoint& p : w)
        benchmark::DoNotOptimize(piece.PtInRegion(p));
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const CPoint quad[] = {v[i], v[j], w[j], w[i]};
        CRgn bevelRgn;
        bevelRgn.CreatePolygonRgn(quad, 4, WINDING);
        dc.FillRgn(&bevelRgn, i == 0 || i == 1 ? &shade : &face);
        dc.MoveTo(w[i]);
        dc.LineTo(v[i]);
        dc.LineTo(v[j]);
        dc.LineTo(w[j]);
        dc.LineTo(w[i]);
    }
    CRgn core;
    core.CreatePolygonRgn(w, 4, WINDING);
    dc.FillRgn(&core, &black);
}

void BM_TileGrid(benchmark::State& state)
{
    Canvas canvas(500, 720);
    for (auto _ : state) {
        for (int c = 0; c < 20; ++c) {
            for (int r = 0; r < 27; ++r)
                DrawPiece(canvas.dc, {12 + c * 22, 12 + r * 22}, 22, 4);
        }
    }
    state.SetItemsProcessed(state.iterations() * 540);
}
BENCHMARK(BM_TileGrid)->Unit(benchmark::kMillisecond);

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
