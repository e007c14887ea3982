/*
 * Steps the scenes tick by tick and compares shapes, counters and velocities with numbers worked
 * out in advance. Timer 1 moves the shapes of the current scene, and timer 2 advances the colour
 * counter. Every test first chooses a scene, because that resets the counters and the starting
 * positions from which ticks are counted. The long runs follow motions that settle into a pattern
 * only after hundreds or thousands of ticks.
 */
#include "tests/animation/ViewFixture.h"

#include <algorithm>
#include <vector>

namespace {

using probe::LineInSlot;
using probe::Segment;
using probe::UsedEntries;

// ticks counts from the start of the scene; step is the counter afterwards, which has wrapped to 0
// in some cases.
struct HandCase {
    int ticks;
    CPoint end;
    int step;
};

class HandTest : public ViewTest, public ::testing::WithParamInterface<std::pair<int, HandCase>> {};

// Scene 1's hand is 210 long, scene 2's 200; both turn from 3 o'clock.
TEST_P(HandTest, HandEndsWhereTheAngleConstantPutsIt)
{
    const auto& [scene, c] = GetParam();
    Scene(scene);
    Tick(c.ticks);
    // Scene 1 keeps its hand in slot 0, scene 2 in slot 1.
    const int slot = scene == 1 ? 0 : 1;
    EXPECT_EQ(LineInSlot(View(), slot), (Segment{235, 312, c.end.x, c.end.y}));
    EXPECT_EQ(View().m_nStep, c.step);
    if (scene == 2) {
        EXPECT_EQ(View().m_ptOrbit, c.end);
    }
}

// A tick turns the hand by 6 degrees, and the offsets are floored. After 15 ticks the offset
// 209.99... gives 312 + 209 = 521, and after 45 a tiny negative one gives 235 - 1 = 234. Scene 1
// wraps at 60 and lands exactly on (445, 312), while scene 2 counts on to 360, so its full turn at
// step 60 ends at (434, 311) instead of (435, 312).
INSTANTIATE_TEST_SUITE_P(
    Scenes, HandTest,
    ::testing::Values(std::pair{1, HandCase{15, {235, 521}, 15}}, std::pair{1, HandCase{30, {25, 312}, 30}},
                      std::pair{1, HandCase{45, {234, 102}, 45}}, std::pair{1, HandCase{60, {445, 312}, 0}},
                      std::pair{1, HandCase{75, {235, 521}, 15}}, std::pair{2, HandCase{1, {433, 332}, 1}},
                      std::pair{2, HandCase{60, {434, 311}, 60}}, std::pair{2, HandCase{360, {435, 312}, 0}}));

TEST_F(ViewTest, SceneTwoLeavesTheOuterCircle)
{
    Scene(2);
    Tick(100);
    EXPECT_EQ(probe::CircleInSlot(View(), 15), (probe::Circle{235, 312, 210}));
}

class DriftTest : public ViewTest, public ::testing::WithParamInterface<std::pair<int, CPoint>> {};

// Until a limit is passed the corner is (158 - ticks, 202 - ticks). Rectangle 2 and the triangle
// drift on without folding in all these cases.
TEST_P(DriftTest, RectangleOneFoldsBackAtTheLeftAndTop)
{
    const auto& [ticks, corner] = GetParam();
    Scene(3);
    Tick(ticks);
    EXPECT_EQ(View().m_ptRect1, corner);
    EXPECT_EQ(LineInSlot(View(), 3), (Segment{corner.x, corner.y, corner.x + 220, corner.y}));
    EXPECT_EQ(View().m_ptRect2, CPoint(ticks + 92, ticks + 92));
    EXPECT_EQ(View().m_ptTriangle, CPoint(ticks + 98, 316 - ticks));
    EXPECT_EQ(LineInSlot(View(), 12), (Segment{ticks + 248, 358 - ticks, ticks + 135, 463 - ticks}));
}

// A coordinate of 18 is still left alone, and 17 comes back negated: x does so at tick 141, where
// 158 - 141 = 17 becomes -17, and y at tick 185.
INSTANTIATE_TEST_SUITE_P(Ticks, DriftTest,
                         ::testing::Values(std::pair{140, CPoint(18, 62)}, std::pair{141, CPoint(-17, 61)},
                                           std::pair{184, CPoint(26, 18)}, std::pair{185, CPoint(-27, -17)},
                                           std::pair{359, CPoint(-201, 157)}));

TEST_F(ViewTest, SceneThreeComesBackEvery360Ticks)
{
    Scene(3);
    const auto start = UsedEntries(View());
    // One full period of the step counter, so every stroke must be back in its first place.
    Tick(360);
    EXPECT_EQ(View().m_nStep, 0);
    EXPECT_EQ(UsedEntries(View()), start);
}

TEST_F(ViewTest, SceneFourRectangleTurnsAtTheRightLimit)
{
    Scene(4);
    // 158 + 22 * 3 = 224 and 202 + 22 * 2 = 246, both within the limits 226 and 250. The next tick
    // reaches 227 and turns the horizontal velocity.
    Tick(22);
    EXPECT_EQ(View().m_ptRect1, CPoint(224, 246));
    Tick(1);
    EXPECT_EQ(View().m_ptRect1, CPoint(227, 248));
    EXPECT_EQ(View().m_ptVelocity[0], CPoint(-3, 2));
    Tick(1);
    // 250 lies exactly on the lower limit, so the vertical velocity does not turn yet.
    EXPECT_EQ(View().m_ptRect1, CPoint(224, 250));
    EXPECT_EQ(LineInSlot(View(), 4), (Segment{444, 250, 444, 600}));
    EXPECT_EQ(View().m_nStep, 0);
}

// Past the right and the lower limit, the lower test turns vy on every tick
// and the left test is never reached: rectangle 1 leaves to the left.
TEST_F(ViewTest, SceneFourRectangleLeavesForGood)
{
    Scene(4);
    // At tick 3015 the corner is past both limits at once. The right test comes first and turns
    // only vx, which leaves y beyond its limit.
    Tick(3015);
    EXPECT_EQ(View().m_ptRect1, CPoint(227, 252));
    EXPECT_EQ(View().m_ptVelocity[0].x, -3);
    int previousY = 252;
    for (int tick = 3016; tick <= 4000; ++tick) {
        Tick(1);
        ASSERT_EQ(View().m_ptRect1.x, 227 - 3 * (tick - 3015)) << "tick " << tick;
        // 252 and 254 are both past 250, so y swings between them while x loses 3 a tick.
        ASSERT_EQ(View().m_ptRect1.y, previousY == 252 ? 254 : 252) << "tick " << tick;
        previousY = View().m_ptRect1.y;
    }
    EXPECT_EQ(LineInSlot(View(), 3).x1, 227 - 3 * 985);
}

TEST_F(ViewTest, SceneSixTurnsAndItsCircleBounces)
{
    Scene(6);
    // 158 + 9 * 8 = 230 passes 226, and one tick later 247 + 5 = 252 passes 250, so the two
    // components turn on successive ticks.
    Tick(9);
    EXPECT_EQ(View().m_ptRect1, CPoint(230, 247));
    EXPECT_EQ(View().m_ptVelocity[0], CPoint(-8, 5));
    Tick(1);
    EXPECT_EQ(View().m_ptRect1, CPoint(222, 252));
    EXPECT_EQ(View().m_ptVelocity[0], CPoint(-8, -5));
    Tick(9);
    // Ten ticks earlier plus these nine make 19: 235 - 19 * 6 = 121 is below the circle's left
    // limit of 124, so its vx turns from -6 to 6.
    EXPECT_EQ(View().m_ptCenter, CPoint(121, 464));
    EXPECT_EQ(View().m_ptVelocity[3], CPoint(6, 8));
    EXPECT_EQ(probe::CircleInSlot(View(), 14), (probe::Circle{121, 464, 100}));
    // Only the inner circle follows m_ptCenter here; the outer one stays where setup put it.
    EXPECT_EQ(probe::CircleInSlot(View(), 15), (probe::Circle{235, 312, 210}));
    const CPoint r2 = View().m_ptRect2;
    EXPECT_EQ(LineInSlot(View(), 8), (Segment{r2.x + 197, r2.y, r2.x + 247, r2.y + 197}));
}

// Past the top and the right limit, the right test turns vx on every tick
// and the lower test is never reached: the triangle leaves downwards.
TEST_F(ViewTest, SceneSixTriangleLeavesForGood)
{
    Scene(6);
    // At y = 16 the top test has just turned vy to 10, and the turn of vx at the right limit was
    // skipped on that tick.
    Tick(1350);
    EXPECT_EQ(View().m_ptTriangle, CPoint(302, 16));
    EXPECT_EQ(View().m_ptVelocity[2].y, 10);
    int previousX = 302;
    for (int tick = 1351; tick <= 2000; ++tick) {
        Tick(1);
        ASSERT_EQ(View().m_ptTriangle.y, 16 + 10 * (tick - 1350)) << "tick " << tick;
        ASSERT_EQ(View().m_ptTriangle.x, previousX == 302 ? 308 : 302) << "tick " << tick;
        previousX = View().m_ptTriangle.x;
    }
    EXPECT_EQ(LineInSlot(View(), 11).y1, 16 + 10 * 650);
}

TEST_F(ViewTest, SceneSevenFirstTick)
{
    Scene(7);
    // Scene 7 keeps the angle it finds, so the test fixes it before expecting vertices for step 1.
    View().m_nAngle = 0;
    Tick(1);
    EXPECT_EQ(View().m_nAngle, 1);
    EXPECT_EQ(View().m_nRect1Width, 230);
    EXPECT_EQ(View().m_nRect1Height, 342);
    // The new size is laid around the fixed centre (268, 377): 268 - 115 = 153 and 377 - 171 =
    // 206.
    EXPECT_EQ(UsedEntries(View())[2], probe::Line(153, 206, 383, 206));
    EXPECT_EQ(UsedEntries(View())[4], probe::Line(383, 548, 153, 548));
    EXPECT_EQ(View().m_nSkew, 58);
    EXPECT_EQ(View().m_nRadius, 106);
    EXPECT_EQ(probe::CircleInSlot(View(), 14), (probe::Circle{235, 312, 106}));
    EXPECT_EQ(View().m_ptVertex1, CPoint(103, 478));
    EXPECT_EQ(View().m_ptVertex2, CPoint(97, 305));
    EXPECT_EQ(View().m_ptVertex3, CPoint(249, 386));
    EXPECT_EQ(LineInSlot(View(), 11), (Segment{103, 478, 97, 305}));
    EXPECT_EQ(LineInSlot(View(), 12), (Segment{97, 305, 249, 386}));
    EXPECT_EQ(LineInSlot(View(), 13), (Segment{249, 386, 103, 478}));
    // Skew 58 on width 198: p = 128, q = 70.
    EXPECT_EQ(LineInSlot(View(), 7), (Segment{82, 75, 280, 75}));
}

// Member pointers let one test body follow different value and step pairs; tick is the one on
// which the value passes its limit.
struct TurnCase {
    int tick;
    int CTaveloView::*value;
    int reached;
    int CTaveloView::*step;
    int stepBefore;
};

class BreatheTest : public ViewTest, public ::testing::WithParamInterface<TurnCase> {};

// The step keeps its sign up to the tick before and is negated on the tick itself, while the value
// keeps its overshoot: 100 + 11 * 6 = 166, 220 + 13 * 10 = 350, 50 + 14 * 8 = 162.
TEST_P(BreatheTest, StepTurnsOnTheTickItPassesItsLimit)
{
    const TurnCase& c = GetParam();
    Scene(7);
    Tick(c.tick - 1);
    EXPECT_EQ(View().*c.step, c.stepBefore);
    Tick(1);
    EXPECT_EQ(View().*c.value, c.reached);
    EXPECT_EQ(View().*c.step, -c.stepBefore);
}

INSTANTIATE_TEST_SUITE_P(Limits, BreatheTest,
                         ::testing::Values(TurnCase{11, &CTaveloView::m_nRadius, 166, &CTaveloView::m_nRadiusStep, 6},
                                           TurnCase{13, &CTaveloView::m_nRect1Width, 350,
                                                    &CTaveloView::m_nWidthStep, 10},
                                           TurnCase{14, &CTaveloView::m_nSkew, 162, &CTaveloView::m_nSkewStep, 8}));

TEST_F(ViewTest, SceneSevenStaysWithinItsRangesAndTheAngleWraps)
{
    View().m_nAngle = 0;
    Scene(7);
    int minSkew = 50, maxSkew = 50, minRadius = 100, maxRadius = 100;
    for (int tick = 1; tick <= 400; ++tick) {
        Tick(1);
        // The angle takes the 361 values 0 to 360 before it returns to 0, so it does not repeat
        // every 360 ticks.
        ASSERT_EQ(View().m_nAngle, tick % 361) << "tick " << tick;
        minSkew = std::min(minSkew, View().m_nSkew);
        maxSkew = std::max(maxSkew, View().m_nSkew);
        minRadius = std::min(minRadius, View().m_nRadius);
        maxRadius = std::max(maxRadius, View().m_nRadius);
    }
    // The extremes lie on the step grids: 162 - 40 * 8 = -158 for the skew and 166 - 22 * 6 = 34
    // for the radius.
    EXPECT_EQ(minSkew, -158);
    EXPECT_EQ(maxSkew, 162);
    EXPECT_EQ(minRadius, 34);
    EXPECT_EQ(maxRadius, 166);
}

// Once the height stands above 400 on every tick, its test comes first in
// the shared chain and the width shrinks without end.
TEST_F(ViewTest, SceneSevenWidthFallsForGood)
{
    Scene(7);
    Tick(461);
    EXPECT_EQ(View().m_nRect1Width, 350);
    EXPECT_EQ(View().m_nRect1Height, 406);
    EXPECT_EQ(View().m_nWidthStep, -10);
    // From here the height alternates between 414 and 406. Both exceed 400, so its test is met
    // each time and the width step stays at -10.
    Tick(1);
    EXPECT_EQ(View().m_nRect1Height, 414);
    EXPECT_EQ(View().m_nHeightStep, -8);
    for (int tick = 463; tick <= 1000; ++tick) {
        Tick(1);
        ASSERT_EQ(View().m_nRect1Width, 340 - 10 * (tick - 462)) << "tick " << tick;
        ASSERT_EQ(View().m_nRect1Height, tick % 2 == 0 ? 414 : 406) << "tick " << tick;
    }
}

struct IdleCase {
    int scene;
    UINT_PTR id;
};

class IdleTickTest : public ViewTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTickTest, ChangesNothing)
{
    const IdleCase& c = GetParam();
    Scene(c.scene);
    // Moves the scene away from its start first, so that an unwanted reset would also be noticed.
    Tick(5);
    const auto entries = UsedEntries(View());
    const int step = View().m_nStep, colorStep = View().m_nColorStep;
    const CPoint rect1 = View().m_ptRect1;
    Tick(3, c.id);
    EXPECT_EQ(UsedEntries(View()), entries);
    EXPECT_EQ(View().m_nStep, step);
    EXPECT_EQ(View().m_nColorStep, colorStep);
    EXPECT_EQ(View().m_ptRect1, rect1);
}

// Covers timer ids other than 1 and 2, and timer 1 in scenes 5 and 10, which it does not animate.
INSTANTIATE_TEST_SUITE_P(Cases, IdleTickTest,
                         ::testing::Values(IdleCase{3, 0}, IdleCase{3, 3}, IdleCase{4, 7}, IdleCase{7, 99},
                                           IdleCase{5, 1}, IdleCase{10, 1}));

TEST_F(ViewTest, ColourCounterWrapsOnlyInTheColourScenes)
{
    // Choosing a scene sets the counter to 0, so each pass starts afresh: 99 ticks reach 99 and
    // the hundredth wraps to 0.
    for (int scene : {5, 6, 7}) {
        Scene(scene);
        Tick(99, 2);
        EXPECT_EQ(View().m_nColorStep, 99);
        Tick(1, 2);
        EXPECT_EQ(View().m_nColorStep, 0);
    }
    for (int scene : {1, 2, 3, 4, 10}) {
        Scene(scene);
        const auto entries = UsedEntries(View());
        Tick(250, 2);
        EXPECT_EQ(View().m_nColorStep, 250);
        EXPECT_EQ(UsedEntries(View()), entries);
    }
}

TEST_F(ViewTest, TimerLeavesMouseStrokesAlone)
{
    Scene(4);
    Click(CPoint(100, 100), CPoint(300, 500));
    Tick(40);
    // The scene owns entries 0 to 14, so the mouse stroke is entry 15. It runs from near the
    // release point to near the press point and must be unchanged after 40 ticks.
    EXPECT_EQ(UsedEntries(View())[15], probe::Line(289, 509, 91, 91));
}

} // namespace
