/*
 * Sets the view's moving members close to the ends of the int range and ticks the timers across
 * them. Positions and sizes are expected to stop at the end instead of wrapping, while their
 * velocity or step keeps its value; cyclic counters return to 0. The long runs of ticks before a
 * value is set bring the scene into the phase where that value moves towards the end.
 */
#include "tests/animation/ViewFixture.h"

#include <climits>

// The quantities that grow without end reach the end of the int range only
// after months of ticks; these tests put them next to it and tick on.
namespace {

using probe::LineInSlot;
using probe::Segment;

TEST_F(ViewTest, SceneSevenWidthStopsAtTheBottomOfTheRange)
{
    Scene(7);
    Tick(470);
    // The step is -10: two ticks lead to INT_MIN + 5, and the third would pass the end, so it
    // stops there.
    View().m_nRect1Width = INT_MIN + 25;
    Tick(2);
    EXPECT_EQ(View().m_nRect1Width, INT_MIN + 5);
    Tick(1);
    EXPECT_EQ(View().m_nRect1Width, INT_MIN);
    const int height = View().m_nRect1Height;
    Tick(1);
    EXPECT_EQ(View().m_nRect1Width, INT_MIN);
    EXPECT_EQ(View().m_nWidthStep, -10);
    EXPECT_NE(View().m_nRect1Height, height);
    EXPECT_TRUE(View().m_nRect1Height == 406 || View().m_nRect1Height == 414);
    const int b = View().m_nRect1Height / 2;
    // Half of INT_MIN is -1073741824, so the negative width puts the line's first end on the right
    // and its second on the left.
    EXPECT_EQ(LineInSlot(View(), 3), (Segment{268 + 1073741824, 377 - b, 268 - 1073741824, 377 - b}));
}

TEST_F(ViewTest, SceneFourRectangleStopsAtTheLeftEndOfTheRange)
{
    Scene(4);
    Tick(3100);
    // At -3 a tick, the first leads to INT_MIN + 1 and the next is cut to INT_MIN. The y
    // coordinate goes on moving, so it is read back for the slot check.
    View().m_ptRect1.x = INT_MIN + 4;
    Tick(1);
    EXPECT_EQ(View().m_ptRect1.x, INT_MIN + 1);
    Tick(5);
    EXPECT_EQ(View().m_ptRect1.x, INT_MIN);
    EXPECT_EQ(View().m_ptVelocity[0].x, -3);
    const int y = View().m_ptRect1.y;
    EXPECT_TRUE(y == 252 || y == 254);
    EXPECT_EQ(LineInSlot(View(), 3), (Segment{INT_MIN, y, INT_MIN + 220, y}));
}

TEST_F(ViewTest, SceneSixTriangleStopsAtTheBottomEndOfTheRange)
{
    Scene(6);
    Tick(1400);
    View().m_ptTriangle.y = INT_MAX - 15;
    Tick(1);
    EXPECT_EQ(View().m_ptTriangle.y, INT_MAX - 5);
    Tick(3);
    EXPECT_EQ(View().m_ptTriangle.y, INT_MAX);
    EXPECT_EQ(View().m_ptVelocity[2].y, 10);
    const int x = View().m_ptTriangle.x;
    EXPECT_EQ(LineInSlot(View(), 11), (Segment{x, INT_MAX, x + 150, INT_MAX}));
    // All three corners end on INT_MAX, so this side lies flat as well.
    EXPECT_EQ(LineInSlot(View(), 12), (Segment{x + 150, INT_MAX, x + 37, INT_MAX}));
}

TEST_F(ViewTest, ColourCounterStopsAtTheTopOfTheRangeOutsideTheColourScenes)
{
    // The second argument of Tick picks timer 2. In scene 1 one tick reaches INT_MAX and two more
    // leave it there; in scene 6, where the counter is cyclic, a single tick gives 0.
    Scene(1);
    View().m_nColorStep = INT_MAX - 1;
    Tick(3, 2);
    EXPECT_EQ(View().m_nColorStep, INT_MAX);
    Scene(6);
    View().m_nColorStep = INT_MAX - 1;
    Tick(1, 2);
    EXPECT_EQ(View().m_nColorStep, 0);
}

TEST_F(ViewTest, CountersOutOfTheirRangesComeBack)
{
    for (int scene : {1, 2, 3}) {
        Scene(scene);
        View().m_nStep = INT_MAX;
        Tick(1);
        EXPECT_EQ(View().m_nStep, 0) << "scene " << scene;
    }
    Scene(7);
    View().m_nAngle = INT_MAX;
    Tick(1);
    EXPECT_EQ(View().m_nAngle, 0);
}

// Every member the timer moves set to either end of the range: each scene's
// step stays defined (the sanitizer build checks this) and its own slots hold
// the moved strokes.
TEST_F(ViewTest, EveryMovingMemberAtTheEndsOfTheRange)
{
    for (int extreme : {INT_MIN, INT_MAX}) {
        for (int scene : {1, 2, 3, 4, 6, 7}) {
            Scene(scene);
            CTaveloView& v = View();
            for (CPoint* p : {&v.m_ptCenter, &v.m_ptRect1, &v.m_ptRect2, &v.m_ptTriangle})
                *p = CPoint(extreme, extreme);
            // Positions and velocities get the same extreme, so a plain sum of the two would leave
            // the range in either direction.
            for (CPoint& vel : v.m_ptVelocity)
                vel = CPoint(extreme, extreme);
            for (int* n : {&v.m_nRect1Width, &v.m_nRect1Height, &v.m_nRect2Width, &v.m_nRect2Height,
                           &v.m_nTriangleSize, &v.m_nRadius, &v.m_nSkew, &v.m_nRadiusStep, &v.m_nWidthStep,
                           &v.m_nHeightStep, &v.m_nSkewStep, &v.m_nStep, &v.m_nAngle})
                *n = extreme;
            // Ticks rewrite strokes in their slots and add none, so the count from before them has
            // to hold.
            const int used = probe::UsedPrefix(v);
            Tick(4);
            EXPECT_EQ(probe::UsedPrefix(v), used) << "scene " << scene;
        }
    }
}

} // namespace
