#include "platform/gdi/Bitmap.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

// The check mode composes every frame the fast way and plainly and reports
// the first difference. Every scene is run for many frames with random
// strokes drawn by the mouse, timer ticks of both kinds and scene changes,
// and no frame may differ; and a difference made on purpose, in the pixels
// or in the model, is found and named.

namespace {

using tavelo::test::HeadlessApp;

constexpr UINT EveryScene[] = {ID_VIEW_TITLE,  ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3,
                               ID_VIEW_SCENE4, ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7};

// The app in check mode, every difference kept rather than ending the process.
struct CheckedApp {
    CheckedApp()
    {
        app.SetAutoPaint(false);
        View().m_renderMode = render::RenderMode::Checked;
        View().m_frameCheckFailed = [this](const std::string& difference) {
            if (first.empty())
                first = difference;
        };
    }
    CTaveloView& View() { return *app.View(); }

    HeadlessApp app;
    std::string first;
};

class CheckedFrames : public ::testing::TestWithParam<UINT> {};

// Most frames step the colours, many move the shapes, some add a stroke
// (often one of a few that recur, so that chains are met again), a few
// choose the scene again or another scene for a while.
TEST_P(CheckedFrames, MatchPlainDrawingThroughRandomStrokesAndSceneChanges)
{
    CheckedApp checked;
    checked.app.Command(GetParam());
    std::mt19937 random(GetParam());
    const auto below = [&random](int n) { return int(random() % std::uint32_t(n)); };
    for (int frame = 0; frame < TAVELO_CHECKED_FRAMES && checked.first.empty(); ++frame) {
        const int roll = below(100);
        if (roll < 2) {
            checked.app.Command(EveryScene[below(8)]);
        } else if (roll < 4) {
            checked.app.Command(GetParam());
        } else if (roll < 8) {
            const int x = below(4) == 0 ? 100 : below(520) - 20;
            const int y = below(4) == 0 ? 300 : below(680) - 20;
            checked.app.Press(x, y);
            checked.app.Release(x + below(300) - 150, y + below(300) - 150);
        } else if (roll < 40) {
            checked.View().OnTimer(1);
        }
        if (roll % 3 != 0)
            checked.View().OnTimer(2);
        checked.app.PaintNow();
    }
    EXPECT_EQ(checked.first, "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, CheckedFrames, ::testing::ValuesIn(EveryScene));

// A canvas pixel changed behind the view's back is kept by a paint that
// reuses the frame, and the plain frame sets it again.
TEST(FrameCheck, NamesTheFrameTileAndPixelOfADifference)
{
    CheckedApp checked;
    checked.app.Command(ID_VIEW_SCENE4);
    checked.app.PaintNow();
    checked.app.PaintNow();
    ASSERT_EQ(checked.first, "");
    CBitmap& canvas = *checked.View().m_pCanvasBitmap;
    canvas.Bits()[100 * canvas.Width() + 103] ^= 0x00FFFFFFu;
    checked.app.PaintNow();
    const Tile& tile = checked.View().m_pTiles[checked.View().m_nRows * 4 + 4 + 1];
    ASSERT_LE(tile.m_nLeft, 103);
    ASSERT_GT(tile.m_nRight, 103);
    // Frames are counted from the first checked one, which in a build that
    // checks by default is the application's first paint.
    EXPECT_TRUE(checked.first.starts_with("frame ")) << checked.first;
    EXPECT_NE(checked.first.find(": tile " + std::to_string(checked.View().m_nRows * 4 + 4 + 1) +
                                 ", pixel (103, 100): fast"),
              std::string::npos)
        << checked.first;
}

// A field of a piece changed behind the view's back, one that neither the
// reuse of the frame nor the drawing reads, is still found.
TEST(FrameCheck, NamesTheTilePieceAndFieldOfADifference)
{
    CheckedApp checked;
    checked.app.Command(ID_VIEW_SCENE4);
    checked.app.PaintNow();
    Tile* piece = checked.View().m_pTiles[30].m_pNext.get();
    ASSERT_NE(piece, nullptr);
    piece->m_ptSlit[11] = CPoint(7, 9);
    checked.app.PaintNow();
    EXPECT_TRUE(checked.first.starts_with("frame ")) << checked.first;
    EXPECT_NE(checked.first.find(": tile 30, piece 1, field m_ptSlit[11]: fast (7, 9), plain (0, 0)"),
              std::string::npos)
        << checked.first;
}

}
