/*
 * Exports short animations with the built program, reads the files back and compares them pixel
 * for pixel with other output of the same program. Frame k belongs to the time k / fps, so a
 * snapshot taken at that time must show the same image. The GIF tests also check the delays, which
 * have to add up although a GIF counts in hundredths of a second. The last test follows the state
 * and trace files, replaying the trace with a second program.
 */
#include "render/PngFile.h"
#include "tests/cli/GifFrames.h"
#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

// tavelo export through the built program: the frames read back from the
// GIF or the folder, against snapshots taken at the same virtual time.

namespace {

namespace fs = std::filesystem;
using tavelo::test::GifFrames;
using tavelo::test::ProcessResult;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;

// The scratch folder becomes the working directory, so relative names in the arguments and names
// read back through the folder mean the same file.
ProcessResult Tavelo(const std::vector<std::string>& args, const ScratchFolder& folder)
{
    return RunProgram(TAVELO_PROGRAM, args, folder.Path());
}

// Leaves its PNG in the folder, so a test that lists the folder has to do so before calling this.
// It uses EXPECT because ASSERT is not possible in a function that returns a value; on failure the
// empty image makes the caller's comparison fail.
render::Image SnapshotAt(const std::string& scene, int ms, const ScratchFolder& folder)
{
    const std::string name = "snap-" + scene + "-" + std::to_string(ms) + ".png";
    EXPECT_EQ(Tavelo({"snapshot", name, "--scene", scene, "--time", std::to_string(ms)}, folder).status, 0);
    std::optional<render::Image> image = render::ReadPng(folder / name);
    EXPECT_TRUE(image);
    return image.value_or(render::Image {});
}

TEST(ExportGif, FramesAreTheSnapshotsOfTheirTimes)
{
    ScratchFolder folder;
    const ProcessResult run = Tavelo({"export", "bounce.gif", "--scene", "4", "--seconds", "1", "--fps", "10"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, ""); // no progress bar when stderr is not a terminal

    const std::optional<GifFrames> gif = GifFrames::Read(folder / "bounce.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 500);
    EXPECT_EQ(gif->height, 720);
    EXPECT_TRUE(gif->loopsForever);
    ASSERT_EQ(gif->frames.size(), 10u);
    // At 10 fps a frame lasts 100 ms, which is 10 hundredths of a second.
    EXPECT_EQ(gif->delays, std::vector<int>(10, 10));
    for (int k : {0, 1, 9})
        EXPECT_TRUE(gif->frames[std::size_t(k)] == SnapshotAt("4", k * 100, folder)) << "frame " << k;
    // Shows that the scene moves; otherwise the comparisons above would also pass for an export
    // that repeats one frame.
    EXPECT_FALSE(gif->frames[1] == gif->frames[0]);
}

TEST(ExportGif, DelaysAddUpToTheLengthExactly)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"export", "title.GIF", "--seconds", "1", "--fps", "30"}, folder).status, 0);
    const std::optional<GifFrames> gif = GifFrames::Read(folder / "title.GIF");
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->delays.size(), 30u);
    // 100 hundredths over 30 frames is 3.33 each, so the delays must mix: twenty of 3 and ten of 4
    // make 60 + 40 = 100. A constant 3 would end at 90 and play too fast.
    EXPECT_EQ(std::accumulate(gif->delays.begin(), gif->delays.end(), 0), 100);
    for (int delay : gif->delays)
        EXPECT_TRUE(delay == 3 || delay == 4) << delay;
    // The title does not move: after the first, each frame is a 1 x 1 image.
    EXPECT_EQ(gif->imageCount, 30);
    // The frames compared here are full pictures as shown, so a tiny image must leave the rest of
    // the previous one in place.
    EXPECT_TRUE(gif->frames.back() == gif->frames.front());
}

TEST(ExportFolder, WritesNumberedPngFrames)
{
    for (const std::string out : {"frames/", "./frames/"}) {
        // Created inside the loop, so the second spelling also starts without a "frames" folder.
        ScratchFolder folder;
        const ProcessResult run = Tavelo({"export", out, "--scene", "3", "--seconds", "0.6", "--fps", "5"}, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        // Has to come before SnapshotAt, which adds a file of its own to this folder.
        EXPECT_EQ(folder.Names(), std::vector<std::string>({"frames"}));
        const std::vector<std::string> expected {"frame-00000.png", "frame-00001.png", "frame-00002.png"};
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "frames"))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no particular order.
        std::ranges::sort(names);
        EXPECT_EQ(names, expected);
        const std::optional<render::Image> second = render::ReadPng(folder / "frames" / "frame-00002.png");
        ASSERT_TRUE(second);
        // 0.6 s at 5 fps is 3 frames, 200 ms apart; number 00002 is the third and belongs to 400
        // ms.
        EXPECT_TRUE(*second == SnapshotAt("3", 400, folder));
    }
}

TEST(ExportFolder, AnEmptyFolderIsFilled)
{
    ScratchFolder folder;
    fs::create_directory(folder / "frames");
    // No trailing slash is needed because the folder exists. The default rate has to yield at
    // least two frames in 0.08 s for the file checked below.
    ASSERT_EQ(Tavelo({"export", "frames", "--seconds", "0.08"}, folder).status, 0);
    EXPECT_TRUE(fs::exists(folder / "frames" / "frame-00001.png"));
}

TEST(Export, GifAndFolderHoldTheSameColourCycle)
{
    // Scene 7 cycles the colours every 10 ms, the hardest case for the
    // per-frame palettes.
    ScratchFolder folder;
    const std::vector<std::string> timing {"--scene", "7", "--seconds", "0.5", "--fps", "8"};
    std::vector<std::string> gifArgs {"export", "cycle.gif"};
    std::vector<std::string> folderArgs {"export", "cycle/"};
    gifArgs.insert(gifArgs.end(), timing.begin(), timing.end());
    folderArgs.insert(folderArgs.end(), timing.begin(), timing.end());
    ASSERT_EQ(Tavelo(gifArgs, folder).status, 0);
    ASSERT_EQ(Tavelo(folderArgs, folder).status, 0);

    const std::optional<GifFrames> gif = GifFrames::Read(folder / "cycle.gif");
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 4u);
    // Each frame lasts 12.5 hundredths. The ends 12.5, 25, 37.5 and 50 round to 13, 25, 38 and 50,
    // and their differences are these delays, so the rounding error does not build up.
    EXPECT_EQ(gif->delays, std::vector<int>({13, 12, 13, 12}));
    for (std::size_t k = 0; k < gif->frames.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05zu.png", k);
        const std::optional<render::Image> png = render::ReadPng(folder / "cycle" / name);
        ASSERT_TRUE(png);
        // A GIF palette holds 256 colours at most while the PNG has no such limit, so exact
        // equality means that no colour was changed for the palette.
        EXPECT_TRUE(gif->frames[k] == *png) << "frame " << k;
    }
}

TEST(Export, StateAndTraceDescribeTheLastFrame)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"export", "a.gif", "--scene", "4", "--seconds", "0.2", "--fps", "10", "--state", "s.json",
                      "--trace", "t.gdi"},
                     folder).status, 0);
    // The last frame is taken at 100 ms: five ticks of 20 ms.
    std::ifstream state(folder / "s.json");
    EXPECT_EQ(nlohmann::json::parse(state)["rect1"], nlohmann::json({173, 212}));
    // Draws the picture again from the trace alone, so it matches only if the trace describes the
    // last frame and not the first.
    const ProcessResult replay = RunProgram(GDIPLAY_PROGRAM, {"t.gdi", "replay.ppm"}, folder.Path());
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::optional<GifFrames> gif = GifFrames::Read(folder / "a.gif");
    ASSERT_TRUE(gif);
    ASSERT_EQ(Tavelo({"snapshot", "last.ppm", "--scene", "4", "--ticks", "5"}, folder).status, 0);
    std::ifstream replayed(folder / "replay.ppm", std::ios::binary);
    std::ifstream last(folder / "last.ppm", std::ios::binary);
    // The empty braces stand for end-of-stream iterators. With both ends given, files of different
    // length count as unequal.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(replayed), {}, std::istreambuf_iterator<char>(last), {}));
    EXPECT_TRUE(gif->frames.back() == SnapshotAt("4", 100, folder));
}

} // namespace
