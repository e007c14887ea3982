/*
 * Each test makes its own scratch folder, runs the program there with file names relative to it,
 * checks the exit status and then reads the written files back. Pictures are compared pixel by
 * pixel or byte by byte, and states as parsed JSON values. Since a test shares nothing with the
 * others but the kept images, which it only reads, the tests can run in any order.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Ppm.h"
#include "render/PngFile.h"
#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// tavelo snapshot through the built program: the frame against the kept
// golden images, the state against worked examples, and the trace replayed
// by gdiplay.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tavelo::test::ProcessResult;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;

// The scratch folder is the program's working directory, so a plain name such as frame.png in the
// arguments is found afterwards as folder / "frame.png".
ProcessResult Tavelo(const std::vector<std::string>& args, const ScratchFolder& folder)
{
    return RunProgram(TAVELO_PROGRAM, args, folder.Path());
}

json ReadJson(const fs::path& path)
{
    // An empty or malformed file makes parse throw, which fails the calling test.
    std::ifstream in(path);
    return json::parse(in);
}

// The first list is taken by value and grown, so a list that a test uses for several runs stays as
// it was.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The name of a kept image, without folder or extension, and options whose frame must equal it.
// Different options may lead to the same image: scene 4 has a timer of 20, so --ticks 30 and
// --time 600 reach the same moment.
struct GoldenCase {
    const char* golden;
    std::vector<std::string> args;
};

// gtest finds this function by the type of its argument and prints the case with it. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.golden; }

class SnapshotGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SnapshotGolden, EqualsTheKeptImage)
{
    const GoldenCase& c = GetParam();
    ScratchFolder folder;
    const ProcessResult run = Tavelo(Concat({"snapshot", "frame.png"}, c.args), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    // A snapshot that succeeds prints nothing on either stream.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    const std::optional<render::Image> golden = render::ReadPng(fs::path(TAVELO_GOLDEN_DIR) / (std::string(c.golden) + ".png"));
    ASSERT_TRUE(golden) << "no golden image " << c.golden;
    const std::optional<render::Image> frame = render::ReadPng(folder / "frame.png");
    ASSERT_TRUE(frame);
    // The whole canvas at scale 1. The size is checked apart from the pixels, so that a failure
    // tells which of the two is wrong.
    EXPECT_EQ(frame->width, 500);
    EXPECT_EQ(frame->height, 720);
    EXPECT_TRUE(*frame == *golden);
}

// The kept images follow each scene from its command; their ticks ran on
// the clock, which in scene 7 also runs the colour timer.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SnapshotGolden,
    ::testing::Values(GoldenCase {"title", {}}, GoldenCase {"title", {"--scene", "10"}},
                      GoldenCase {"scene1", {"--scene", "1"}}, GoldenCase {"scene2", {"--scene", "2"}},
                      GoldenCase {"scene3", {"--scene", "3"}}, GoldenCase {"scene4", {"--scene", "4"}},
                      GoldenCase {"scene5", {"--scene", "5"}}, GoldenCase {"scene6", {"--scene", "6"}},
                      GoldenCase {"scene7", {"--scene", "7"}},
                      GoldenCase {"scene1-tick5", {"--scene", "1", "--ticks", "5"}},
                      GoldenCase {"scene1-tick5", {"--scene=1", "--time=5000"}},
                      GoldenCase {"scene4-tick30", {"--scene", "4", "--ticks", "30"}},
                      GoldenCase {"scene4-tick30", {"--time", "600", "--scene", "4"}},
                      GoldenCase {"scene7-tick20", {"--scene", "7", "--time", "2400"}}),
    [](const auto& info) {
        // A test name may hold only letters, digits and underscores, so the dashes go. The index
        // keeps cases with the same image apart: scene1-tick5 gives scene1tick5_9 and
        // scene1tick5_10.
        std::string name = info.param.golden;
        std::erase(name, '-');
        return name + "_" + std::to_string(info.index);
    });

TEST(Snapshot, PpmHoldsTheSamePixelsAsPng)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"snapshot", "frame.png", "--scene", "6", "--ticks", "9"}, folder).status, 0);
    // The extension in capitals must still choose the PPM format, or ReadPpm below fails.
    ASSERT_EQ(Tavelo({"snapshot", "frame.PPM", "--scene", "6", "--ticks", "9"}, folder).status, 0);
    CBitmap ppm;
    ASSERT_TRUE(ReadPpm(folder / "frame.PPM", ppm));
    const std::optional<render::Image> png = render::ReadPng(folder / "frame.png");
    ASSERT_TRUE(png);
    EXPECT_TRUE(render::ImageOf(ppm) == *png);
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drawn plainly or through the fast paths, every scene gives the same file:
// its first frame, the frame after ticks (a moving frame after the
// command's), and the last of many frames painted as the clock runs.
TEST(Snapshot, PlainDrawingGivesTheSameFileForEveryScene)
{
    ScratchFolder folder;
    for (const char* scene : {"10", "1", "2", "3", "4", "5", "6", "7"}) {
        for (std::vector<std::string> steps : std::vector<std::vector<std::string>> {
                 {}, {"--ticks", "3", "--color-ticks", "7"}, {"--ticks", "41"}, {"--time", "2500"}}) {
            SCOPED_TRACE(::testing::PrintToString(steps) + " of scene " + scene);
            const std::vector<std::string> args = Concat({"--scene", scene}, steps);
            // The same two files are written again for each of the 32 pairs of scene and steps. A
            // failed run has to end the test here, or files left from an earlier round would be
            // compared.
            ASSERT_EQ(Tavelo(Concat({"snapshot", "fast.ppm"}, args), folder).status, 0);
            ASSERT_EQ(Tavelo(Concat({"snapshot", "plain.ppm", "--plain"}, args), folder).status, 0);
            const std::string fast = FileBytes(folder / "fast.ppm");
            // A file that cannot be opened reads as an empty string, and two of those would
            // compare equal.
            ASSERT_FALSE(fast.empty());
            EXPECT_TRUE(fast == FileBytes(folder / "plain.ppm"));
        }
    }
}

// Options, the picture's name and the size it must have. The sheet is 464 by 618 and the canvas
// 500 by 720, each multiplied by the scale: --sheet with --scale 2 gives 928 by 1236. The scale is
// 1 when no option sets it.
struct FramingCase {
    std::vector<std::string> options;
    std::string picture;
    int width;
    int height;
    int scale;
};

void PrintTo(const FramingCase& c, std::ostream* os)
{
    for (const std::string& option : c.options)
        *os << option << ' ';
    *os << c.picture;
}

class SnapshotFraming : public ::testing::TestWithParam<FramingCase> {};

// Every pixel of the sheet, or of the whole canvas, becomes a block of the
// scale's side that holds exactly that pixel.
TEST_P(SnapshotFraming, EachPixelBecomesABlockOfItsColour)
{
    const FramingCase& c = GetParam();
    ScratchFolder folder;
    // Both runs are given the same moment, with ticks on each of the two timers, so that the
    // framing options alone can make the pictures differ.
    const std::vector<std::string> moment {"--scene", "5", "--ticks", "7", "--color-ticks", "33"};
    ASSERT_EQ(Tavelo(Concat({"snapshot", "whole.png"}, moment), folder).status, 0);
    const ProcessResult run = Tavelo(Concat(Concat({"snapshot", c.picture}, moment), c.options), folder);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::optional<render::Image> whole = render::ReadPng(folder / "whole.png");
    // This runs for a .ppm name as well, but there the result is replaced below before anything
    // looks at it.
    std::optional<render::Image> framed = render::ReadPng(folder / c.picture);
    if (c.picture.ends_with(".ppm")) {
        CBitmap ppm;
        ASSERT_TRUE(ReadPpm(folder / c.picture, ppm));
        framed = render::ImageOf(ppm);
    }
    ASSERT_TRUE(whole && framed);
    ASSERT_EQ(framed->width, c.width);
    ASSERT_EQ(framed->height, c.height);
    // Wrong pixels are counted and checked once, since the picture at scale 8 has more than 18
    // million of them.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Dividing by the scale leads back from a block to its pixel: at scale 2, columns 4
            // and 5 of row 7 both come from column 2 of row 3, which is index 3 * 500 + 2 = 1502.
            // The sheet starts at the canvas's top-left corner, so the same sum serves for both,
            // and the row length stays the canvas's 500.
            const std::uint32_t source = whole->pixels[std::size_t(y / c.scale) * 500 + std::size_t(x / c.scale)];
            wrong += framed->pixels[std::size_t(y) * std::size_t(c.width) + std::size_t(x)] != source;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SheetAndScale, SnapshotFraming,
    ::testing::Values(FramingCase {{"--sheet"}, "sheet.png", 464, 618, 1},
                      FramingCase {{"--sheet", "--scale", "2"}, "sheet2.png", 928, 1236, 2},
                      FramingCase {{"--scale=3"}, "whole3.png", 1500, 2160, 3},
                      FramingCase {{"--scale", "8", "--sheet"}, "sheet8.ppm", 3712, 4944, 8}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SnapshotState, SceneFourBouncesOffTheRightLimitOnTick23)
{
    // Timer 1 has a period of 20, so 460 on the clock is 23 ticks, and both runs must give the
    // same state.
    for (const std::vector<std::string>& run : {std::vector<std::string> {"--ticks", "23"}, {"--time", "460"}}) {
        ScratchFolder folder;
        ASSERT_EQ(Tavelo(Concat({"snapshot", "f.png", "--scene", "4", "--state", "s.json"}, run), folder).status, 0);
        const json state = ReadJson(folder / "s.json");
        EXPECT_EQ(state["scene"], 4);
        EXPECT_EQ(state["rect1"], json({227, 248}));
        // The horizontal speed is already negative in the state written after this tick.
        EXPECT_EQ(state["velocity"][0], json({-3, 2}));
        EXPECT_EQ(state["timers"], json({{"1", 20}}));
        EXPECT_EQ(state["strokes"].size(), 15u);
    }
}

TEST(SnapshotState, SceneSevenFirstTick)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"snapshot", "f.png", "--scene", "7", "--ticks", "1", "--state", "s.json"}, folder).status, 0);
    const json state = ReadJson(folder / "s.json");
    // The sizes must agree with the strokes checked below: the top side runs from x 153 to 383,
    // which is the width of 230, and the circle's r is the radius of 106.
    EXPECT_EQ(state["rect1Width"], 230);
    EXPECT_EQ(state["rect1Height"], 342);
    EXPECT_EQ(state["skew"], 58);
    EXPECT_EQ(state["radius"], 106);
    EXPECT_EQ(state["vertex1"], json({103, 478}));
    EXPECT_EQ(state["vertex2"], json({97, 305}));
    EXPECT_EQ(state["vertex3"], json({249, 386}));
    EXPECT_EQ(state["step"], 0);
    // The --ticks option moves timer 1 alone, so the colour step stays 0 although the colour timer
    // is set. One period of 120 on the clock would have room for 12 colour ticks of 10.
    EXPECT_EQ(state["colorStep"], 0);
    EXPECT_EQ(state["timers"], json({{"1", 120}, {"2", 10}}));
    // Rectangle 1's sides, top first, hold the new size about its centre.
    EXPECT_EQ(state["strokes"][2], json({{"index", 2}, {"kind", "line"}, {"x1", 153}, {"y1", 206}, {"x2", 383}, {"y2", 206}}));
    EXPECT_EQ(state["strokes"][13], json({{"index", 13}, {"kind", "circle"}, {"cx", 235}, {"cy", 312}, {"r", 106}}));
}

TEST(SnapshotState, ColourTicksCountOnTheColourTimer)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"snapshot", "f.png", "--scene", "5", "--color-ticks", "27", "--state", "s.json"}, folder).status, 0);
    const json state = ReadJson(folder / "s.json");
    // The 27 ticks go to the colour timer, number 2, without any --ticks for timer 1.
    EXPECT_EQ(state["colorStep"], 27);
    EXPECT_EQ(state["timers"], json({{"1", 10000}, {"2", 10}}));
    // Scene 5 has no strokes of its own, and the state says so with an empty array, which is not
    // equal to null.
    EXPECT_EQ(state["strokes"], json::array());
}

TEST(SnapshotState, ClicksAddSnappedStrokesInOrder)
{
    ScratchFolder folder;
    // The expected points lie 22 apart at 25, 47, 69 and so on, and each coordinate goes to the
    // nearest, a tie to the lower one. So 36, halfway between 25 and 47, gives 25, while 37 gives
    // 47. In the first click 100 becomes 91, 300, again a tie, becomes 289, and 500 becomes 509.
    ASSERT_EQ(Tavelo({"snapshot", "f.png", "--click", "100,100:300,500", "--click", "37,36:36,37", "--state", "s.json"},
                     folder).status, 0);
    const json state = ReadJson(folder / "s.json");
    const json& strokes = state["strokes"];
    ASSERT_EQ(strokes.size(), 17u); // the title's 15, then the two clicks
    // A stroke runs from the point of release to the point of the press, so x1 and y1 come from
    // the second half of the --click value.
    EXPECT_EQ(strokes[15], json({{"index", 15}, {"kind", "line"}, {"x1", 289}, {"y1", 509}, {"x2", 91}, {"y2", 91}}));
    EXPECT_EQ(strokes[16], json({{"index", 16}, {"kind", "line"}, {"x1", 25}, {"y1", 47}, {"x2", 47}, {"y2", 25}}));
    // These two hold the last click only. The first one remains just as a stroke.
    EXPECT_EQ(state["down"], json({47, 25}));
    EXPECT_EQ(state["up"], json({25, 47}));
}

TEST(SnapshotState, ClickStrokeCutsTheTilesItCrosses)
{
    // Scene 5 has no strokes of its own, so the clicked line is the only cut.
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"snapshot", "f.png", "--scene", "5", "--click", "100,100:300,500", "--state", "s.json"}, folder).status, 0);
    const json state = ReadJson(folder / "s.json");
    EXPECT_EQ(state["down"], json({91, 91}));
    EXPECT_EQ(state["up"], json({289, 509}));
    int cutTiles = 0;
    // A tile counts once however many cuts and slits it has, so the bound below is on tiles and
    // not on crossings.
    for (const json& tile : state["tiles"])
        cutTiles += tile["cutCount"].get<int>() + tile["slitCount"].get<int>() > 0 ? 1 : 0;
    EXPECT_GT(cutTiles, 15);
}

TEST(SnapshotState, PaintingOfSceneOneSetsTheMarkRadius)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"snapshot", "f.png", "--scene", "1", "--state", "s.json"}, folder).status, 0);
    EXPECT_EQ(ReadJson(folder / "s.json")["radius"], 10);
}

TEST(SnapshotState, TilesHoldTheirCrossingsAndPiecesAsStored)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"snapshot", "f.png", "--scene", "6", "--state", "s.json"}, folder).status, 0);
    const json state = ReadJson(folder / "s.json");
    const json& tiles = state["tiles"];
    ASSERT_EQ(tiles.size(), 540u);
    int cutPieces = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const json& tile = tiles[i];
        // Tiles are numbered from 1, while the array counts from 0.
        ASSERT_EQ(tile["index"], i + 1);
        // The counts may go beyond what a tile stores. A cutCount of 8 would come with six cuts,
        // and slits follow the same rule.
        EXPECT_EQ(tile["cuts"].size(), std::min(tile["cutCount"].get<std::size_t>(), std::size_t(6)));
        EXPECT_EQ(tile["slits"].size(), std::min(tile["slitCount"].get<std::size_t>(), std::size_t(6)));
        EXPECT_EQ(tile["color"].size(), 3u);
        // A tile has one piece or two. These checks end the test, since the rest of the loop looks
        // into the pieces.
        ASSERT_GE(tile["pieces"].size(), 1u);
        ASSERT_LE(tile["pieces"].size(), 2u);
        for (const json& piece : tile["pieces"]) {
            const int count = piece["vertexCount"];
            // A vertexCount of 0 or less still comes with four vertices, and any other count is
            // the exact length. There are as many edge widths as vertices.
            const std::size_t corners = count > 0 ? std::size_t(count) : 4;
            EXPECT_EQ(piece["vertices"].size(), corners);
            EXPECT_EQ(piece["edgeWidths"].size(), corners);
            cutPieces += count != 4 ? 1 : 0;
        }
        // A tile that nothing crosses is whole: one piece and no long cut. The reverse is not
        // required, so a tile with a cut may have a single piece too.
        if (tile["cutCount"] == 0 && tile["slitCount"] == 0) {
            EXPECT_FALSE(tile["longCut"].get<bool>());
            EXPECT_EQ(tile["pieces"].size(), 1u);
        }
    }
    EXPECT_GT(cutPieces, 0);
    // The first grid tile is the top-left cell of the grid.
    EXPECT_EQ(tiles[0]["pieces"][0]["vertices"][0], json({12, 12}));
}

class SnapshotTrace : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SnapshotTrace, ReplaysToTheSamePixels)
{
    ScratchFolder folder;
    const ProcessResult run = Tavelo(Concat({"snapshot", "frame.ppm", "--trace", "frame.gdi"}, GetParam()), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    // The player is given the trace and not the frame, so a drawing step absent from the trace
    // shows up as different pixels. It runs in the same folder, where the images that a trace
    // keeps in files of their own can be found.
    const ProcessResult replay = RunProgram(GDIPLAY_PROGRAM, {"frame.gdi", "replay.ppm"}, folder.Path());
    ASSERT_EQ(replay.status, 0) << replay.err;
    CBitmap frame;
    CBitmap replayed;
    ASSERT_TRUE(ReadPpm(folder / "frame.ppm", frame));
    ASSERT_TRUE(ReadPpm(folder / "replay.ppm", replayed));
    EXPECT_TRUE(render::ImageOf(frame) == render::ImageOf(replayed));
}

// The empty list traces the title scene. The others add ticks, time on the clock, and a clicked
// stroke on top of a scene.
INSTANTIATE_TEST_SUITE_P(Scenes, SnapshotTrace,
                         ::testing::Values(std::vector<std::string> {},
                                           std::vector<std::string> {"--scene", "1", "--ticks", "7"},
                                           std::vector<std::string> {"--scene", "7", "--time", "1300"},
                                           std::vector<std::string> {"--scene", "3", "--click", "40,600:450,30"}));

} // namespace
