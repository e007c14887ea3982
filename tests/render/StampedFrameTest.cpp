#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

// Frames laid down from stamps must match frames drawn call by call. Each
// case plays its frames once drawn plainly and once as the program paints,
// with the stamps it keeps from frame to frame, and compares every frame. Chains met again and again, chains met once, and
// chains that stand still over many colour steps all pass through.

namespace {

using tavelo::test::HeadlessApp;

struct StampCase {
    const char* name;
    std::function<void(HeadlessApp&)> setUp;
    int frames;
    // Every frame steps the colours; every framesPerMove-th one moves the
    // shapes too (0: they stand still).
    int framesPerMove;
};

void PrintTo(const StampCase& c, std::ostream* os)
{
    *os << c.name;
}

using Frame = std::vector<std::uint32_t>;

std::vector<Frame> Play(const StampCase& c, render::RenderMode mode)
{
    HeadlessApp app;
    app.SetAutoPaint(false);
    c.setUp(app);
    CTaveloView& view = *app.View();
    view.m_renderMode = mode;
    std::vector<Frame> frames;
    for (int f = 0; f < c.frames; ++f) {
        if (c.framesPerMove > 0 && f % c.framesPerMove == 0)
            view.OnTimer(1);
        view.OnTimer(2);
        app.PaintNow();
        const CBitmap& canvas = *view.m_pCanvasBitmap;
        frames.emplace_back(canvas.Bits(), canvas.Bits() + size_t(canvas.Width()) * size_t(canvas.Height()));
    }
    return frames;
}

class StampedFrames : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampedFrames, MatchFramesDrawnCallByCall)
{
    const std::vector<Frame> drawn = Play(GetParam(), render::RenderMode::Plain);
    const std::vector<Frame> stamped = Play(GetParam(), render::RenderMode::Fast);
    ASSERT_EQ(drawn.size(), stamped.size());
    for (size_t f = 0; f < drawn.size(); ++f) {
        ASSERT_EQ(drawn[f].size(), stamped[f].size());
        EXPECT_TRUE(drawn[f] == stamped[f]) << "frame " << f;
    }
}

const auto Scene = [](UINT id) { return [id](HeadlessApp& app) { app.Command(id); }; };

// Scene 3's shapes and as many more lines as the table holds.
void FullStrokeTable(HeadlessApp& app)
{
    app.Command(ID_VIEW_SCENE3);
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(range));
    };
    while (app.View()->AddLineStroke(next(470), next(624), next(470), next(624)) >= 0) {
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StampedFrames,
    ::testing::Values(StampCase {"Scene4MovingEveryFrame", Scene(ID_VIEW_SCENE4), 16, 1},
                      StampCase {"Scene6MovingEveryFrame", Scene(ID_VIEW_SCENE6), 16, 1},
                      StampCase {"Scene6MovingEveryTwelfthFrame", Scene(ID_VIEW_SCENE6), 30, 12},
                      StampCase {"Scene7MovingEveryFourthFrame", Scene(ID_VIEW_SCENE7), 24, 4},
                      StampCase {"FullStrokeTableStill", FullStrokeTable, 6, 0}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

}
