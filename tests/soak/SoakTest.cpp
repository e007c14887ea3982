#include "tests/soak/LiveAllocations.h"
#include "tests/support/HeadlessApp.h"

#include "animation/Stroke.h"
#include "res/Resource.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// A million ticks of each scene in the running application, a frame composed
// every so many ticks, with clicks and scene changes mixed in. The sanitizer
// build runs the same tests, so memory errors and undefined behaviour on the
// way fail them too.
namespace {

using tavelo::test::HeadlessApp;

constexpr int kTicks = 1'000'000;
constexpr int kTicksPerFrame = 1'000;
// Scenes 6 and 7 tick timer 1 every 120 ms and timer 2 every 10 ms.
constexpr int kColorTicksPerTick = 12;
// A prime, so that clicks fall on every phase of the scenes' cycles.
constexpr int kTicksPerClick = 997;
// Every so often the scene is left for a while and chosen again, which
// empties the stroke table and restarts the scene.
constexpr int kTicksPerDetour = 100'000;
constexpr int kDetourTicks = 50;

UINT CommandOf(int scene)
{
    constexpr UINT commands[] = {ID_VIEW_TITLE,  ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3,
                                 ID_VIEW_SCENE4, ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7};
    return commands[scene == 10 ? 0 : scene];
}

// Pieces are rebuilt by every frame and their number follows the picture;
// they are the only blocks whose count may change from frame to frame.
std::int64_t PieceCount(const CTaveloView& view)
{
    std::int64_t pieces = 0;
    for (int i = 1; i <= view.m_nColumns * view.m_nRows; ++i)
        for (const Tile* p = view.m_pTiles[i].m_pNext.get(); p; p = p->m_pNext.get())
            ++pieces;
    return pieces;
}

int UsedStrokes(const CTaveloView& view)
{
    int used = 0;
    while (used < STROKE_TABLE_SIZE && view.m_pStrokes[used].m_nActive == 1)
        ++used;
    for (int i = used; i < STROKE_TABLE_SIZE; ++i)
        if (view.m_pStrokes[i].m_nActive != 0)
            return -1;
    return used;
}

class Soak {
public:
    explicit Soak(int scene) : m_scene(scene)
    {
        // Room for every frame's count, so that the record adds no block.
        m_live.reserve(kTicks / kTicksPerFrame + kTicks / kTicksPerDetour);
        m_app.SetAutoPaint(false);
        if (Started())
            Choose(scene);
    }

    bool Started() { return m_app.Started() && m_app.View(); }
    CTaveloView& View() { return *m_app.View(); }
    int TicksSinceSetup() const { return m_ticksSinceSetup; }
    const std::vector<std::int64_t>& LiveOtherThanPieces() const { return m_live; }
    int Frames() const { return static_cast<int>(m_live.size()); }

    // Scenes 8 and 9 have no menu command; they are set on the view directly.
    void Choose(int scene)
    {
        m_current = scene;
        m_ticksSinceSetup = 0;
        if (scene == 8 || scene == 9) {
            View().m_nScene = scene;
            View().SetupScene();
        } else {
            m_app.Command(CommandOf(scene));
        }
    }

    void Tick()
    {
        Deliver(1);
        if (m_current >= 5 && m_current <= 7)
            for (int i = 0; i < kColorTicksPerTick; ++i)
                Deliver(2);
        ++m_ticksSinceSetup;
    }

    void Frame()
    {
        m_app.PaintNow();
        m_live.push_back(LiveAllocations() - PieceCount(View()));
    }

    // Points inside and outside the click raster, from a fixed sequence.
    void Click()
    {
        const CPoint down = NextPoint(), up = NextPoint();
        m_app.Press(down.x, down.y);
        m_app.Release(up.x, up.y);
    }

    void Detour()
    {
        static constexpr int others[] = {1, 2, 3, 4, 5, 6, 7, 10, 8, 9};
        int next = others[m_detours++ % std::size(others)];
        if (next == m_scene)
            next = others[m_detours++ % std::size(others)];
        Choose(next);
        for (int i = 0; i < kDetourTicks; ++i)
            Tick();
        Frame();
        Choose(m_scene);
    }

    int PaintCount() const { return m_app.PaintCount(); }

private:
    void Deliver(UINT_PTR id) { m_app.Backend().Deliver(m_app.View(), WM_TIMER, id); }

    CPoint NextPoint()
    {
        const int x = static_cast<int>(Next() % 580) - 50;
        const int y = static_cast<int>(Next() % 760) - 50;
        return {x, y};
    }

    std::uint32_t Next()
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return m_seed >> 8;
    }

    HeadlessApp m_app;
    int m_scene;
    int m_current = 10;
    int m_ticksSinceSetup = 0;
    int m_detours = 0;
    std::uint32_t m_seed = 12345;
    std::vector<std::int64_t> m_live;
};

class SoakTest : public ::testing::TestWithParam<int> {};

// What a scene that has run n ticks since its set-up shows in the long run.
void ExpectLongRun(int scene, int n, const CTaveloView& v)
{
    switch (scene) {
    case 1:
        EXPECT_EQ(v.m_nStep, n % 60);
        break;
    case 2:
    case 3:
        EXPECT_EQ(v.m_nStep, n % 360);
        break;
    case 4:
        // Past both the right and the lower limit after tick 3015, rectangle 1
        // turns on the lower limit every tick and travels left for good.
        EXPECT_EQ(v.m_ptRect1.x, 227 - 3 * (n - 3015));
        EXPECT_TRUE(v.m_ptRect1.y == 252 || v.m_ptRect1.y == 254) << v.m_ptRect1.y;
        EXPECT_EQ(v.m_ptVelocity[0].x, -3);
        break;
    case 6:
        // Past the right limit after tick 1350, the triangle falls for good.
        EXPECT_EQ(v.m_ptTriangle.y, 16 + 10 * (n - 1350));
        EXPECT_TRUE(v.m_ptTriangle.x == 302 || v.m_ptTriangle.x == 308) << v.m_ptTriangle.x;
        EXPECT_EQ(v.m_ptVelocity[2].y, 10);
        break;
    case 7:
        // From tick 462 the height stays past its limit and the width falls
        // by 10 every tick.
        EXPECT_EQ(v.m_nRect1Width, 350 - 10 * (n - 461));
        EXPECT_TRUE(v.m_nRect1Height == 406 || v.m_nRect1Height == 414) << v.m_nRect1Height;
        break;
    default:
        break;
    }
    if (scene >= 5 && scene <= 7) {
        EXPECT_GE(v.m_nColorStep, 0);
        EXPECT_LT(v.m_nColorStep, 100);
    }
}

TEST_P(SoakTest, AMillionTicksKeepTheSceneGoingWithoutGrowth)
{
    const int scene = GetParam();
    Soak soak(scene);
    ASSERT_TRUE(soak.Started());
    const int paintsBefore = soak.PaintCount();

    for (int tick = 1; tick <= kTicks; ++tick) {
        soak.Tick();
        if (tick % kTicksPerClick == 0)
            soak.Click();
        if (tick % kTicksPerFrame == 0)
            soak.Frame();
        if (tick % kTicksPerDetour == 0 && tick < kTicks)
            soak.Detour();
    }

    const CTaveloView& v = soak.View();
    EXPECT_EQ(v.m_nScene, scene);
    EXPECT_GT(soak.TicksSinceSetup(), kTicksPerDetour / 2);
    ExpectLongRun(scene, soak.TicksSinceSetup(), v);
    const int used = UsedStrokes(v);
    EXPECT_GE(used, 0) << "the strokes in use are not a prefix of the table";
    EXPECT_EQ(soak.PaintCount() - paintsBefore, soak.Frames());

    // Outside the pieces, every frame ends with no more blocks than the first.
    const auto& live = soak.LiveOtherThanPieces();
    ASSERT_FALSE(live.empty());
    const std::int64_t first = live.front();
    const auto most = std::max_element(live.begin(), live.end());
    EXPECT_LE(*most, first) << "frame " << (most - live.begin()) << " of " << live.size();
    EXPECT_EQ(live.back(), first);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoakTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

} // namespace
