/*
 * Checks what choosing a scene puts into the view's stroke table: the lines and circles, their
 * order, the index slots that point at them, and the counters and geometry members set alongside.
 * The expected tables are joined from shared shapes and run through one parameterised test. Other
 * tests follow values that carry over from one scene to the next, and the limits of adding and
 * rewriting strokes. The last test holds the view's scene rows against the View menu.
 */
#include "tests/animation/ViewFixture.h"

#include "res/Resources.h"
#include "view/TaveloView.h"

#include <climits>
#include <vector>

namespace {

using probe::Line;
using probe::Ring;
using probe::UsedEntries;
using probe::UsedPrefix;

// The shapes of scenes 3, 4 and 6 after the two fixed lines.
const std::vector<probe::Entry> kRect1 = {Line(158, 202, 378, 202), Line(378, 202, 378, 552),
                                          Line(378, 552, 158, 552), Line(158, 552, 158, 202)};
// Each side starts where the one before ended and the last returns to the first corner, so the
// order and direction of the lines are part of what is compared. The sides are 197 long.
const std::vector<probe::Entry> kUprightRect2 = {Line(92, 92, 289, 92), Line(289, 92, 289, 289),
                                                 Line(289, 289, 92, 289), Line(92, 289, 92, 92)};
// The upright rectangle with its lower edge moved 50 to the right: 289 becomes 339 and 92 becomes
// 142, while the upper edge stays.
const std::vector<probe::Entry> kSlantedRect2 = {Line(92, 92, 289, 92), Line(289, 92, 339, 289),
                                                 Line(339, 289, 142, 289), Line(142, 289, 92, 92)};
const std::vector<probe::Entry> kTriangle = {Line(98, 316, 248, 358), Line(248, 358, 135, 463),
                                             Line(135, 463, 98, 316)};

// Joins the parts in argument order, which is the order the strokes must have in the table.
std::vector<probe::Entry> Join(std::initializer_list<std::vector<probe::Entry>> parts)
{
    std::vector<probe::Entry> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both lines run 370 across and 250 up, so they are parallel. Scene 10 has its own pair, 375
// across, and does not use these.
const std::vector<probe::Entry> kSceneLines = {Line(80, 600, 450, 350), Line(60, 580, 430, 330)};
const std::vector<probe::Entry> kCircles = {Ring(235, 312, 100), Ring(235, 312, 210)};

// One scene's expected outcome. slots[i] names the slot that must hold i, the table index of the
// stroke added as number i. For scene 2, slot 1 holds 0 (the line) and slot 15 holds 1 (the
// circle).
struct SceneTable {
    int scene;
    std::vector<probe::Entry> entries;
    std::vector<int> slots; // the m_nStrokeIndex slots filled, in adding order
};

// Both ends are included: Range(1, 13) gives 13 slots, one for each of scene 3's 2 + 4 + 4 + 3
// strokes.
std::vector<int> Range(int first, int last)
{
    std::vector<int> r;
    for (int i = first; i <= last; ++i)
        r.push_back(i);
    return r;
}

// Must stay below the shapes it is joined from, as objects in one source file are initialised in
// the order they are defined. Scene 10 must stay at index 7, where the construction test looks it
// up. Scene 7 has only the inner circle, hence 14 slots where scenes 4, 6 and 10 have 15.
const SceneTable kTables[] = {
    {1, {Line(235, 312, 445, 312)}, {0}},
    {2, {Line(235, 312, 425, 312), Ring(235, 312, 210)}, {1, 15}},
    {3, Join({kSceneLines, kRect1, kUprightRect2, kTriangle}), Range(1, 13)},
    {4, Join({kSceneLines, kRect1, kUprightRect2, kTriangle, kCircles}), Range(1, 15)},
    {5, {}, {}},
    {6, Join({kSceneLines, kRect1, kSlantedRect2, kTriangle, kCircles}), Range(1, 15)},
    {7,
     Join({kSceneLines, kRect1,
           {Line(86, 75, 284, 75), Line(284, 75, 334, 265), Line(334, 265, 136, 265), Line(136, 265, 86, 75),
            Line(235, 340, 65, 340), Line(65, 340, 150, 490), Line(150, 490, 235, 340), Ring(235, 312, 100)}}),
     Range(1, 14)},
    {10,
     Join({{Line(77, 600, 452, 350), Line(55, 580, 430, 330)}, kRect1, kSlantedRect2, kTriangle, kCircles}),
     Range(1, 15)},
};

class SceneTableTest : public ViewTest, public ::testing::WithParamInterface<SceneTable> {};

TEST_P(SceneTableTest, SetUpPlacesTheScenesStrokesInOrder)
{
    const SceneTable& t = GetParam();
    Scene(3); // leave some other scene's strokes and counters behind
    Tick(7);
    Scene(t.scene);

    EXPECT_EQ(View().m_nScene, t.scene);
    EXPECT_EQ(View().m_nStep, 0);
    EXPECT_EQ(View().m_nColorStep, 0);
    EXPECT_EQ(UsedPrefix(View()), static_cast<int>(t.entries.size()));
    EXPECT_EQ(UsedEntries(View()), t.entries);
    for (std::size_t i = 0; i < t.slots.size(); ++i)
        EXPECT_EQ(View().m_nStrokeIndex[t.slots[i]], static_cast<int>(i)) << "slot " << t.slots[i];
}

// The scene number becomes the test's name, as in Scene10. GoogleTest needs these names to be
// unique, so a scene can have only one row in kTables.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneTableTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<SceneTable>& info) {
                             return "Scene" + std::to_string(info.param.scene);
                         });

TEST_F(ViewTest, ConstructionLeavesTheTitleTable)
{
    EXPECT_EQ(View().m_nScene, 10);
    EXPECT_EQ(View().m_nStep, 0);
    EXPECT_EQ(View().m_nColorStep, 0);
    // Index 7 is the row of scene 10, the scene a new view starts in.
    EXPECT_EQ(UsedEntries(View()), kTables[7].entries);
    EXPECT_EQ(UsedPrefix(View()), 15);
    EXPECT_EQ(View().m_ptCenter, CPoint(235, 312));
    EXPECT_EQ(View().m_nRadius, 100);
}

TEST_F(ViewTest, ValuesLeftOpenStartAtZero)
{
    EXPECT_EQ(View().m_ptDown, CPoint(0, 0));
    EXPECT_EQ(View().m_ptUp, CPoint(0, 0));
    EXPECT_EQ(View().m_nAngle, 0);
}

TEST_F(ViewTest, SceneOutsideTheListLeavesTheTableEmpty)
{
    // The numbers just beside the valid ones, 1 to 7 and 10, together with a negative and the
    // largest int. The scene is stored directly and SetupScene called by hand; the ticks
    // afterwards must not add strokes either.
    for (int scene : {0, 8, 9, 11, -1, INT_MAX}) {
        View().m_nScene = scene;
        View().SetupScene();
        EXPECT_EQ(UsedPrefix(View()), 0) << "scene " << scene;
        Tick(3);
        Tick(3, 2);
        EXPECT_EQ(UsedPrefix(View()), 0) << "scene " << scene;
    }
}

// The two members can hold one line only, and the second one set up is what remains: in scene 6
// the line from (60, 580), not the one from (80, 600).
TEST_F(ViewTest, FixedLineMembersKeepTheSecondLine)
{
    Scene(6);
    EXPECT_EQ(View().m_ptLineFrom, CPoint(60, 580));
    EXPECT_EQ(View().m_ptLineTo, CPoint(430, 330));
    Scene(10);
    EXPECT_EQ(View().m_ptLineFrom, CPoint(55, 580));
    EXPECT_EQ(View().m_ptLineTo, CPoint(430, 330));
}

TEST_F(ViewTest, SceneSevenSetsItsStepsAndVerticesButKeepsTheAngle)
{
    // A value no setup would choose by chance, so that finding it again shows the setup leaves the
    // angle alone.
    View().m_nAngle = 77;
    Scene(7);
    EXPECT_EQ(View().m_nAngle, 77);
    EXPECT_EQ(View().m_nRadiusStep, 6);
    EXPECT_EQ(View().m_nWidthStep, 10);
    EXPECT_EQ(View().m_nHeightStep, -8);
    EXPECT_EQ(View().m_nSkewStep, 8);
    // The skew is the sideways shift of the rectangle's lower edge in scene 7's row of kTables,
    // from 284 to 334. The three vertices below are the corners of that row's triangle.
    EXPECT_EQ(View().m_nSkew, 50);
    EXPECT_EQ(View().m_ptVertex1, CPoint(235, 340));
    EXPECT_EQ(View().m_ptVertex2, CPoint(65, 340));
    EXPECT_EQ(View().m_ptVertex3, CPoint(150, 490));
}

TEST_F(ViewTest, VelocitiesOfTheBouncingScenes)
{
    Scene(4);
    EXPECT_EQ(View().m_ptVelocity[0], CPoint(3, 2));
    EXPECT_EQ(View().m_ptVelocity[1], CPoint(-1, -2));
    EXPECT_EQ(View().m_ptVelocity[2], CPoint(2, -4));
    // Scene 6 follows scene 4 on the same view, so its velocities must replace those already
    // there.
    Scene(6);
    EXPECT_EQ(View().m_ptVelocity[0], CPoint(8, 5));
    EXPECT_EQ(View().m_ptVelocity[1], CPoint(-4, -6));
    EXPECT_EQ(View().m_ptVelocity[2], CPoint(6, -10));
    EXPECT_EQ(View().m_ptVelocity[3], CPoint(-6, 8));
}

TEST_F(ViewTest, ChoosingTheCurrentSceneAgainRestartsIt)
{
    Scene(3);
    const auto fresh = UsedEntries(View());
    // Moves the strokes, the colours and the mouse points away from their start, so that a restart
    // which forgets one of the compared values shows up.
    Tick(50);
    Tick(5, 2);
    Click(CPoint(100, 100), CPoint(300, 500));
    Scene(3);
    EXPECT_EQ(View().m_nStep, 0);
    EXPECT_EQ(View().m_nColorStep, 0);
    EXPECT_EQ(UsedEntries(View()), fresh);
    EXPECT_EQ(UsedPrefix(View()), 13);
}

// Scene 4 takes the centre and the inner radius as earlier scenes left them.
TEST_F(ViewTest, SceneFourCirclesFollowTheSceneBefore)
{
    Scene(4);
    EXPECT_EQ(probe::CircleInSlot(View(), 14), (probe::Circle{235, 312, 100}));

    // The centre moves by velocity 3, (-6, 8), at each tick: 19 ticks take (235, 312) to (121,
    // 464). The assertion comes first because the circles expected below rest on that position.
    Scene(6);
    Tick(19);
    ASSERT_EQ(View().m_ptCenter, CPoint(121, 464));
    Scene(4);
    EXPECT_EQ(probe::CircleInSlot(View(), 14), (probe::Circle{121, 464, 100}));
    EXPECT_EQ(probe::CircleInSlot(View(), 15), (probe::Circle{121, 464, 210}));

    // Scene 7 puts the centre back and grows the radius by 6 a tick: 100 + 11 * 6 = 166. Scene 4
    // then takes over that radius.
    Scene(7);
    Tick(11);
    ASSERT_EQ(View().m_nRadius, 166);
    Scene(4);
    EXPECT_EQ(probe::CircleInSlot(View(), 14), (probe::Circle{235, 312, 166}));
}

TEST_F(ViewTest, AddTakesTheFirstFreeEntry)
{
    // Scene 5 has no strokes of its own, so it serves as an empty table and the first index
    // returned is 0.
    Scene(5);
    EXPECT_EQ(View().AddLineStroke(1, 2, 3, 4), 0);
    EXPECT_EQ(View().AddCircleStroke(5, 6, 7), 1);
    EXPECT_EQ(UsedEntries(View()), (std::vector<probe::Entry>{Line(1, 2, 3, 4), Ring(5, 6, 7)}));
}

TEST_F(ViewTest, SetRewritesOnlyEntriesInUse)
{
    Scene(5);
    View().AddLineStroke(1, 2, 3, 4);
    EXPECT_EQ(View().SetLineStroke(0, 9, 8, 7, 6), 0);
    EXPECT_EQ(View().SetCircleStroke(0, 10, 20, 30), 0); // a set may change the kind
    EXPECT_EQ(UsedEntries(View()), (std::vector<probe::Entry>{Ring(10, 20, 30)}));

    // Entry 5 lies within the table but is not in use. The set must refuse it with -1 and must not
    // bring it into use.
    EXPECT_EQ(View().SetLineStroke(5, 1, 1, 2, 2), -1);
    EXPECT_EQ(View().SetCircleStroke(5, 1, 1, 2), -1);
    EXPECT_EQ(View().m_pStrokes[5].m_nActive, 0);
    for (int index : {-1, 100, INT_MIN, INT_MAX}) {
        EXPECT_EQ(View().SetLineStroke(index, 1, 1, 2, 2), -1);
        EXPECT_EQ(View().SetCircleStroke(index, 1, 1, 2), -1);
    }
    EXPECT_EQ(UsedPrefix(View()), 1);
}

TEST_F(ViewTest, FullTableAddsNothing)
{
    Scene(4);
    // Scene 4 already fills entries 0 to 14, so the first free one is 15 and each added line must
    // return its own loop number.
    for (int i = 15; i < STROKE_TABLE_SIZE; ++i)
        ASSERT_EQ(View().AddLineStroke(i, i, -i, -i), i);
    const auto full = UsedEntries(View());
    EXPECT_EQ(View().AddLineStroke(1, 1, 1, 1), -1);
    EXPECT_EQ(View().AddCircleStroke(1, 1, 1), -1);
    EXPECT_EQ(UsedEntries(View()), full);
    EXPECT_EQ(UsedPrefix(View()), STROKE_TABLE_SIZE);
}

} // namespace

// The scene table and the View menu list the same commands in the same
// order: a row without its menu item, or an item without its row, fails.
TEST(SceneTable, HoldsTheViewMenusCommandsInOrder)
{
    // The popup is found by its exact text. If that text changes, the list stays empty and the
    // assertion below stops the test, instead of comparing against nothing.
    std::vector<UINT> menu;
    for (const res::MenuPopup& popup : res::MainMenu()) {
        if (popup.text == "表示(&V)") {
            for (const res::MenuItem& item : popup.items)
                menu.push_back(item.command);
        }
    }
    ASSERT_FALSE(menu.empty());
    std::vector<UINT> rows;
    for (const CTaveloView::SceneRow& row : CTaveloView::Scenes()) {
        rows.push_back(row.command);
        // Compares addresses, so FindScene must return the row itself and not a copy. Two rows
        // with the same scene number would fail here too.
        EXPECT_EQ(CTaveloView::FindScene(row.scene), &row);
    }
    EXPECT_EQ(rows, menu);
}
