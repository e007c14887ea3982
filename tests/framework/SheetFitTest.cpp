#include "platform/framework/SheetFit.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSheetWidth = 464;
constexpr int kSheetHeight = 618;

struct Case {
    int targetWidth;
    int targetHeight;
    int x;
    int y;
    int width;
    int height;
    int wholeFactor;
};

TEST(SheetFit, FillsTheTighterDimensionCentredWithTheAspectKept)
{
    const Case cases[] = {
        // Whole factors: crisp blocks, centred in the spare width or height.
        {464, 618, 0, 0, 464, 618, 1},
        {928, 1236, 0, 0, 928, 1236, 2},
        {2000, 1236, 536, 0, 928, 1236, 2},
        {1392, 5000, 0, 1573, 1392, 1854, 3},
        {3712, 4944, 0, 0, 3712, 4944, 8},
        // Common screens: the height binds, a smooth scale.
        {1920, 1080, 554, 0, 811, 1080, 0},
        {1280, 1024, 255, 0, 769, 1024, 0},
        {2560, 1440, 739, 0, 1081, 1440, 0},
        {3840, 2160, 1109, 0, 1622, 2160, 0},
        // Portrait and narrow targets: the width binds.
        {1080, 1920, 0, 241, 1080, 1438, 0},
        {300, 500, 0, 50, 300, 400, 0},
        // Odd sizes, one pixel off a whole factor or off the sheet's own.
        {465, 619, 0, 0, 465, 619, 0},
        {463, 618, 0, 0, 463, 617, 0},
        {929, 1237, 0, 0, 929, 1237, 0},
        {927, 1236, 0, 0, 927, 1235, 0},
        // Tiny targets still show a pixel, and smaller than the sheet is smooth.
        {1, 1, 0, 0, 1, 1, 0},
        {1, 1000, 0, 499, 1, 1, 0},
        {1000, 1, 499, 0, 1, 1, 0},
        {16, 16, 2, 0, 12, 16, 0},
        {232, 309, 0, 0, 232, 309, 0},
        // Huge targets stay exact: the comparison and the products use 64 bits.
        {65535, 65535, 8165, 0, 49204, 65535, 0},
        {32768, 32766, 4083, 0, 24601, 32766, 0},
        {2147483647, 618, 1073741591, 0, 464, 618, 1},
        {464, 2147483647, 0, 1073741514, 464, 618, 1},
    };
    for (const Case& c : cases) {
        const SheetFit fit = SheetFit::Compute(kSheetWidth, kSheetHeight, c.targetWidth, c.targetHeight);
        const std::string name = std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight);
        EXPECT_EQ(fit.x, c.x) << name;
        EXPECT_EQ(fit.y, c.y) << name;
        EXPECT_EQ(fit.width, c.width) << name;
        EXPECT_EQ(fit.height, c.height) << name;
        EXPECT_EQ(fit.wholeFactor, c.wholeFactor) << name;
        EXPECT_EQ(fit.IsCrisp(), c.wholeFactor > 0) << name;
        EXPECT_LE(fit.x + fit.width, c.targetWidth) << name;
        EXPECT_LE(fit.y + fit.height, c.targetHeight) << name;
    }
}

TEST(SheetFit, NoPixelsNoPicture)
{
    for (const auto& [w, h] : {std::pair{0, 618}, {464, 0}, {-5, 100}, {0, 0}})
        EXPECT_TRUE(SheetFit::Compute(kSheetWidth, kSheetHeight, w, h).IsEmpty()) << w << "x" << h;
    EXPECT_TRUE(SheetFit::Compute(0, kSheetHeight, 100, 100).IsEmpty());
}

// A window larger than the screen (a daemon's, or one resized to 16000 x
// 16000) gets a picture no larger than the screen, centred in the window.
TEST(SheetFit, APictureIsNeverLargerThanTheScreen)
{
    struct Bounded {
        int targetWidth, targetHeight, limitWidth, limitHeight;
        Case expected;
    };
    const Bounded cases[] = {
        {16000, 16000, 1280, 1024, {16000, 16000, 7615, 7488, 769, 1024, 0}},
        {9280, 12360, 1280, 1024, {9280, 12360, 4255, 5668, 769, 1024, 0}},
        {65535, 65535, 3840, 2160, {65535, 65535, 31956, 31687, 1622, 2160, 0}},
        // 1856 x 2472 is four times the sheet: still crisp on a screen that tall.
        {4000, 3000, 3000, 2472, {4000, 3000, 1072, 264, 1856, 2472, 4}},
        // Within the screen, or no screen size known: as before.
        {640, 400, 1280, 1024, {640, 400, 170, 0, 300, 400, 0}},
        {928, 1236, 0, 0, {928, 1236, 0, 0, 928, 1236, 2}},
    };
    for (const Bounded& c : cases) {
        const SheetFit fit = SheetFit::ComputeWithin(kSheetWidth, kSheetHeight, c.targetWidth, c.targetHeight,
                                                     c.limitWidth, c.limitHeight);
        const Case& e = c.expected;
        EXPECT_EQ(fit.x, e.x) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(fit.y, e.y) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(fit.width, e.width) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(fit.height, e.height) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(fit.wholeFactor, e.wholeFactor) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_LE(fit.x + fit.width, c.targetWidth);
        EXPECT_LE(fit.y + fit.height, c.targetHeight);
    }
}

TEST(SheetFit, OnlyWholeFactorsAreCrisp)
{
    for (double factor : {1.0, 2.0, 3.0})
        EXPECT_TRUE(SheetFit::IsWholeFactor(factor)) << factor;
    for (double factor : {0.5, 1.25, 1.5, 1.75, 2.5})
        EXPECT_FALSE(SheetFit::IsWholeFactor(factor)) << factor;
}

} // namespace
