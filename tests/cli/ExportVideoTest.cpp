/*
 * Runs the built program's export command in a scratch folder and checks the file it leaves there.
 * The parameterised tests run once per Format; the ones about pictures decode the export with
 * VideoFile::Read and have SnapshotAt render the same moment, frame number times frame period.
 * Lossless exports must equal the snapshots bit for bit, lossy ones only come close enough for
 * kPsnrFloor. The last two tests stand apart from the formats and look at the order of the MP4
 * boxes and at GIF framing.
 */
#include "render/PngFile.h"
#include "tests/cli/GifFrames.h"
#include "tests/cli/TaveloProcess.h"
#include "tests/cli/VideoFile.h"

#include <gtest/gtest.h>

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
using tavelo::test::PsnrYuv420;
using tavelo::test::RunningProgram;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;
using tavelo::test::VideoFile;

// In decibels. For 8-bit samples, whose peak is 255, 40 dB is a mean squared error of about 6.5,
// which is 255 * 255 / 10000.
constexpr double kPsnrFloor = 40.0;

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
    // No length or rate is given, so the 250 frames below come from the defaults: 10 seconds at 25
    // frames a second.
    const ProcessResult run = Tavelo({"export", f.file, "--scene", "3"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, ""); // no progress bar off a terminal, and no library chatter
    // The whole listing is compared, so a leftover staging folder would fail here.
    EXPECT_EQ(folder.Names(), std::vector<std::string>({f.file}));

    const std::optional<VideoFile> video = VideoFile::Read(folder / f.file);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->container, f.container);
    EXPECT_EQ(video->codec, f.codec);
    EXPECT_EQ(video->pixelFormat, "yuv420p");
    EXPECT_EQ(video->colourSpace, "bt709");
    EXPECT_EQ(video->colourRange, "tv");
    EXPECT_EQ(video->width, 500);
    EXPECT_EQ(video->height, 720);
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
    for (const std::string scene : {"7", "4", "1"}) {
        ScratchFolder folder;
        const ProcessResult run = Tavelo({"export", f.file, "--scene", scene, "--seconds", "1", "--fps", "5"}, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<double> psnr;
        const std::optional<VideoFile> video = VideoFile::Read(
            folder / f.file, [&](int k, const render::Image&, const VideoFile::Planes& planes) {
                // At 5 fps frame k belongs to k * 200 ms. The snapshot is rendered while decoding,
                // so the planes need not be kept.
                psnr.push_back(PsnrYuv420(SnapshotAt(scene, k * 200, folder), planes));
            });
        ASSERT_TRUE(video);
        ASSERT_EQ(psnr.size(), 5u);
        for (std::size_t k = 0; k < psnr.size(); ++k)
            EXPECT_GE(psnr[k], kPsnrFloor) << "scene " << scene << ", frame " << k;
        // The size check above guarantees an element to dereference. The value goes into the test
        // report even when the floor holds.
        RecordProperty("min_psnr_scene" + scene, std::to_string(*std::ranges::min_element(psnr)));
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

} // namespace
