#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "render/DrawingBox.h"
#include "render/TileDrawing.h"
#include "render/TileStamps.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// A paint that reuses the last frame, in part or whole, must leave the canvas
// and the model exactly as composing the frame anew leaves them. Each case
// runs its steps twice: once as the program paints, once drawn plainly,
// and compares the two.

namespace {

using tavelo::test::HeadlessApp;

// The commands of the title and of every scene.
constexpr UINT EveryScene[] = {ID_VIEW_TITLE,  ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3,
                               ID_VIEW_SCENE4, ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7};

struct ReuseCase {
    const char* name;
    std::vector<std::function<void(HeadlessApp&)>> steps; // each followed by a paint
};

void PrintTo(const ReuseCase& c, std::ostream* os)
{
    *os << c.name;
}

void Tick(HeadlessApp& app, UINT_PTR timer)
{
    app.View()->OnTimer(timer);
}

// The canvas, then every record the composition writes: the tiles with
// their pieces (colours, crossings, vertices) and the scene-1 radius.
std::vector<std::int64_t> Outcome(const CTaveloView& view)
{
    const CBitmap& canvas = *view.m_pCanvasBitmap;
    std::vector<std::int64_t> out(canvas.Bits(), canvas.Bits() + size_t(canvas.Width()) * size_t(canvas.Height()));
    out.push_back(view.m_nRadius);
    for (int i = 0; i <= view.m_nColumns * view.m_nRows; ++i) {
        for (const Tile* t = &view.m_pTiles[i]; t; t = t->m_pNext.get()) {
            out.insert(out.end(), {t->m_nLeft, t->m_nTop, t->m_nRight, t->m_nBottom, t->m_nInset, t->m_nR, t->m_nG,
                                   t->m_nB, t->m_nVertexCount, t->m_nCutCount, t->m_nSlitCount, t->m_bLongCut});
            for (int k = 0; k < 8; ++k)
                out.insert(out.end(), {t->m_ptVertex[k].x, t->m_ptVertex[k].y, t->m_nEdgeWidth[k]});
            for (int k = 0; k < 12; ++k)
                out.insert(out.end(), {t->m_ptCut[k].x, t->m_ptCut[k].y, t->m_ptSlit[k].x, t->m_ptSlit[k].y});
        }
    }
    return out;
}

std::vector<std::int64_t> Play(const ReuseCase& c, render::RenderMode mode)
{
    HeadlessApp app;
    app.SetAutoPaint(false);
    app.View()->m_renderMode = mode;
    for (const auto& step : c.steps) {
        step(app);
        app.PaintNow();
    }
    return Outcome(*app.View());
}

class FrameReuse : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(FrameReuse, EndsAsComposingAnew)
{
    const std::vector<std::int64_t> composed = Play(GetParam(), render::RenderMode::Plain);
    const std::vector<std::int64_t> reused = Play(GetParam(), render::RenderMode::Fast);
    ASSERT_EQ(composed.size(), reused.size());
    EXPECT_TRUE(composed == reused);
}

// The partial redraw composes the sheet's box afresh rather than from the
// canvas: that holds only while composing sets every pixel there, whatever
// the canvas held before. Two canvases that differ everywhere must end alike
// there, frame after frame of every scene.
TEST(FrameComposition, SetsEveryPixelOfTheSheetsBox)
{
    for (UINT command : EveryScene) {
        SCOPED_TRACE(command);
        HeadlessApp app;
        app.SetAutoPaint(false);
        app.Command(command);
        CTaveloView& view = *app.View();
        CBitmap& canvas = *view.m_pCanvasBitmap;
        const Tile& sheet = view.m_pTiles[0];
        for (int frame = 0; frame < 12; ++frame) {
            std::vector<std::uint32_t> composed[2];
            for (int pass = 0; pass < 2; ++pass) {
                std::fill_n(canvas.Bits(), size_t(canvas.Width()) * size_t(canvas.Height()),
                            pass == 0 ? 0x00FF00FFu : 0x0000FF00u);
                view.m_frameMemo.Forget();
                app.PaintNow();
                for (int y = std::max(sheet.m_nTop, 0); y < std::min(sheet.m_nBottom, canvas.Height()); ++y) {
                    const std::uint32_t* row = canvas.Bits() + size_t(y) * size_t(canvas.Width());
                    composed[pass].insert(composed[pass].end(), row + std::max(sheet.m_nLeft, 0),
                                          row + std::min(sheet.m_nRight, canvas.Width()));
                }
            }
            ASSERT_FALSE(composed[0].empty());
            ASSERT_TRUE(composed[0] == composed[1]) << "frame " << frame;
            Tick(app, 1);
            Tick(app, 2);
        }
    }
}

// The partial redraw draws a changed tile that has tiles to its right and
// below it alone, straight on the canvas, and keeps its right and bottom
// edges as they were: that holds only while every tile's pieces set each
// pixel of the tile but those edges, whatever lay beneath, and nothing past
// the edges.
TEST(FrameComposition, EachTileSetsItsOwnPixelsAndNothingPastItsEdges)
{
    constexpr int Around = 4;
    // Each ground under plain drawing and under stamps.
    render::TileStamps stamps;
    const std::pair<std::uint32_t, render::TileStamps*> Drawings[] = {
        {0x00FF00FFu, nullptr}, {0x0000FF00u, nullptr}, {0x00FF00FFu, &stamps}, {0x0000FF00u, &stamps}};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 500, 720));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&bitmap);
    for (UINT command : EveryScene) {
        SCOPED_TRACE(command);
        HeadlessApp app;
        app.SetAutoPaint(false);
        app.Command(command);
        CTaveloView& view = *app.View();
        for (int frame = 0; frame < 8; ++frame) {
            app.PaintNow();
            for (int i = 1; i <= view.m_nColumns * view.m_nRows; ++i) {
                const Tile& tile = view.m_pTiles[i];
                const int left = std::max(tile.m_nLeft - Around, 0);
                const int top = std::max(tile.m_nTop - Around, 0);
                const int right = std::min(tile.m_nRight + 1 + Around, bitmap.Width());
                const int bottom = std::min(tile.m_nBottom + 1 + Around, bitmap.Height());
                for (auto [beneath, drawing] : Drawings) {
                    for (int y = top; y < bottom; ++y)
                        std::fill(bitmap.Bits() + y * bitmap.Width() + left, bitmap.Bits() + y * bitmap.Width() + right,
                                  beneath);
                    render::DrawPieceChain(dc, tile.m_pNext.get(), drawing);
                    for (int y = top; y < bottom; ++y) {
                        for (int x = left; x < right; ++x) {
                            const bool own = x >= tile.m_nLeft && x < tile.m_nRight && y >= tile.m_nTop &&
                                             y < tile.m_nBottom;
                            const bool past = x > tile.m_nRight || y > tile.m_nBottom || x < tile.m_nLeft ||
                                              y < tile.m_nTop;
                            const bool set = bitmap.Bits()[y * bitmap.Width() + x] != beneath;
                            if ((own && !set) || (past && set))
                                FAIL() << "frame " << frame << ", tile " << i << ", pixel " << x << "," << y;
                        }
                    }
                }
            }
            Tick(app, 1);
        }
    }
}

const auto Command = [](UINT id) { return [id](HeadlessApp& app) { app.Command(id); }; };
const auto Motion = [](HeadlessApp& app) { Tick(app, 1); };
const auto Colour = [](HeadlessApp& app) { Tick(app, 2); };
const auto Nothing = [](HeadlessApp&) {};

// Two lines added over scene 4, one across the grid's right edge and one
// across its bottom edge, then moved a few pixels at a time: the tiles of
// the last column and row change while the rest stand still.
std::vector<std::function<void(HeadlessApp&)>> LinesMovingOverTheGridsEdges()
{
    auto lines = std::make_shared<std::array<int, 2>>();
    std::vector<std::function<void(HeadlessApp&)>> steps {
        [](HeadlessApp& app) { app.Command(ID_VIEW_SCENE4); },
        [lines](HeadlessApp& app) {
            (*lines)[0] = app.View()->AddLineStroke(400, 90, 490, 150);
            (*lines)[1] = app.View()->AddLineStroke(90, 570, 150, 660);
        },
    };
    for (int shift = 3; shift <= 15; shift += 3) {
        steps.push_back([lines, shift](HeadlessApp& app) {
            app.View()->SetLineStroke((*lines)[0], 400, 90 + shift, 490, 150 + 2 * shift);
            app.View()->SetLineStroke((*lines)[1], 90 + shift, 570, 150 + 2 * shift, 660);
        });
    }
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameReuse,
    ::testing::Values(
        ReuseCase {"TitleAfterScene6", {Command(ID_VIEW_SCENE6), Colour, Command(ID_VIEW_TITLE), Colour, Colour, Nothing}},
        ReuseCase {"Scene6ColoursThenMotion", {Command(ID_VIEW_SCENE6), Colour, Colour, Colour, Motion, Colour, Colour}},
        ReuseCase {"Scene1RadiusChangedBetweenPaints",
                   {Command(ID_VIEW_SCENE1), Nothing, [](HeadlessApp& app) { app.View()->m_nRadius = 3; }}},
        ReuseCase {"CrossingChangedBetweenPaints",
                   {Command(ID_VIEW_SCENE4), Nothing, [](HeadlessApp& app) { app.View()->m_pTiles[200].m_nCutCount = 0; }}},
        ReuseCase {"CutPointChangedBetweenPaints",
                   {Command(ID_VIEW_SCENE4), Nothing,
                    [](HeadlessApp& app) {
                        CTaveloView& view = *app.View();
                        for (int i = 1; i <= view.m_nColumns * view.m_nRows; ++i) {
                            if (view.m_pTiles[i].m_nCutCount > 0) {
                                view.m_pTiles[i].m_ptCut[1].y += 1;
                                return;
                            }
                        }
                        FAIL() << "scene 4 cuts no tile";
                    }}},
        ReuseCase {"PieceChangedBetweenPaints",
                   {Command(ID_VIEW_SCENE3), Nothing,
                    [](HeadlessApp& app) { app.View()->m_pTiles[300].m_pNext->m_nEdgeWidth[0] = 9; }}},
        ReuseCase {"StrokeAddedBetweenPaints",
                   {Command(ID_VIEW_SCENE2), Nothing, [](HeadlessApp& app) { app.View()->AddLineStroke(30, 40, 400, 500); }}},
        // Strokes that move over still colours: only the tiles they cut
        // anew are drawn again.
        ReuseCase {"Scene1Moving", {Command(ID_VIEW_SCENE1), Nothing, Motion, Motion, Motion, Motion}},
        ReuseCase {"Scene2Moving", {Command(ID_VIEW_SCENE2), Nothing, Motion, Motion, Motion, Motion}},
        ReuseCase {"Scene3Moving", {Command(ID_VIEW_SCENE3), Nothing, Motion, Motion, Motion, Motion}},
        ReuseCase {"Scene4Moving",
                   {Command(ID_VIEW_SCENE4), Nothing, Motion, Motion, Motion, Motion, Motion, Motion, Motion, Motion}},
        ReuseCase {"LinesMovingOverTheGridsEdges", LinesMovingOverTheGridsEdges()},
        ReuseCase {"Scene4StrokeAddedThenMoving",
                   {Command(ID_VIEW_SCENE4), Nothing, [](HeadlessApp& app) { app.View()->AddLineStroke(3, 5, 480, 700); },
                    Motion, Motion}},
        // The drawing boxes a partial redraw keeps for the next frame are
        // not trusted once a frame was composed in full.
        ReuseCase {"Scene4KeptBoxesOutlivedByAFullFrame",
                   {Command(ID_VIEW_SCENE4), Nothing, Motion,
                    [](HeadlessApp& app) {
                        CTaveloView& view = *app.View();
                        std::fill(view.m_chainBoxes.begin(), view.m_chainBoxes.end(), render::Box {});
                        view.m_frameMemo.Forget();
                        Tick(app, 1);
                    },
                    Motion, Motion}},
        // Colours that step over still pieces: the tiles' tones are laid
        // down in the new colours, and tiles that part from the colour they
        // shared are grouped anew.
        ReuseCase {"Scene5Colours", {Command(ID_VIEW_SCENE5), Colour, Colour, Colour, Colour, Colour, Colour}},
        ReuseCase {"Scene7ColoursThenMotion",
                   {Command(ID_VIEW_SCENE7), Colour, Colour, Colour, Motion, Colour, Colour, Colour}},
        ReuseCase {"Scene5TileTakesAnotherColour",
                   {Command(ID_VIEW_SCENE5), Colour, Colour,
                    [](HeadlessApp& app) {
                        CTaveloView& view = *app.View();
                        view.m_pColorMap[150] = view.m_pColorMap[150] % 10 + 1;
                    },
                    Colour, Colour}},
        ReuseCase {"StillScenesRepainted", {Command(ID_VIEW_SCENE5), Nothing, Nothing, Command(ID_VIEW_SCENE3), Nothing}}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

}
