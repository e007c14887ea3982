#include "render/PieceInset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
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

// Random pieces, from a generator of the test's own so that they are the
// same with any standard library: up to eight vertices, mostly within a
// tile's reach, some far from the origin, some repeated or in a row, and
// edge widths up to a dozen.
class PieceGenerator {
public:
    struct Piece {
        std::vector<CPoint> vertices;
        std::vector<int> widths;
    };

    Piece Next()
    {
        Piece piece;
        const int n = 1 + Below(8);
        const int reach = Below(4) == 0 ? 400 : 40;
        const CPoint origin = Below(5) == 0 ? CPoint {Below(2000000) - 1000000, Below(2000000) - 1000000} : CPoint {};
        for (int i = 0; i < n; ++i) {
            CPoint p {origin.x + Below(reach), origin.y + Below(reach)};
            if (i > 0 && Below(8) == 0)
                p = piece.vertices.back();
            piece.vertices.push_back(p);
            piece.widths.push_back(Below(13));
        }
        return piece;
    }

private:
    int Below(int n)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return int((m_state >> 33) % std::uint64_t(n));
    }

    std::uint64_t m_state = 1;
};

// The corners of a thousand random pieces, as they were found one corner at
// a time: however the corners are computed, every one must round the same.
TEST(PieceInset, RandomPiecesKeepTheirCorners)
{
    std::ifstream file(TAVELO_INSET_CORNERS);
    ASSERT_TRUE(file) << TAVELO_INSET_CORNERS;
    PieceGenerator generator;
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<CPoint> expected;
        std::istringstream in(line);
        CPoint p;
        char comma = 0;
        while (in >> p.x >> comma >> p.y)
            expected.push_back(p);
        const PieceGenerator::Piece piece = generator.Next();
        std::vector<CPoint> corners(piece.vertices.size());
        render::InsetCorners(piece.vertices, piece.widths, render::Centroid(piece.vertices), corners);
        ASSERT_EQ(corners, expected) << "piece " << checked;
        ++checked;
    }
    EXPECT_EQ(checked, 1000);
}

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
