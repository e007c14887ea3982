/*
 * Writes GIFs with GifWriter and plays them back through GifFrames, expecting the same pixels and
 * delays. SplitByColours, which cuts an area into rectangles that one palette can serve, is also
 * tested alone by counting how often each pixel is covered. The ExportTiming tests need no file:
 * they check the arithmetic that gives a frame its delay, its time and its name.
 */
#include "app/cli/Export.h"
#include "app/cli/GifWriter.h"
#include "tests/cli/GifFrames.h"
#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

using cli::GifWriter;
using tavelo::test::GifFrames;
using tavelo::test::ScratchFolder;

render::Image Filled(int width, int height, std::uint32_t colour)
{
    return {width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height), colour)};
}

// Every pixel its own colour: far more than one palette holds.
render::Image Gradient(int width, int height)
{
    render::Image image = Filled(width, height, 0);
    // The multiplier is odd, so the products stay distinct modulo 2 to the 24th and no colour
    // repeats in images of fewer pixels than that.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFF;
    return image;
}

TEST(GifWriter, FramesComeBackExactlyWithTheirDelays)
{
    ScratchFolder folder;
    render::Image still = Filled(40, 30, 0x102030);
    render::Image spot = still;
    // The pixel at x 7, y 5 of the 40-wide image, a change as small as can be.
    spot.pixels[5 * 40 + 7] = 0xFFFFFF;
    // The second still in a row changes nothing, yet must come back as a frame with its own delay.
    // For the gradient, six rows of 40 are 240 colours and seven would be 280, so 30 rows fit in
    // five bands.
    const std::vector<render::Image> frames {still, Gradient(40, 30), still, still, spot};
    const std::vector<int> delays {4, 3, 4, 3, 7};

    GifWriter gif;
    ASSERT_TRUE(gif.Open(folder / "a.gif", 40, 30)) << gif.Error();
    for (std::size_t k = 0; k < frames.size(); ++k)
        ASSERT_TRUE(gif.AddFrame(frames[k], delays[k])) << gif.Error();
    // The file is read back only after Close has succeeded.
    ASSERT_TRUE(gif.Close()) << gif.Error();

    const std::optional<GifFrames> read = GifFrames::Read(folder / "a.gif");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 40);
    EXPECT_EQ(read->height, 30);
    EXPECT_TRUE(read->loopsForever);
    EXPECT_EQ(read->delays, delays);
    ASSERT_EQ(read->frames.size(), frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_TRUE(read->frames[k] == frames[k]) << "frame " << k;
    // 1200 colours need five sub-images; the frames after need one each.
    EXPECT_EQ(read->imageCount, 1 + 5 + 1 + 1 + 1);
}

TEST(GifWriter, CannotOpenInAMissingFolder)
{
    GifWriter gif;
    EXPECT_FALSE(gif.Open("/nonexistent-folder/a.gif", 4, 4));
    EXPECT_FALSE(gif.Error().empty());
}

struct SplitCase {
    const char* name;
    render::Image image;
    GifWriter::Rect area;
};

TEST(GifWriter, SplitsAreasIntoRectanglesOfAtMost256Colours)
{
    // A 500-colour row is too much for one palette, so that case has to be cut across its width as
    // well. The last case covers columns 13 to 82 and rows 5 to 34 and leaves a border on all
    // sides.
    const SplitCase cases[] = {
        {"one colour", Filled(20, 10, 7), {0, 0, 20, 10}},
        {"many colours", Gradient(64, 20), {0, 0, 64, 20}},
        {"rows of 500 colours", Gradient(500, 3), {0, 0, 500, 3}},
        {"part of an image", Gradient(100, 40), {13, 5, 70, 30}},
    };
    for (const SplitCase& c : cases) {
        const std::vector<GifWriter::Rect> rects = GifWriter::SplitByColours(c.image, c.area);
        // Counts the rectangles over each pixel: 1 inside the area rules out both gaps and
        // overlaps, 0 outside rules out spilling over.
        std::vector<int> covered(c.image.pixels.size(), 0);
        for (const GifWriter::Rect& r : rects) {
            std::set<std::uint32_t> colours;
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    const std::size_t i = std::size_t(y) * std::size_t(c.image.width) + std::size_t(x);
                    colours.insert(c.image.pixels[i]);
                    ++covered[i];
                }
            }
            EXPECT_LE(colours.size(), 256u) << c.name;
        }
        for (int y = 0; y < c.image.height; ++y) {
            for (int x = 0; x < c.image.width; ++x) {
                const bool inside = x >= c.area.x && x < c.area.x + c.area.width && y >= c.area.y &&
                                    y < c.area.y + c.area.height;
                ASSERT_EQ(covered[std::size_t(y) * std::size_t(c.image.width) + std::size_t(x)], inside ? 1 : 0)
                    << c.name << " at " << x << ", " << y;
            }
        }
    }
    // Covering alone would also accept needless cuts, so a plain area must stay in one piece.
    EXPECT_EQ(GifWriter::SplitByColours(Filled(20, 10, 7), {0, 0, 20, 10}).size(), 1u);
}

TEST(ExportTiming, DelaysSpreadTheRoundingOverTheFrames)
{
    for (int fps = 1; fps <= 100; ++fps) {
        for (int frames : {1, 2, 7, 30, 251}) {
            int total = 0;
            for (int k = 0; k < frames; ++k) {
                const int delay = cli::Export::FrameDelay(k, fps);
                // The delay is 100 / fps rounded down or up, so 3 or 4 hundredths at 30 fps. Up to
                // 100 fps the lower value is at least 1, which matters because GifFrames takes a
                // delay of 0 for a sub-image.
                ASSERT_TRUE(delay == 100 / fps || delay == (100 + fps - 1) / fps) << fps << " fps, frame " << k;
                total += delay;
            }
            // The exact length rounded to the nearest hundredth: 7 frames at 30 fps last 23.33,
            // and (1400 + 30) / 60 gives 23.
            EXPECT_EQ(total, (200 * frames + fps) / (2 * fps)) << frames << " frames at " << fps << " fps";
        }
    }
}

TEST(ExportTiming, FramesAreSampledOnTheMillisecond)
{
    EXPECT_EQ(cli::Export::FrameTime(0, 25), 0);
    EXPECT_EQ(cli::Export::FrameTime(3, 25), 120);
    EXPECT_EQ(cli::Export::FrameTime(1, 30), 33);
    // Cut down from 66.67, not rounded. Each time is worked out from the start, so frame 3 is at
    // 100 and not at three times 33.
    EXPECT_EQ(cli::Export::FrameTime(2, 30), 66);
    EXPECT_EQ(cli::Export::FrameTime(3, 30), 100);
    // Padding to five digits makes the order of names the order of frames.
    EXPECT_EQ(cli::Export::FrameName(0), "frame-00000.png");
    EXPECT_EQ(cli::Export::FrameName(12345), "frame-12345.png");
}

} // namespace
