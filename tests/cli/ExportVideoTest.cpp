#include "render/PngFile.h"
#include "tests/cli/GifFrames.h"
#include "tests/cli/TaveloProcess.h"
#include "tests/cli/VideoFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// tavelo export to MP4 and WebM through the built program, decoded again with
// FFmpeg's libraries: what the container says, and the frames against
// snapshots taken at the same virtual time.

namespace {

namespace fs = std::filesystem;
using tavelo::test::GifFrames;
using tavelo::test::ProcessResult;
using tavelo::test::Psnr;
using tavelo::test::PsnrYuv420;
using tavelo::test::RunningProgram;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;
using tavelo::test::VideoFile;

constexpr double kPsnrFloor = 40.0;
constexpr double kRgbPsnrFloor = 35.0;

// Passes the scratch folder along with the arguments, so the bare file names in args turn up under
// folder afterwards.
ProcessResult Tavelo(const std::vector<std::string>& args, const ScratchFolder& folder)
{
    return RunProgram(TAVELO_PROGRAM, args, folder.Path());
}

// Takes a by value and returns that copy, so the caller's list stays as it was.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The snapshot at ms of the scene, with framing options such as --sheet.
render::Image SnapshotAt(const std::string& scene, int ms, const ScratchFolder& folder,
                         const std::vector<std::string>& framing = {})
{
    const std::string name = "snap-" + scene + "-" + std::to_string(ms) + ".png";
    const ProcessResult run =
        Tavelo(Concat({"snapshot", name, "--scene", scene, "--time", std::to_string(ms)}, framing), folder);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failed run
    // the empty image at the end goes back to the caller.
    EXPECT_EQ(run.status, 0) << run.err;
    std::optional<render::Image> image = render::ReadPng(folder / name);
    EXPECT_TRUE(image);
    // Removed at once, so that snapshots do not pile up beside the export.
    fs::remove(folder / name);
    return image.value_or(render::Image {});
}

// The command line gets no format option, so the file name is all that tells the exports apart.
// The codec also serves as the test name's suffix, so it must be unique and hold only letters and
// digits.
struct Format {
    std::string file;
    std::string codec;
    std::string container;
};

// GoogleTest finds this through the parameter's namespace and prints the file name for a failing
// case.
void PrintTo(const Format& f, std::ostream* os) { *os << f.file; }

// The last field is the demuxer name as FFmpeg reports it, one list for a whole family of
// containers.
const Format kMp4 {"clip.mp4", "h264", "mov,mp4,m4a,3gp,3g2,mj2"};
const Format kWebM {"clip.webm", "vp9", "matroska,webm"};

class ExportVideo : public ::testing::TestWithParam<Format> {};

TEST_P(ExportVideo, TheContainerHoldsEveryFrameForItsExactTime)
{
    const Format& f = GetParam();
    ScratchFolder folder;
    const ProcessResult run = Tavelo({"export", f.file, "--scene", "3"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, ""); // no progress bar off a terminal, and no library chatter
    EXPECT_EQ(folder.Names(), std::vector<std::string>({f.file}));

    const std::optional<VideoFile> video = VideoFile::Read(folder / f.file);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->container, f.container);
    EXPECT_EQ(video->codec, f.codec);
    EXPECT_EQ(video->pixelFormat, "yuv420p");
    EXPECT_EQ(video->colourSpace, "bt709");
    EXPECT_EQ(video->colourRange, "tv");
    EXPECT_EQ(video->width, 928); // the sheet at twice its size
    EXPECT_EQ(video->height, 1236);
    EXPECT_EQ(video->frameCount, 250);
    EXPECT_EQ(video->fpsNum, 25);
    EXPECT_EQ(video->fpsDen, 1);
    EXPECT_DOUBLE_EQ(video->duration, 10.0);
}

TEST_P(ExportVideo, AnOddRateStillAddsUpToTheLength)
{
    const Format& f = GetParam();
    ScratchFolder folder;
    // A frame at 30 fps lasts 33.33 ms, which is no whole millisecond; the 60 frames must still
    // fill the 2 seconds.
    ASSERT_EQ(Tavelo({"export", f.file, "--seconds", "2", "--fps", "30"}, folder).status, 0);
    const std::optional<VideoFile> video = VideoFile::Read(folder / f.file);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->frameCount, 60);
    EXPECT_EQ(video->fpsNum, 30);
    EXPECT_EQ(video->fpsDen, 1);
    EXPECT_NEAR(video->duration, 2.0, 0.001); // WebM counts in milliseconds
}

TEST_P(ExportVideo, LosslessFramesAreTheSnapshotsOfTheirTimes)
{
    const Format& f = GetParam();
    ScratchFolder folder;
    const ProcessResult run = Tavelo({"export", f.file, "--scene", "7", "--seconds", "1", "--fps", "10", "--lossless"},
                                     folder);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<render::Image> frames;
    const std::optional<VideoFile> video =
        VideoFile::Read(folder / f.file, [&](int, const render::Image& frame, const VideoFile::Planes&) { frames.push_back(frame); });
    ASSERT_TRUE(video);
    // Planar RGB at full resolution has neither a colour conversion nor shared chroma, which is
    // what makes exact equality possible below.
    EXPECT_EQ(video->pixelFormat, "gbrp");
    EXPECT_EQ(video->colourSpace, "gbr");
    ASSERT_EQ(frames.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(frames[std::size_t(k)] == SnapshotAt("7", k * 100, folder)) << "frame " << k;
}

// Scene 7 cycles every colour of the palette; scene 4 crosses the tiles with
// 1-pixel lines; scene 1 adds small red circles. The floor holds for the
// encoding, measured in its own 4:2:0 colour format: 4:2:0 itself shares one
// colour between four pixels, which no player-compatible video avoids.
TEST_P(ExportVideo, LossyFramesStayAboveThePsnrFloor)
{
    const Format& f = GetParam();
    const std::vector<std::string> framing {"--canvas", "--scale", "1"};
    for (const std::string scene : {"7", "4", "1"}) {
        ScratchFolder folder;
        const ProcessResult run =
            Tavelo(Concat({"export", f.file, "--scene", scene, "--seconds", "1", "--fps", "5"}, framing), folder);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<double> psnr;
        const std::optional<VideoFile> video = VideoFile::Read(
            folder / f.file, [&](int k, const render::Image&, const VideoFile::Planes& planes) {
                psnr.push_back(PsnrYuv420(SnapshotAt(scene, k * 200, folder), planes));
            });
        ASSERT_TRUE(video);
        ASSERT_EQ(psnr.size(), 5u);
        for (std::size_t k = 0; k < psnr.size(); ++k)
            EXPECT_GE(psnr[k], kPsnrFloor) << "scene " << scene << ", frame " << k;
        RecordProperty("min_psnr_scene" + scene, std::to_string(*std::ranges::min_element(psnr)));
    }
}

// What a viewer sees: the default lossy video, in RGB, against the snapshot
// framed the same way (the sheet at 2x). At 1x the 1-pixel lines of scene 4
// and the bevels of scene 7 lose their colour (about 23 dB).
TEST_P(ExportVideo, TheLossyDefaultKeepsTheColourOfEveryLine)
{
    const Format& f = GetParam();
    for (const std::string scene : {"7", "4", "1"}) {
        ScratchFolder folder;
        const ProcessResult run = Tavelo({"export", f.file, "--scene", scene, "--seconds", "1", "--fps", "5"}, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<double> psnr;
        const std::optional<VideoFile> video =
            VideoFile::Read(folder / f.file, [&](int k, const render::Image& frame, const VideoFile::Planes&) {
                psnr.push_back(Psnr(SnapshotAt(scene, k * 200, folder, {"--sheet", "--scale", "2"}), frame));
            });
        ASSERT_TRUE(video);
        ASSERT_EQ(psnr.size(), 5u);
        for (std::size_t k = 0; k < psnr.size(); ++k)
            EXPECT_GE(psnr[k], kRgbPsnrFloor) << "scene " << scene << ", frame " << k;
        RecordProperty("min_rgb_psnr_scene" + scene, std::to_string(*std::ranges::min_element(psnr)));
    }
}

// FFmpeg would take "12:00/clip.mp4" for a URL of a protocol "12".
TEST_P(ExportVideo, NamesThatLookLikeUrlsAreFiles)
{
    const Format& f = GetParam();
    for (const std::string folderName : {"12:00", "file:", "http:"}) {
        ScratchFolder folder;
        fs::create_directory(folder / folderName);
        const std::string output = folderName + "/" + f.file;
        const ProcessResult run = Tavelo({"export", output, "--seconds", "0.2"}, folder);
        ASSERT_EQ(run.status, 0) << output << ": " << run.err;
        const std::optional<VideoFile> video = VideoFile::Read(folder / output);
        ASSERT_TRUE(video) << output;
        EXPECT_EQ(video->frameCount, 5) << output;
    }
}

TEST_P(ExportVideo, SheetAndScaleFramesAreTheFramedSnapshots)
{
    const Format& f = GetParam();
    ScratchFolder folder;
    const std::vector<std::string> framing {"--sheet", "--scale", "2"};
    // 0.4 seconds at 5 fps make two frames, the second at 200 ms.
    const ProcessResult run =
        Tavelo(Concat({"export", f.file, "--scene", "6", "--seconds", "0.4", "--fps", "5", "--lossless"}, framing),
               folder);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<render::Image> frames;
    const std::optional<VideoFile> video =
        VideoFile::Read(folder / f.file, [&](int, const render::Image& frame, const VideoFile::Planes&) { frames.push_back(frame); });
    ASSERT_TRUE(video);
    // The sheet is 464 by 618 pixels, doubled here by the scale.
    EXPECT_EQ(video->width, 928);
    EXPECT_EQ(video->height, 1236);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[1] == SnapshotAt("6", 200, folder, framing));
}

TEST_P(ExportVideo, InterruptedExportLeavesNothingBehind)
{
    const Format& f = GetParam();
    for (int signal : {SIGINT, SIGTERM}) {
        ScratchFolder folder;
        // An hour of video, so that the export is still running when the signal comes.
        RunningProgram export_(TAVELO_PROGRAM, {"export", f.file, "--scene", "7", "--seconds", "3600"}, folder.Path());
        // The staging folder appears before the first frame; give the encoder time to write some.
        for (int wait = 0; wait < 200 && folder.Names().empty(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Without this check, a program that never started writing would pass the empty-folder
        // test below.
        ASSERT_FALSE(folder.Names().empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        export_.Signal(signal);
        // The shell's convention for death by signal: 130 for SIGINT, 143 for SIGTERM.
        EXPECT_EQ(export_.Wait(), 128 + signal);
        // The streamed name is evaluated only on failure, when the list has a front.
        EXPECT_TRUE(folder.Names().empty()) << folder.Names().front();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportVideo, ::testing::Values(kMp4, kWebM),
                         [](const auto& info) { return info.param.codec; });

TEST(ExportVideoMp4, TheIndexComesFirstForPlayers)
{
    ScratchFolder folder;
    ASSERT_EQ(Tavelo({"export", "clip.mp4", "--seconds", "0.2"}, folder).status, 0);
    std::ifstream in(folder / "clip.mp4", std::ios::binary);
    const std::string bytes {std::istreambuf_iterator<char>(in), {}};
    // The moov box holds the index and mdat the media data. With moov first, a player can start
    // before it has the whole file.
    const std::size_t moov = bytes.find("moov");
    ASSERT_NE(moov, std::string::npos);
    EXPECT_LT(moov, bytes.find("mdat"));
}

TEST(ExportGifFraming, SheetAndScaleApplyToGifToo)
{
    ScratchFolder folder;
    const std::vector<std::string> framing {"--sheet", "--scale", "3"};
    ASSERT_EQ(Tavelo(Concat({"export", "a.gif", "--scene", "2", "--seconds", "0.2", "--fps", "10"}, framing), folder)
                  .status,
              0);
    const std::optional<GifFrames> gif = GifFrames::Read(folder / "a.gif");
    ASSERT_TRUE(gif);
    // Three times the sheet's 464 by 618.
    EXPECT_EQ(gif->width, 1392);
    EXPECT_EQ(gif->height, 1854);
    ASSERT_EQ(gif->frames.size(), 2u);
    EXPECT_TRUE(gif->frames[1] == SnapshotAt("2", 100, folder, framing));
}

// H.264's levels, as its Table A-1 gives them: macroblocks a second and a
// frame, and Main's rate (kbit/s) and buffer (kbit).
struct H264Level {
    int idc;
    std::int64_t macroblocksPerSecond;
    std::int64_t frameMacroblocks;
    std::int64_t rate;
    std::int64_t buffer;
};
constexpr H264Level kH264Levels[] {
    {10, 1485, 99, 64, 175},          {11, 3000, 396, 192, 500},         {12, 6000, 396, 384, 1000},
    {13, 11880, 396, 768, 2000},      {20, 11880, 396, 2000, 2000},      {21, 19800, 792, 4000, 4000},
    {22, 20250, 1620, 4000, 4000},    {30, 40500, 1620, 10000, 10000},   {31, 108000, 3600, 14000, 14000},
    {32, 216000, 5120, 20000, 20000}, {40, 245760, 8192, 20000, 25000},  {41, 245760, 8192, 50000, 62500},
    {42, 522240, 8704, 50000, 62500}, {50, 589824, 22080, 135000, 135000}, {51, 983040, 36864, 240000, 240000},
    {52, 2073600, 36864, 240000, 240000}, {60, 4177920, 139264, 240000, 240000},
    {61, 8355840, 139264, 480000, 480000}, {62, 16711680, 139264, 800000, 800000},
};

// High and High 4:4:4 may use more of the level's rate and buffer than Main.
int RateFactor(const std::string& profile)
{
    if (profile == "High")
        return 5; // in quarters
    if (profile.starts_with("High 4:4:4"))
        return 16;
    return 4;
}

// Why the video breaks its declared level, or "" when it keeps to it: the
// frame size, the macroblock rate, and the rate with its buffer, as a
// decoder's buffer would see the frames arrive: no stretch of frames may need
// more bits than the level's rate brings over its time, plus the buffer.
std::string LevelProblem(const VideoFile& video)
{
    const H264Level* level = nullptr;
    for (const H264Level& l : kH264Levels)
        level = l.idc == video.level ? &l : level;
    if (!level)
        return "no such level " + std::to_string(video.level);
    const std::int64_t across = (video.width + 15) / 16;
    const std::int64_t down = (video.height + 15) / 16;
    const std::int64_t fps = video.fpsNum / video.fpsDen;
    if (across * down > level->frameMacroblocks || across * across > 8 * level->frameMacroblocks ||
        down * down > 8 * level->frameMacroblocks)
        return "frames too large";
    if (across * down * fps > level->macroblocksPerSecond)
        return "too many macroblocks a second";
    const double factor = RateFactor(video.profile) / 4.0;
    const double bitsPerFrame = double(level->rate) * 1000 * factor / double(fps);
    const double buffer = double(level->buffer) * 1000 * factor;
    double worst = 0;
    double run = 0;
    for (int bytes : video.packetBytes) {
        run = std::max(0.0, run) + 8.0 * bytes - bitsPerFrame;
        worst = std::max(worst, run);
    }
    if (worst > buffer)
        return "the rate overflows the buffer by " + std::to_string(worst - buffer) + " bits";
    return "";
}

// Scene 7 is the costliest: its colour cycle changes every tile in every
// frame. Four seconds show a rate above the level's even with its buffer
// full (the canvas at 1x declared 3.0 and ran at 13.7 Mbit/s, 10 allowed).
TEST(ExportVideoMp4, TheDeclaredLevelHoldsTheStream)
{
    struct Case {
        std::vector<std::string> options;
        std::string profile;
    };
    const Case cases[] {
        {{"--seconds", "4"}, "Main"},
        {{"--seconds", "4", "--canvas", "--scale", "1"}, "Main"},
        {{"--seconds", "1", "--scale", "4", "--fps", "50"}, "Main"}, // beyond level 4.2's frame size
        {{"--seconds", "2", "--lossless"}, "High 4:4:4 Predictive"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const ProcessResult run = Tavelo(Concat({"export", "clip.mp4", "--scene", "7"}, c.options), folder);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::optional<VideoFile> video = VideoFile::Read(folder / "clip.mp4");
        ASSERT_TRUE(video);
        EXPECT_EQ(video->profile, c.profile);
        EXPECT_EQ(LevelProblem(*video), "") << "level " << video->level << ", " << video->width << " x "
                                            << video->height << " at " << video->fpsNum;
        RecordProperty("level" + std::to_string(&c - cases), video->level);
    }
}

// ffprobe, the program people check a file with, sees what each format promises.
TEST(ExportProbe, EveryFormatDeclaresWhatItHolds)
{
    struct Case {
        std::string file;
        std::vector<std::string> options;
        std::string codec;
        std::string profile;
        std::string pixelFormat;
        int width;
        int height;
    };
    const Case cases[] {
        {"clip.mp4", {}, "h264", "Main", "yuv420p", 928, 1236},
        {"clip.mp4", {"--canvas", "--scale", "1"}, "h264", "Main", "yuv420p", 500, 720},
        {"clip.mp4", {"--lossless"}, "h264", "High 4:4:4 Predictive", "gbrp", 500, 720},
        {"clip.webm", {}, "vp9", "Profile 0", "yuv420p", 928, 1236},
        {"clip.webm", {"--lossless", "--sheet"}, "vp9", "Profile 1", "gbrp", 464, 618},
        {"clip.gif", {}, "gif", "", "bgra", 500, 720},
        {"clip.gif", {"--sheet", "--scale", "2"}, "gif", "", "bgra", 928, 1236},
    };
    for (const Case& c : cases) {
        const std::string name = c.file + (c.options.empty() ? "" : " " + c.options.front());
        ScratchFolder folder;
        const ProcessResult run =
            Tavelo(Concat({"export", c.file, "--scene", "5", "--seconds", "0.4", "--fps", "10"}, c.options), folder);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        const ProcessResult probe = RunProgram(FFPROBE_PROGRAM,
                                               {"-v", "error", "-count_frames", "-show_streams", "-show_format",
                                                "-of", "json", "file:" + c.file},
                                               folder.Path());
        ASSERT_EQ(probe.status, 0) << name << ": " << probe.err;
        const nlohmann::json info = nlohmann::json::parse(probe.out);
        const nlohmann::json& stream = info["streams"][0];
        EXPECT_EQ(stream["codec_name"], c.codec) << name;
        EXPECT_EQ(stream.value("profile", ""), c.profile) << name;
        EXPECT_EQ(stream["pix_fmt"], c.pixelFormat) << name;
        EXPECT_EQ(stream["width"], c.width) << name;
        EXPECT_EQ(stream["height"], c.height) << name;
        EXPECT_EQ(stream["nb_read_frames"], "4") << name;
        EXPECT_EQ(info["format"]["duration"], "0.400000") << name;
        if (c.codec == "h264") {
            // The level ffprobe reports is the one FFmpeg's decoder reads, and the stream keeps to it.
            const std::optional<VideoFile> video = VideoFile::Read(folder / c.file);
            ASSERT_TRUE(video);
            EXPECT_EQ(stream["level"], video->level) << name;
            EXPECT_EQ(LevelProblem(*video), "") << name;
        }
    }
}

} // namespace
