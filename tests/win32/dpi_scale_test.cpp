/*
 * Pins down how DpiScale rounds in each direction, and at which densities it calls its factor
 * whole or an identity. The factor is dpi / 96, and the cases are chosen to leave fractions,
 * because there the three conversions differ.
 */
#include "platform/framework/win32/DpiScale.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// What the window's sizes, places and mouse points become at each density.
TEST(DpiScale, SizesGoOutMultipliedAndPointsComeInDivided)
{
    struct Case {
        int dpi;
        int core, device;       // ToDevice(core) == device
        int point, pointInCore; // ToCore(point)
        int length, covering;   // LengthToCore(length)
    };
    // At 144 dpi 477 becomes 715.5 and goes out as 716, rounded to nearest. Points round down,
    // also below zero: -3 / 1.25 is -2.4 and gives -3. Lengths round up: 923 / 2 gives 462.
    const Case cases[]{
        {96, 477, 477, 17, 17, 461, 461},
        {192, 477, 954, 17, 8, 923, 462},
        {192, 669, 1338, -1, -1, 922, 461},
        {288, 10, 30, 29, 9, 31, 11},
        {144, 477, 716, 17, 11, 691, 461},
        {120, 669, 836, -3, -3, 577, 462},
        {0, 477, 477, 5, 5, 5, 5}, // no answer from the system: 96
    };
    for (const Case& c : cases) {
        const DpiScale scale(c.dpi);
        EXPECT_EQ(scale.ToDevice(c.core), c.device) << c.dpi << " dpi";
        EXPECT_EQ(scale.ToCore(c.point), c.pointInCore) << c.dpi << " dpi";
        EXPECT_EQ(scale.LengthToCore(c.length), c.covering) << c.dpi << " dpi";
    }
}

TEST(DpiScale, WholeFactorsAreTheMultiplesOf96)
{
    for (const auto& [dpi, whole, identity] : {std::tuple{96, true, true}, std::tuple{192, true, false},
                                               std::tuple{288, true, false}, std::tuple{144, false, false},
                                               std::tuple{120, false, false}}) {
        EXPECT_EQ(DpiScale(dpi).IsWhole(), whole) << dpi;
        EXPECT_EQ(DpiScale(dpi).IsIdentity(), identity) << dpi;
    }
}

} // namespace
