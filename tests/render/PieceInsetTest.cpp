#include "render/PieceInset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct InsetCase {
    const char* name;
    std::vector<CPoint> vertices;
    std::vector<int> widths;
    std::vector<CPoint> corners;
};

void PrintTo(const InsetCase& c, std::ostream* os)
{
    *os << c.name;
}

class InsetCorners : public ::testing::TestWithParam<InsetCase> {};

TEST_P(InsetCorners, MoveEachEdgeInwardByItsWidth)
{
    const InsetCase& c = GetParam();
    std::vector<CPoint> corners(c.vertices.size());
    render::InsetCorners(c.vertices, c.widths, render::Centroid(c.vertices), corners);
    EXPECT_EQ(corners, c.corners);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, InsetCorners,
    ::testing::Values(
        InsetCase {"Plain", {{12, 12}, {34, 12}, {34, 34}, {12, 34}}, {7, 7, 7, 7},
                   {{19, 19}, {27, 19}, {27, 27}, {19, 27}}},
        InsetCase {"PerEdgeWidths", {{12, 12}, {34, 12}, {34, 34}, {12, 34}}, {4, 5, 6, 7},
                   {{19, 16}, {29, 16}, {29, 28}, {19, 28}}},
        // All three inset edges run backwards: the first repair puts every
        // corner on their mean, and the later repairs keep it there.
        InsetCase {"ThinTriangle", {{25, 12}, {12, 20}, {12, 12}}, {5, 4, 4}, {{13, 14}, {13, 14}, {13, 14}}},
        // Slanted cut edge of width 5 against sides of width 4: the moved
        // diagonal is floored on both axes.
        InsetCase {"CutCorner", {{12, 20}, {25, 12}, {34, 12}, {34, 34}, {12, 34}}, {5, 4, 4, 4, 4},
                   {{16, 23}, {28, 16}, {30, 16}, {30, 30}, {16, 30}}},
        // Two vertices: the edges are parallel, so both corners take the
        // midpoint.
        InsetCase {"TwoVertices", {{34, 12}, {12, 12}}, {5, 7}, {{23, 12}, {23, 12}}},
        // A vertex in the middle of a straight side has no corner of its
        // own and takes the centroid.
        InsetCase {"ThreeInARow", {{12, 12}, {23, 12}, {34, 12}, {34, 34}, {12, 34}}, {7, 7, 7, 7, 7},
                   {{19, 19}, {23, 20}, {27, 19}, {27, 27}, {19, 27}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieceInset, CentroidTruncatesTowardZero)
{
    std::vector<CPoint> v {{25, 12}, {12, 20}, {12, 12}};
    EXPECT_EQ(render::Centroid(v), CPoint(16, 14));
    std::vector<CPoint> negative {{-3, -3}, {0, 0}};
    EXPECT_EQ(render::Centroid(negative), CPoint(-1, -1));
}

TEST(PieceInset, EdgesAreDarkWhenTheyStepRightPlusDownByMoreThanZero)
{
    EXPECT_TRUE(render::IsShadedEdge({12, 12}, {34, 12}));   // top, left to right
    EXPECT_TRUE(render::IsShadedEdge({34, 12}, {34, 34}));   // right, downward
    EXPECT_FALSE(render::IsShadedEdge({34, 34}, {12, 34}));  // bottom
    EXPECT_FALSE(render::IsShadedEdge({12, 34}, {12, 12}));  // left
    EXPECT_FALSE(render::IsShadedEdge({12, 34}, {34, 12}));  // 45 degrees up and right
    EXPECT_FALSE(render::IsShadedEdge({34, 12}, {12, 34}));  // 45 degrees down and left
    EXPECT_TRUE(render::IsShadedEdge({12, 20}, {25, 12}));   // 13 right, 8 up
}

}
