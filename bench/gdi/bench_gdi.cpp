// The drawing calls as a frame makes them: per-piece regions, fills, outlines
// and inside tests over the 20 x 27 tile grid, the marker circles, the block
// transfers of the overlays and the final copy, and a whole picture replayed
// as a script.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

std::string Point(CPoint p)
{
    return std::to_string(p.x) + ',' + std::to_string(p.y);
}

std::string Quad(const CPoint (&q)[4])
{
    return Point(q[0]) + ' ' + Point(q[1]) + ' ' + Point(q[2]) + ' ' + Point(q[3]);
}

// One whole picture as a script: the sheet's frame (four bevels filled and
// framed), then 540 uncut bevelled 22-px tiles on the 20 x 27 grid, each with
// four bevels filled and outlined and its core filled black.
std::string WholePictureScript()
{
    std::string script = "canvas 464 618 c0c0c0\n";
    const CPoint outer[] = {{0, 0}, {464, 0}, {464, 618}, {0, 618}};
    const CPoint inner[] = {{12, 12}, {452, 12}, {452, 606}, {12, 606}};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const CPoint quad[] = {outer[i], outer[j], inner[j], inner[i]};
        script += "fill alternate " + std::string(i < 2 ? "ea5706" : "af4104") + ' ' + Quad(quad) + '\n';
        script += "frame alternate 000000 " + Quad(quad) + '\n';
    }
    constexpr int kSize = 22;
    constexpr int kBevel = 4;
    for (int r = 0; r < 27; ++r) {
        for (int c = 0; c < 20; ++c) {
            const CPoint o{12 + kSize * c, 12 + kSize * r};
            const CPoint v[] = {o, {o.x + kSize, o.y}, {o.x + kSize, o.y + kSize}, {o.x, o.y + kSize}};
            const CPoint w[] = {{v[0].x + kBevel, v[0].y + kBevel}, {v[1].x - kBevel, v[1].y + kBevel},
                                {v[2].x - kBevel, v[2].y - kBevel}, {v[3].x + kBevel, v[3].y - kBevel}};
            for (int i = 0; i < 4; ++i) {
                const int j = (i + 1) % 4;
                const CPoint quad[] = {v[i], v[j], w[j], w[i]};
                script += "fill winding " + std::string(i < 2 ? "af4104" : "ea5706") + ' ' + Quad(quad) + '\n';
                script += "move " + Point(w[i]) + "\nline " + Point(v[i]) + "\nline " + Point(v[j]) + "\nline " +
                          Point(w[j]) + "\nline " + Point(w[i]) + '\n';
            }
            script += "fill winding 000000 " + Quad(w) + '\n';
        }
    }
    return script;
}

void BM_ReplayWholePicture(benchmark::State& state)
{
    std::string error;
    const std::unique_ptr<GdiScript> script = GdiScript::Parse(WholePictureScript(), {}, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        script->Play(nullptr);
}
BENCHMARK(BM_ReplayWholePicture)->Unit(benchmark::kMicrosecond);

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
