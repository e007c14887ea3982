/*
 * Drives the view's mouse handlers directly and checks where points snap and which strokes they
 * add. A press stores its snapped point; a release stores its own and appends a stroke from there
 * back to the last press. The strokes go behind those the scene has set up, until the table is
 * full.
 */
#include "tests/animation/ViewFixture.h"

#include <climits>

namespace {

using probe::Line;
using probe::UsedEntries;
using probe::UsedPrefix;

// The expected values follow cells of 22 pixels from 15 on, with the snap point 10 in: 100 is in
// cell (100 - 15) / 22 = 3, so it gives 25 + 3 * 22 = 91. An axis outside the raster keeps its
// earlier value, hence the 91s.
struct SnapCase {
    const char* name;
    CPoint press;
    CPoint snapped; // after an earlier press at (100, 100), which snaps to (91, 91)
};

class SnapTest : public ViewTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, PressSnapsEachAxisOnItsOwn)
{
    const SnapCase& c = GetParam();
    View().OnLButtonDown(0, CPoint(100, 100));
    ASSERT_EQ(View().m_ptDown, CPoint(91, 91));
    View().OnLButtonDown(0, c.press);
    EXPECT_EQ(View().m_ptDown, c.snapped);
}

TEST_P(SnapTest, ReleaseSnapsLikeThePress)
{
    const SnapCase& c = GetParam();
    View().OnLButtonUp(0, CPoint(100, 100));
    View().OnLButtonUp(0, c.press);
    EXPECT_EQ(View().m_ptUp, c.snapped);
}

// The raster takes x from 15 to 454 and y from 15 to 608, so y = 600 still snaps where x = 600
// would not.
INSTANTIATE_TEST_SUITE_P(
    Points, SnapTest,
    ::testing::Values(SnapCase{"lastOfColumn0", {36, 36}, {25, 25}},
                      SnapCase{"firstOfColumn1", {37, 37}, {47, 47}},
                      SnapCase{"firstOfColumn0", {15, 15}, {25, 25}},
                      SnapCase{"edge", {14, 14}, {91, 91}},
                      SnapCase{"beforeTheRaster", {13, 13}, {91, 91}},
                      SnapCase{"lastColumnAndRow", {454, 608}, {443, 597}},
                      SnapCase{"pastTheRaster", {455, 609}, {91, 91}},
                      SnapCase{"xOnly", {300, 5}, {289, 91}},
                      SnapCase{"yOnly", {-5, 500}, {91, 509}},
                      SnapCase{"rowsGoOnBelowTheLastColumn", {700, 600}, {91, 597}},
                      SnapCase{"intRange", {INT_MIN, INT_MAX}, {91, 91}}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST_F(ViewTest, ReleaseAddsTheStrokeBackToThePress)
{
    Click(CPoint(100, 100), CPoint(300, 500));
    EXPECT_EQ(View().m_ptDown, CPoint(91, 91));
    EXPECT_EQ(View().m_ptUp, CPoint(289, 509));
    ASSERT_EQ(UsedPrefix(View()), 16);
    EXPECT_EQ(UsedEntries(View())[15], Line(289, 509, 91, 91));
}

// The second release takes the next slot, 16, and ends at the same press point (91, 91).
TEST_F(ViewTest, ReleaseWithoutPressPairsWithTheLastPress)
{
    Click(CPoint(100, 100), CPoint(300, 500));
    View().OnLButtonUp(0, CPoint(40, 40));
    EXPECT_EQ(UsedEntries(View())[16], Line(47, 47, 91, 91));
}

TEST_F(ViewTest, ClickInOneCellAddsAZeroLengthStroke)
{
    Scene(5);
    Click(CPoint(100, 100), CPoint(95, 85));
    EXPECT_EQ(UsedEntries(View()), (std::vector<probe::Entry>{Line(91, 91, 91, 91)}));
}

// The second number is the count of strokes the scene sets up, and so the slot of the new one.
// Going from 14 down to 0 would show strokes left over from the scene before.
TEST_F(ViewTest, MouseStrokesFollowTheScenesStrokes)
{
    for (auto [scene, first] : {std::pair{7, 14}, std::pair{5, 0}, std::pair{1, 1}, std::pair{4, 15}}) {
        Scene(scene);
        Click(CPoint(100, 100), CPoint(300, 500));
        EXPECT_EQ(UsedPrefix(View()), first + 1) << "scene " << scene;
        EXPECT_EQ(UsedEntries(View())[first], Line(289, 509, 91, 91)) << "scene " << scene;
    }
}

TEST_F(ViewTest, FullTableKeepsTheReleasePointButAddsNothing)
{
    Scene(4);
    // Scene 4 has 15 strokes of its own, so 85 clicks fill the table exactly.
    for (int i = 0; i < 85; ++i)
        Click(CPoint(100, 100), CPoint(300, 500));
    ASSERT_EQ(UsedPrefix(View()), STROKE_TABLE_SIZE);
    const auto full = UsedEntries(View());

    Click(CPoint(40, 40), CPoint(400, 60));
    EXPECT_EQ(View().m_ptDown, CPoint(47, 47));
    EXPECT_EQ(View().m_ptUp, CPoint(399, 69));
    EXPECT_EQ(UsedEntries(View()), full);
}

} // namespace
