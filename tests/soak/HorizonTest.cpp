#include "tests/support/HeadlessApp.h"

#include "animation/Stroke.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The quantities that grow without end (scene 7's width, the shapes that
// leave scenes 4 and 6 for good, the colour counter outside scenes 5 to 7)
// reach the ends of the int range only after months of running. Here they are
// put next to those ends and the running application ticks and paints on:
// the arithmetic stays defined (the sanitizer build checks that) and every
// frame is still composed in full.
namespace {

using tavelo::test::HeadlessApp;

// A colour no frame draws: a pixel that keeps it was not painted.
constexpr std::uint32_t kUnpainted = 0x00123456;

using Pixels = std::vector<std::uint32_t>;

class HorizonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.Started());
        ASSERT_NE(m_app.View(), nullptr);
        m_app.SetAutoPaint(false);
    }

    CTaveloView& View() { return *m_app.View(); }

    void Scene(int scene)
    {
        constexpr UINT commands[] = {ID_VIEW_TITLE,  ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3,
                                     ID_VIEW_SCENE4, ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7};
        if (scene == 8 || scene == 9) {
            View().m_nScene = scene;
            View().SetupScene();
        } else {
            m_app.Command(commands[scene == 10 ? 0 : scene]);
        }
    }

    void Tick(int count, UINT_PTR id = 1)
    {
        for (int i = 0; i < count; ++i)
            m_app.Backend().Deliver(m_app.View(), WM_TIMER, id);
    }

    // Paints on a client area filled with kUnpainted and returns the frame.
    Pixels Frame()
    {
        CBitmap& surface = m_app.Backend().View()->ClientSurface();
        std::fill_n(surface.Bits(), std::size_t(surface.Width()) * std::size_t(surface.Height()), kUnpainted);
        const int paints = m_app.PaintCount();
        m_app.PaintNow();
        EXPECT_EQ(m_app.PaintCount(), paints + 1);
        const CBitmap& canvas = m_app.Canvas();
        Pixels pixels(canvas.Bits(), canvas.Bits() + std::size_t(canvas.Width()) * std::size_t(canvas.Height()));
        EXPECT_FALSE(pixels.empty());
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kUnpainted), 0) << "part of the frame was not drawn";
        return pixels;
    }

    Stroke& InSlot(int slot) { return View().m_pStrokes[View().m_nStrokeIndex[slot]]; }

    // The frame with the strokes of the given slots left out of painting.
    Pixels FrameWithout(std::initializer_list<int> slots)
    {
        for (int slot : slots)
            InSlot(slot).m_nActive = 0;
        Pixels pixels = Frame();
        for (int slot : slots)
            InSlot(slot).m_nActive = 1;
        return pixels;
    }

    void SetLine(int slot, int x1, int y1, int x2, int y2)
    {
        Stroke& s = InSlot(slot);
        s.m_nX1 = x1;
        s.m_nY1 = y1;
        s.m_nX2 = x2;
        s.m_nY2 = y2;
    }

    HeadlessApp m_app;
};

// A shape past the end of the range crosses no tile: its frame is the frame
// without it.
TEST_F(HorizonTest, SceneFourRectangleAtTheLeftEndIsOutOfThePicture)
{
    Scene(4);
    Tick(3100);
    View().m_ptRect1.x = INT_MIN + 4;
    Tick(10);
    EXPECT_EQ(View().m_ptRect1.x, INT_MIN);
    EXPECT_EQ(View().m_ptVelocity[0].x, -3);
    EXPECT_EQ(InSlot(3).m_nX1, INT_MIN);
    const Pixels atLimit = Frame();
    EXPECT_EQ(atLimit, FrameWithout({3, 4, 5, 6}));
    Tick(1000);
    EXPECT_EQ(View().m_ptRect1.x, INT_MIN);
    EXPECT_EQ(Frame(), FrameWithout({3, 4, 5, 6}));
}

TEST_F(HorizonTest, SceneSixTriangleAtTheBottomEndIsOutOfThePicture)
{
    Scene(6);
    Tick(1400);
    View().m_ptTriangle.y = INT_MAX - 15;
    Tick(5);
    EXPECT_EQ(View().m_ptTriangle.y, INT_MAX);
    EXPECT_EQ(View().m_ptVelocity[2].y, 10);
    EXPECT_EQ(Frame(), FrameWithout({11, 12, 13}));
    Tick(1000, 1);
    EXPECT_EQ(View().m_ptTriangle.y, INT_MAX);
    EXPECT_EQ(Frame(), FrameWithout({11, 12, 13}));
}

// At the bottom of the range the rectangle's top and bottom sides still run
// right across the picture; they cut it as sides a million pixels long do.
TEST_F(HorizonTest, SceneSevenWidthAtTheBottomEndStillCutsAcrossThePicture)
{
    Scene(7);
    Tick(470);
    View().m_nRect1Width = INT_MIN + 25;
    Tick(3);
    ASSERT_EQ(View().m_nRect1Width, INT_MIN);
    const Pixels atLimit = Frame();

    const Stroke top = InSlot(3), bottom = InSlot(5);
    ASSERT_EQ(top.m_nY1, top.m_nY2);
    ASSERT_EQ(bottom.m_nY1, bottom.m_nY2);
    ASSERT_LT(top.m_nX2, -1'000'000);
    ASSERT_GT(top.m_nX1, 1'000'000);
    const int x = View().m_ptRect1.x, far = 1'000'000;
    SetLine(3, x + far, top.m_nY1, x - far, top.m_nY1);
    SetLine(4, x - far, top.m_nY1, x - far, bottom.m_nY1);
    SetLine(5, x - far, bottom.m_nY1, x + far, bottom.m_nY1);
    SetLine(6, x + far, bottom.m_nY1, x + far, top.m_nY1);
    EXPECT_EQ(atLimit, Frame());

    // The sides at the limit do cut: without them the frame differs.
    Tick(1);
    EXPECT_NE(Frame(), FrameWithout({3, 5}));
}

// Painting reads the counter only in scenes 5 to 7; elsewhere it counts up to
// the top of the range and stops there.
TEST_F(HorizonTest, ColourCounterAtTheTopChangesNoFrameOutsideTheColourScenes)
{
    for (int scene : {1, 2, 3, 4, 10, 8, 9}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Scene(scene);
        View().m_nColorStep = INT_MAX - 2;
        Tick(5, 2);
        EXPECT_EQ(View().m_nColorStep, INT_MAX);
        const Pixels atTop = Frame();
        View().m_nColorStep = 0;
        EXPECT_EQ(atTop, Frame());
    }
}

// In the colour scenes the counter wraps at 100; a counter set to the top of
// the range is read as the same step of the cycle (INT_MAX: ten-step group
// 214748364, which is 4 around the palette, and 7 tenths).
TEST_F(HorizonTest, ColourCounterAtTheTopIsAStepOfTheCycleInTheColourScenes)
{
    for (int scene : {5, 6, 7}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Scene(scene);
        View().m_nColorStep = INT_MAX;
        const Pixels atTop = Frame();
        View().m_nColorStep = 47;
        EXPECT_EQ(atTop, Frame());
        View().m_nColorStep = INT_MAX;
        Tick(1, 2);
        EXPECT_EQ(View().m_nColorStep, 0);
    }
}

// Every member a step moves, at either end of the range, in every scene:
// ticks and frames stay defined and every frame is drawn in full. Scene 1
// places its centre at every set-up and never moves it; it keeps it.
class ExtremeStateTest : public HorizonTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExtremeStateTest, EveryMovingMemberAtEitherEnd)
{
    const int scene = GetParam();
    for (int extreme : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE("extreme " + std::to_string(extreme));
        Scene(scene);
        CTaveloView& v = View();
        for (CPoint* p : {&v.m_ptCenter, &v.m_ptRect1, &v.m_ptRect2, &v.m_ptTriangle, &v.m_ptOrbit})
            if (scene != 1 || p != &v.m_ptCenter)
                *p = CPoint(extreme, extreme);
        for (CPoint& vel : v.m_ptVelocity)
            vel = CPoint(extreme, extreme);
        for (int* n : {&v.m_nRect1Width, &v.m_nRect1Height, &v.m_nRect2Width, &v.m_nRect2Height,
                       &v.m_nTriangleSize, &v.m_nRadius, &v.m_nSkew, &v.m_nRadiusStep, &v.m_nWidthStep,
                       &v.m_nHeightStep, &v.m_nSkewStep, &v.m_nStep, &v.m_nAngle, &v.m_nColorStep})
            *n = extreme;
        Frame();
        for (int i = 0; i < 4; ++i) {
            Tick(1, 1);
            Tick(1, 2);
            Frame();
        }
        // Clicks still add strokes that cut the picture.
        m_app.Press(100, 100);
        m_app.Release(300, 500);
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExtremeStateTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

} // namespace
