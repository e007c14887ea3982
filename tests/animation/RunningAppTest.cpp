/*
 * Sends commands, mouse input and stretches of virtual time to a headless application, then checks
 * timer periods, paint counts and the stroke table. GoogleTest builds a new fixture, and with it a
 * new application, for each test, so clocks and counters start afresh. Choosing a scene sets the
 * timers it needs and leaves the others running, so the order of scenes matters to the results.
 * Paint counts are compared with one taken just before the step under test.
 */
#include "tests/animation/StrokeProbe.h"
#include "tests/support/HeadlessApp.h"

#include "res/Resource.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// The animation inside the running application: real timers on the virtual
// clock, menu commands and mouse messages, each followed by its paint.
namespace {

using probe::UsedEntries;
using tavelo::test::HeadlessApp;

// Slot 0 is a filler so that scene numbers index directly; the title is scene 10 and is handled in
// Scene().
constexpr UINT kSceneCommand[] = {0, ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3, ID_VIEW_SCENE4,
                                  ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7};

class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so View() can dereference the
        // pointer there.
        ASSERT_TRUE(m_app.Started());
        ASSERT_NE(m_app.View(), nullptr);
    }

    CTaveloView& View() { return *m_app.View(); }
    void Scene(int scene) { m_app.Command(scene == 10 ? ID_VIEW_TITLE : kSceneCommand[scene]); }

    HeadlessApp m_app;
};

struct TimerCase {
    std::vector<int> scenes; // chosen in this order at time 0
    // Periods in milliseconds; nullopt means that the timer has not been started.
    std::optional<UINT> timer1, timer2;
};

class TimerPeriodTest : public RunningAppTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerPeriodTest, SetUpsSetPeriodsAndNeverStopATimer)
{
    const TimerCase& c = GetParam();
    for (int scene : c.scenes)
        Scene(scene);
    EXPECT_EQ(m_app.TimerPeriod(1), c.timer1);
    EXPECT_EQ(m_app.TimerPeriod(2), c.timer2);
}

// The cases with two scenes show what carries over: the title after scene 4 leaves timer 1 at 20,
// and scene 1 after scene 6 resets timer 1 to 1000 but leaves timer 2 at 10.
INSTANTIATE_TEST_SUITE_P(
    Scenes, TimerPeriodTest,
    ::testing::Values(TimerCase{{}, 10000, std::nullopt}, TimerCase{{10}, 10000, std::nullopt},
                      TimerCase{{1}, 1000, std::nullopt}, TimerCase{{2}, 1000, std::nullopt},
                      TimerCase{{3}, 200, std::nullopt}, TimerCase{{4}, 20, std::nullopt},
                      TimerCase{{5}, 10000, 10}, TimerCase{{6}, 120, 10}, TimerCase{{7}, 120, 10},
                      TimerCase{{4, 10}, 20, std::nullopt}, TimerCase{{3, 5}, 200, 10},
                      TimerCase{{6, 1}, 1000, 10}, TimerCase{{7, 10}, 120, 10}));

TEST_F(RunningAppTest, HandTicksOncePerSecondOfVirtualTime)
{
    Scene(1);
    // One millisecond short of the fifteenth tick. The next one brings it, and the hand then
    // points straight down from (235, 312).
    m_app.Advance(14999);
    EXPECT_EQ(View().m_nStep, 14);
    m_app.Advance(1);
    EXPECT_EQ(probe::LineInSlot(View(), 0), (probe::Segment{235, 312, 235, 521}));
}

TEST_F(RunningAppTest, BouncingRectangleTicksEvery20Ms)
{
    Scene(4);
    m_app.Advance(23 * 20);
    EXPECT_EQ(View().m_ptRect1, CPoint(227, 248));
    EXPECT_EQ(View().m_ptVelocity[0], CPoint(-3, 2));
}

TEST_F(RunningAppTest, EveryTimerMessageRepaints)
{
    Scene(5);
    const auto entries = UsedEntries(View());
    const int paints = m_app.PaintCount();
    m_app.Advance(10000); // 1000 colour ticks and one tick of timer 1
    EXPECT_EQ(m_app.PaintCount(), paints + 1001);
    EXPECT_EQ(View().m_nColorStep, 1000 % 100);

    // Identifiers 0 and 3 belong to neither timer, and timer 1 moves nothing in scene 5; still the
    // three messages add three paints, from 1001 to 1004.
    for (UINT_PTR id : {UINT_PTR{0}, UINT_PTR{3}, UINT_PTR{1}})
        m_app.Backend().Deliver(&View(), WM_TIMER, id);
    EXPECT_EQ(m_app.PaintCount(), paints + 1004);
    EXPECT_EQ(UsedEntries(View()), entries);
    EXPECT_EQ(View().m_nColorStep, 0);
}

// Timer 2 keeps running after scene 6; elsewhere its counter only counts up.
TEST_F(RunningAppTest, ColourTimerCarriesIntoLaterScenes)
{
    Scene(6);
    Scene(1);
    const int paints = m_app.PaintCount();
    // 2500 ms hold 250 ticks of 10 ms and 2 of 1000 ms, 252 paints in all. The counter passes 100
    // here, where scene 5 would have wrapped it.
    m_app.Advance(2500);
    EXPECT_EQ(View().m_nColorStep, 250);
    EXPECT_EQ(View().m_nStep, 2);
    EXPECT_EQ(m_app.PaintCount(), paints + 252);
}

// Painting changes state that a later scene reads: the radius scene 1's paint leaves behind sets
// the sizes of scene 4's circles, 10 and 210.
TEST_F(RunningAppTest, SceneFourAfterSceneOnePaintedTakesRadiusTen)
{
    Scene(1);
    ASSERT_EQ(View().m_nRadius, 10); // painting scene 1 sets it
    Scene(4);
    EXPECT_EQ(probe::CircleInSlot(View(), 14), (probe::Circle{235, 312, 10}));
    EXPECT_EQ(probe::CircleInSlot(View(), 15), (probe::Circle{235, 312, 210}));
}

TEST_F(RunningAppTest, MouseStrokeRepaintsOnReleaseOnly)
{
    const int paints = m_app.PaintCount();
    m_app.Press(100, 100);
    EXPECT_EQ(m_app.PaintCount(), paints);
    m_app.Release(300, 500);
    EXPECT_EQ(m_app.PaintCount(), paints + 1);
    EXPECT_EQ(UsedEntries(View()).back(), probe::Line(289, 509, 91, 91));
}

TEST_F(RunningAppTest, FullTableStillRepaintsOnRelease)
{
    Scene(4);
    // Painting is off while 85 clicks join the scene's 15 strokes. The explicit paint afterwards
    // comes before the count is taken, so the one extra paint belongs to the last release.
    m_app.SetAutoPaint(false);
    for (int i = 0; i < 85; ++i) {
        m_app.Press(100, 100);
        m_app.Release(300, 500);
    }
    m_app.SetAutoPaint(true);
    m_app.PaintNow();
    const auto full = UsedEntries(View());
    ASSERT_EQ(full.size(), std::size_t{STROKE_TABLE_SIZE});
    const int paints = m_app.PaintCount();
    m_app.Press(40, 40);
    m_app.Release(400, 60);
    EXPECT_EQ(m_app.PaintCount(), paints + 1);
    EXPECT_EQ(View().m_ptUp, CPoint(399, 69));
    EXPECT_EQ(UsedEntries(View()), full);
}

// Any mix of commands, ticks and clicks, the table stays a prefix and the
// program keeps running.
TEST_F(RunningAppTest, MixedSequenceKeepsTheTableWhole)
{
    m_app.SetAutoPaint(false);
    const int scenes[] = {4, 7, 5, 6, 1, 10, 2, 3, 7, 4};
    int n = 0;
    for (int scene : scenes) {
        Scene(scene);
        for (int i = 0; i < 30; ++i, ++n) {
            // Points run over x from -20 to 499 and y from -30 to 669, so some fall outside the
            // raster on all four sides. Since n is not reset between scenes, the clicks differ
            // from scene to scene.
            m_app.Press((n * 37) % 520 - 20, (n * 53) % 700 - 30);
            m_app.Release((n * 71) % 520 - 20, (n * 29) % 700 - 30);
            // 37 is no multiple of the timer periods, so ticks fall at shifting places between the
            // clicks.
            m_app.Advance(37);
        }
        EXPECT_GE(probe::UsedPrefix(View()), 0) << "scene " << scene;
    }
    m_app.PaintNow();
    // An exit status would mean that the application had ended during the sequence.
    EXPECT_FALSE(m_app.ExitStatus().has_value());
}

} // namespace
