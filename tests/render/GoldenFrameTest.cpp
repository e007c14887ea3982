#include "render/PngFile.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

// Whole frames of the running application against the images kept in
// tests/data/golden. A frame that differs, or has no image yet, is written
// to golden-out/ in the working directory with a difference image beside
// it: check it by eye, then copy it into tests/data/golden.

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    const char* name;
    UINT command;     // 0 stays on the title
    int ticks;        // ticks of timer 1 after the scene starts
    int tickPeriodMs; // the scene's timer 1 period
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

// Where the frames agree, the frame dimmed; where they differ, red.
render::Image Difference(const render::Image& expected, const render::Image& actual)
{
    render::Image diff {actual.width, actual.height, actual.pixels};
    for (size_t i = 0; i < diff.pixels.size(); ++i) {
        bool same = i < expected.pixels.size() && expected.pixels[i] == actual.pixels[i];
        diff.pixels[i] = same ? (actual.pixels[i] >> 2) & 0x3F3F3F : 0xFF0000;
    }
    return diff;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const render::Image& actual)
{
    fs::path golden = fs::path(TAVELO_GOLDEN_DIR) / (name + ".png");
    std::optional<render::Image> expected = render::ReadPng(golden);
    if (expected && *expected == actual)
        return ::testing::AssertionSuccess();

    fs::path out = fs::absolute("golden-out");
    fs::create_directories(out);
    fs::path actualPath = out / (name + ".png");
    render::WritePng(actualPath, actual);
    auto failure = ::testing::AssertionFailure();
    if (!expected)
        return failure << "no golden image " << golden << "; the frame is in " << actualPath;
    fs::path diffPath = out / (name + "-diff.png");
    render::WritePng(diffPath, Difference(*expected, actual));
    return failure << "frame differs from " << golden << "; the frame is in " << actualPath
                   << ", the differences in red in " << diffPath;
}

class GoldenFrame : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFrame, MatchesTheKeptImage)
{
    const GoldenCase& c = GetParam();
    tavelo::test::HeadlessApp app;
    ASSERT_TRUE(app.Started());
    if (c.command != 0)
        app.Command(c.command);
    app.Advance(std::int64_t(c.ticks) * c.tickPeriodMs);
    app.PaintNow();

    CTaveloView* view = app.View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(MatchesGolden(c.name, render::ImageOf(*view->m_pCanvasBitmap)));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoldenFrame,
    ::testing::Values(GoldenCase {"title", 0, 0, 0}, GoldenCase {"scene1", ID_VIEW_SCENE1, 0, 0},
                      GoldenCase {"scene2", ID_VIEW_SCENE2, 0, 0}, GoldenCase {"scene3", ID_VIEW_SCENE3, 0, 0},
                      GoldenCase {"scene4", ID_VIEW_SCENE4, 0, 0}, GoldenCase {"scene5", ID_VIEW_SCENE5, 0, 0},
                      GoldenCase {"scene6", ID_VIEW_SCENE6, 0, 0}, GoldenCase {"scene7", ID_VIEW_SCENE7, 0, 0},
                      GoldenCase {"scene1-tick5", ID_VIEW_SCENE1, 5, 1000},
                      GoldenCase {"scene4-tick30", ID_VIEW_SCENE4, 30, 20},
                      GoldenCase {"scene7-tick20", ID_VIEW_SCENE7, 20, 120}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

}
