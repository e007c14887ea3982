/*
 * Checks that the application's view comes up with fixed layout numbers, a laid-out tile array and
 * a colour map equal to PICTURE_COLORS. Each test gets a HeadlessApp of its own and only reads
 * from its view, so none depends on another.
 */
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"
#include "view/Grid.h"

#include <gtest/gtest.h>

namespace {

// The view as the program builds it: layout members, tiles and colour map.
class BuiltView : public ::testing::Test {
protected:
    tavelo::test::HeadlessApp m_app;
    CTaveloView* m_view = nullptr;

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the bodies use m_view without
        // a null check.
        ASSERT_TRUE(m_app.Started());
        m_view = m_app.View();
        ASSERT_NE(m_view, nullptr);
    }
};

TEST_F(BuiltView, LayoutMembersComeOutSquareWithBevelSeven)
{
    EXPECT_EQ(m_view->m_nAreaWidth, 470);
    EXPECT_EQ(m_view->m_nAreaHeight, 624);
    EXPECT_EQ(m_view->m_nColumns, 20);
    EXPECT_EQ(m_view->m_nMargin, 12);
    EXPECT_EQ(m_view->m_nCellWidth, 22);
    EXPECT_EQ(m_view->m_nRows, 27);
    EXPECT_EQ(m_view->m_nCellHeight, 22);
    EXPECT_EQ(m_view->m_nBevel, 7);
}

TEST_F(BuiltView, TilesAreTheLaidOutGrid)
{
    const Tile* tiles = m_view->m_pTiles;
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles[0].m_nRight, 464);
    EXPECT_EQ(tiles[0].m_nBottom, 618);
    EXPECT_EQ(tiles[0].m_nInset, 12);
    // Tile 540 is column 19, row 26: 12 + 19 * 22 = 430 and 12 + 26 * 22 = 584.
    EXPECT_EQ(tiles[540].m_nLeft, 430);
    EXPECT_EQ(tiles[540].m_nTop, 584);
    EXPECT_EQ(tiles[253].m_nInset, 4);
    for (int i = 1; i <= 540; ++i)
        EXPECT_NE(tiles[i].m_pNext, nullptr) << i;
}

TEST_F(BuiltView, ColorMapHoldsThePictureColumnByColumn)
{
    const int* map = m_view->m_pColorMap;
    ASSERT_NE(map, nullptr);
    // Entry 0 lies outside the picture, whose cells start at entry 1.
    EXPECT_EQ(map[0], 1);
    EXPECT_EQ(map[63], 3);
    EXPECT_EQ(map[260], 3);
    EXPECT_EQ(map[283], 9);
    for (int c = 0; c < PICTURE_COLUMNS; ++c) {
        for (int r = 0; r < PICTURE_ROWS; ++r)
            EXPECT_EQ(map[c * PICTURE_ROWS + r + 1], PICTURE_COLORS[r][c]) << c << "," << r;
    }
}

} // namespace
