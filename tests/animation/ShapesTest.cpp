/*
 * Tests the geometry behind the scenes without a view: saturating int arithmetic, the functions
 * that turn a position and size into line segments, and the bounce step. The expected numbers pin
 * down where fractions are cut or floored, because one unit of difference would move a drawn line.
 * The shape tests rest on the arithmetic tested first, which stops at the ends of the int range
 * instead of overflowing. The bounce cases pass position and velocity by reference and check both
 * after a single step.
 */
#include "animation/Shapes.h"

#include "tests/animation/StrokeProbe.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using anim::Segment;

TEST(SaturatingArithmetic, IsPlainInsideTheRangeAndStopsAtItsEnds)
{
    EXPECT_EQ(anim::Add(202, -17), 185);
    EXPECT_EQ(anim::Sub(158, 360), -202);
    EXPECT_EQ(anim::Neg(-3), 3);
    EXPECT_EQ(anim::Add(INT_MAX - 2, 10), INT_MAX);
    EXPECT_EQ(anim::Add(INT_MIN + 5, -10), INT_MIN);
    EXPECT_EQ(anim::Sub(INT_MIN, 1), INT_MIN);
    // INT_MIN has no positive counterpart in an int, so its negation stops at INT_MAX.
    EXPECT_EQ(anim::Neg(INT_MIN), INT_MAX);
}

TEST(SaturatingArithmetic, FloorRoundsDownAndClampsToTheIntRange)
{
    EXPECT_EQ(anim::FloorToInt(209.99999), 209);
    // Rounding goes down, not toward zero: a tiny negative value becomes -1. The clock hand's end
    // points in the timer tests depend on this.
    EXPECT_EQ(anim::FloorToInt(-0.0008), -1);
    EXPECT_EQ(anim::FloorToInt(-2.0), -2);
    EXPECT_EQ(anim::FloorToInt(3.0e12), INT_MAX);
    EXPECT_EQ(anim::FloorToInt(-3.0e12), INT_MIN);
    EXPECT_EQ(anim::FloorToInt(-2147483648.0), INT_MIN);
    // A value just inside the upper end is still floored normally and must not be clamped to
    // INT_MAX.
    EXPECT_EQ(anim::FloorToInt(2147483646.5), INT_MAX - 1);
}

TEST(ShapeForms, RectanglesRunClockwiseFromTheTopSide)
{
    // The same rectangle is reached from its corner, 158 + 220 = 378 and 202 + 350 = 552, and from
    // its centre, 268 - 110 = 158 and 377 - 175 = 202.
    const anim::Quad corner{Segment{158, 202, 378, 202}, Segment{378, 202, 378, 552},
                            Segment{378, 552, 158, 552}, Segment{158, 552, 158, 202}};
    EXPECT_EQ(anim::CornerRect(CPoint(158, 202), 220, 350), corner);
    EXPECT_EQ(anim::CentredRect(CPoint(268, 377), 220, 350), corner);

    const anim::Quad slanted{Segment{92, 92, 289, 92}, Segment{289, 92, 339, 289},
                             Segment{339, 289, 142, 289}, Segment{142, 289, 92, 92}};
    // This form takes no skew argument; its lower side stands 50 further right, from 92 + 50 = 142
    // to 289 + 50 = 339.
    EXPECT_EQ(anim::SlantedRect(CPoint(92, 92), 197, 197), slanted);

    const anim::Quad sheared{Segment{86, 75, 284, 75}, Segment{284, 75, 334, 265},
                             Segment{334, 265, 136, 265}, Segment{136, 265, 86, 75}};
    // With width 198 and skew 50, p = (198 + 50) / 2 = 124 and q = 198 - 124 = 74. The upper side
    // runs from 210 - 124 = 86 to 210 + 74 = 284, the lower one from 136 to 334.
    EXPECT_EQ(anim::CentredSlantedRect(CPoint(210, 170), 198, 190, 50), sheared);
}

TEST(ShapeForms, CentredHalvesTruncateTowardZero)
{
    // w = 231: a = 115; h = -7: b = -3; skew -9: p = (231 - 9) / 2 = 111, q = 120.
    EXPECT_EQ(anim::CentredRect(CPoint(0, 0), 231, -7)[0], (Segment{-115, 3, 115, 3}));
    // The upper side runs from -p to q, and half of 11 is cut to 5.
    EXPECT_EQ(anim::CentredSlantedRect(CPoint(0, 0), 231, 11, -9)[0], (Segment{-111, -5, 120, -5}));
}

TEST(ShapeForms, AnchoredTriangleScalesTheTruncatedQuotients)
{
    // 150 / 6 = 25 and 1050 / 12 = 87 come first; 1.7 * 25 = 42.5, 1.7 * 87 = 147.9.
    const anim::Triad sides = anim::AnchoredTriangle(CPoint(98, 316), 150);
    EXPECT_EQ(sides[0], (Segment{98, 316, 248, 358}));
    // The scaled offsets are cut to 42 and 147, giving 316 + 42 = 358 and 316 + 147 = 463. With
    // 87.5 in place of 87 the lowest point would come out at 464.
    EXPECT_EQ(sides[1], (Segment{248, 358, 135, 463}));
    EXPECT_EQ(sides[2], (Segment{135, 463, 98, 316}));
}

TEST(ShapeForms, CentredTriangleAndTurnedTriangle)
{
    const auto start = anim::CentredTriangleVertices(CPoint(150, 390), 100);
    EXPECT_EQ(start[0], CPoint(235, 340));
    EXPECT_EQ(start[1], CPoint(65, 340));
    EXPECT_EQ(start[2], CPoint(150, 490));

    // At step 1 the first vertex stands at 62 degrees: -100 cos 62 = -46.9 floors to -47, so x is
    // 103, and 100 sin 62 = 88.3 floors to 88, so y is 478. The turned form does not continue from
    // the starting vertices above; at step 0 its first vertex lies near (100, 476).
    const auto turned = anim::TurnedTriangleVertices(CPoint(150, 390), 100, 1);
    EXPECT_EQ(turned[0], CPoint(103, 478));
    EXPECT_EQ(turned[1], CPoint(97, 305));
    EXPECT_EQ(turned[2], CPoint(249, 386));
    // A full turn of the counter (180 steps of 2 degrees) comes back to the start.
    EXPECT_EQ(anim::TurnedTriangleVertices(CPoint(150, 390), 100, 0)[0],
              anim::TurnedTriangleVertices(CPoint(150, 390), 100, 180)[0]);
}

TEST(ShapeForms, FarOutsideTheRangeCoordinatesSaturate)
{
    EXPECT_EQ(anim::CornerRect(CPoint(INT_MAX - 100, INT_MIN + 5), 220, -350)[1],
              (Segment{INT_MAX, INT_MIN + 5, INT_MAX, INT_MIN}));
    // Half of INT_MIN is -1073741824, so a negative width swaps the left and right ends.
    EXPECT_EQ(anim::CentredRect(CPoint(268, 377), INT_MIN, 350)[0],
              (Segment{268 + 1073741824, 202, 268 - 1073741824, 202}));
    EXPECT_EQ(anim::AnchoredTriangle(CPoint(10, INT_MAX - 50), 150)[1],
              (Segment{160, INT_MAX - 8, 47, INT_MAX}));
    EXPECT_EQ(anim::AnchoredTriangle(CPoint(0, 0), INT_MAX)[0].x2, INT_MAX);
    // Width plus skew is twice INT_MAX, and half of that is INT_MAX. If the sum were clamped
    // before halving, the result would be only 1073741823.
    EXPECT_EQ(anim::CentredSlantedRect(CPoint(0, 0), INT_MAX, 0, INT_MAX)[1].x2, INT_MAX);
    // At angle 0 the vertices stand at 60, 300 and 180 degrees.
    const auto far = anim::TurnedTriangleVertices(CPoint(INT_MAX, INT_MAX), INT_MAX, 0);
    EXPECT_EQ(far[0].y, INT_MAX);
    EXPECT_EQ(far[2], CPoint(INT_MAX, INT_MAX));
}

// One call of Bounce: movedTo is the position plus the old velocity, even past a limit, and
// velAfter is the velocity for the next call.
struct BounceCase {
    const char* name;
    CPoint pos, vel;
    CPoint movedTo, velAfter;
};

class BounceRule : public ::testing::TestWithParam<BounceCase> {};

// Limits of a 220 by 350 shape in the 470 by 624 area: x in 24..226, y in 24..250.
TEST_P(BounceRule, MovesThenTurnsByTheFirstLimitPassed)
{
    const BounceCase& c = GetParam();
    CPoint pos = c.pos, vel = c.vel;
    // The limits are tried in the order top, right, bottom, left, and the first one passed turns
    // its component; the rest are skipped. A position exactly on a limit, such as x = 226, does
    // not count as passed.
    anim::Bounce(pos, vel, anim::ShapeLimits(470, 624, 220, 350));
    EXPECT_EQ(pos, c.movedTo);
    EXPECT_EQ(vel, c.velAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BounceRule,
    ::testing::Values(BounceCase{"inside", {100, 100}, {3, 2}, {103, 102}, {3, 2}},
                      BounceCase{"right", {224, 246}, {3, 2}, {227, 248}, {-3, 2}},
                      BounceCase{"onRightLimit", {223, 100}, {3, 2}, {226, 102}, {3, 2}},
                      BounceCase{"top", {100, 25}, {3, -2}, {103, 23}, {3, 2}},
                      BounceCase{"topBeforeRight", {230, 25}, {3, -2}, {233, 23}, {3, 2}},
                      BounceCase{"rightBeforeBottom", {224, 250}, {3, 2}, {227, 252}, {-3, 2}},
                      BounceCase{"bottom", {100, 250}, {3, 2}, {103, 252}, {3, -2}},
                      BounceCase{"bottomBeforeLeft", {25, 250}, {-3, 2}, {22, 252}, {-3, -2}},
                      BounceCase{"left", {25, 100}, {-3, 2}, {22, 102}, {3, 2}},
                      BounceCase{"negatesWhateverTheSign", {10, 100}, {3, 2}, {13, 102}, {-3, 2}},
                      BounceCase{"stopsAtTheIntRange", {INT_MIN + 1, 252}, {-3, 2}, {INT_MIN, 254},
                                 {-3, -2}},
                      BounceCase{"velocityAtTheIntRange", {100, 20}, {0, INT_MIN}, {100, INT_MIN + 20},
                                 {0, INT_MAX}}),
    [](const ::testing::TestParamInfo<BounceCase>& info) { return std::string(info.param.name); });

// The limits apply to the centre: 24 + 100 = 124, 470 - 24 - 100 = 346 and 624 - 24 - 100 = 500.
TEST(BounceRule, CircleLimitsKeepTheBoundingSquareInside)
{
    // Radius 100: the centre turns below 124 on the left and top, past 346 and 500.
    CPoint pos(127, 300), vel(-6, 8);
    anim::Bounce(pos, vel, anim::CircleLimits(470, 624, 100));
    EXPECT_EQ(pos, CPoint(121, 308));
    EXPECT_EQ(vel, CPoint(6, 8));

    // 340 + 7 = 347 is one past the right limit, so only the horizontal velocity turns.
    pos = CPoint(340, 300), vel = CPoint(7, 8);
    anim::Bounce(pos, vel, anim::CircleLimits(470, 624, 100));
    EXPECT_EQ(vel, CPoint(-7, 8));

    pos = CPoint(200, 495), vel = CPoint(7, 8);
    anim::Bounce(pos, vel, anim::CircleLimits(470, 624, 100));
    EXPECT_EQ(vel, CPoint(7, -8));
}

} // namespace
