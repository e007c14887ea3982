/*
 * Draws pieces and a sheet frame onto small canvases and compares single pixels and whole
 * rectangles with the colours expected there. The helpers build a tile with given vertices and
 * edge widths, a test adjusts it where needed, and one drawing call is followed by reading the
 * canvas back. The canvases are larger than what is drawn, so pixels beyond a tile must still be
 * Untouched, which catches drawing that strays. The parameterised suites run one test body over a
 * table of cases, each holding its input and the expected result.
 */
#include "render/PieceInset.h"
#include "render/TileDrawing.h"
#include "tests/render/TestCanvas.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// Shade is Face at three quarters, rounded down on each channel: 255 gives 191, 130 gives 97 and 0
// stays 0. The dark bottom of the sheet further down follows the same ratio.
constexpr std::uint32_t Face = Pixel(255, 130, 0);
constexpr std::uint32_t Shade = Pixel(191, 97, 0);

// A piece of the tile (12, 12)-(34, 34) in the tiles' first colour.
std::unique_ptr<Tile> MakePiece(std::vector<CPoint> vertices, std::vector<int> widths)
{
    auto piece = std::make_unique<Tile>();
    piece->SetBounds(12, 12, 34, 34);
    piece->SetColor(255, 130, 0);
    // Width i belongs to the edge from vertex i to vertex i + 1, and the last edge closes the
    // ring, so both lists need the same length. The copies check no bounds: the lists must fit the
    // tile's arrays.
    std::copy(vertices.begin(), vertices.end(), piece->m_ptVertex);
    std::copy(widths.begin(), widths.end(), piece->m_nEdgeWidth);
    piece->m_nVertexCount = int(vertices.size());
    piece->m_nCutCount = 0;
    piece->m_nSlitCount = 0;
    return piece;
}

// The vertices run clockwise on screen from the top left, so the edges come in the order top,
// right, bottom, left.
std::unique_ptr<Tile> MakePlainPiece(int width)
{
    return MakePiece({{12, 12}, {34, 12}, {34, 34}, {12, 34}}, {width, width, width, width});
}

// The vertex count goes back to 0 after the corners are copied, and that count is what sets this
// piece apart from a bevelled one. The corner points stay in the array.
std::unique_ptr<Tile> MakeFlatPiece()
{
    auto piece = MakePiece({{12, 12}, {34, 12}, {34, 34}, {12, 34}}, {0, 0, 0, 0});
    piece->m_nVertexCount = 0;
    return piece;
}

// Every pixel of [left, right] x [top, bottom], ends included, has the colour.
::testing::AssertionResult AllPixels(TestCanvas& canvas, int left, int top, int right, int bottom,
                                     std::uint32_t colour)
{
    // Stops at the first wrong pixel and names it, so a failure gives one message. The coordinates
    // print in decimal because the switch to hex comes after them. A range whose end lies before
    // its start passes without reading a pixel.
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (canvas.At(x, y) != colour)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << canvas.At(x, y) << ", not "
                       << colour;
        }
    }
    return ::testing::AssertionSuccess();
}

struct PlainCase {
    int width;
    int coreFirst; // first core pixel on each axis
    int coreLast;  // last black pixel: the core's right and bottom outlines
};

// GoogleTest finds this overload through the argument's type and prints its text for a failing
// case instead of the raw bytes.
void PrintTo(const PlainCase& c, std::ostream* os)
{
    *os << "width " << c.width;
}

class PlainPiece : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainPiece, HasDarkTopAndRightBevelsAroundItsBlackCore)
{
    PlainCase c = GetParam();
    TestCanvas canvas(48, 48);
    auto piece = MakePlainPiece(c.width);
    render::DrawPieceChain(canvas.dc(), piece.get(), nullptr);

    EXPECT_TRUE(AllPixels(canvas, c.coreFirst, c.coreFirst, c.coreLast, c.coreLast, Black));
    // Column and row 23 are the middle of the tile, 12 to 34, away from the slanted joints between
    // bevels. One pixel outside the core is still bevel: with width 7 the top probe is at row 18,
    // between the outline at 12 and the core from 19.
    EXPECT_EQ(canvas.At(23, c.coreFirst - 1), Shade) << "top bevel";
    EXPECT_EQ(canvas.At(c.coreLast + 1, 23), Shade) << "right bevel";
    EXPECT_EQ(canvas.At(23, c.coreLast + 1), Face) << "bottom bevel";
    EXPECT_EQ(canvas.At(c.coreFirst - 1, 23), Face) << "left bevel";

    // Outlined in black along the tile's top and left; the right and bottom
    // lines end one pixel short of the corner they run to.
    EXPECT_TRUE(AllPixels(canvas, 12, 12, 34, 12, Black));
    EXPECT_TRUE(AllPixels(canvas, 12, 12, 12, 34, Black));
    EXPECT_TRUE(AllPixels(canvas, 35, 0, 47, 47, Untouched));
    EXPECT_TRUE(AllPixels(canvas, 0, 35, 47, 47, Untouched));
    EXPECT_TRUE(AllPixels(canvas, 0, 0, 11, 47, Untouched));
}

// The core covers 8 x 8 pixels with width 7 and 14 x 14 with width 4; the
// bevel outlines add one black column and row on its right and bottom.
INSTANTIATE_TEST_SUITE_P(Widths, PlainPiece,
                         ::testing::Values(PlainCase {7, 19, 27}, PlainCase {4, 16, 30}));

TEST(PieceDrawing, SheetBevelsTakeTheFaceColourExceptTheDarkBottomAndAreFramedInBlack)
{
    // Six spare columns and rows beyond the 464 x 618 sheet show whether the frame draws past its
    // right or bottom.
    TestCanvas canvas(470, 624);
    Tile sheet;
    sheet.SetBounds(0, 0, 464, 618);
    sheet.SetInset(12);
    sheet.SetColor(255, 200, 70);
    render::DrawBevelFrame(canvas.dc(), &sheet, nullptr);

    constexpr std::uint32_t sheetFace = Pixel(255, 200, 70);
    // The probes sit 6 pixels in, halfway through a bevel of 12, and midway along each side: 232
    // is half of 464 and 309 half of 618.
    EXPECT_EQ(canvas.At(232, 6), sheetFace) << "top";
    EXPECT_EQ(canvas.At(232, 612), Pixel(191, 150, 52)) << "bottom";
    EXPECT_EQ(canvas.At(6, 309), sheetFace) << "left";
    EXPECT_EQ(canvas.At(458, 309), sheetFace) << "right";

    EXPECT_TRUE(AllPixels(canvas, 0, 0, 463, 0, Black));
    EXPECT_TRUE(AllPixels(canvas, 0, 617, 463, 617, Black));
    EXPECT_TRUE(AllPixels(canvas, 0, 0, 0, 617, Black));
    EXPECT_TRUE(AllPixels(canvas, 463, 0, 463, 617, Black));
    EXPECT_EQ(canvas.At(232, 11), Black) << "inner edge of the top bevel";
    EXPECT_EQ(canvas.At(11, 309), Black) << "inner edge of the left bevel";

    EXPECT_TRUE(AllPixels(canvas, 13, 13, 450, 604, Untouched)) << "the inside is left to the tiles";
    EXPECT_TRUE(AllPixels(canvas, 464, 0, 469, 623, Untouched));
    EXPECT_TRUE(AllPixels(canvas, 0, 618, 469, 623, Untouched));
}

TEST(PieceDrawing, NullPiecesDrawNothing)
{
    TestCanvas canvas(48, 48);
    render::DrawPieceChain(canvas.dc(), nullptr, nullptr);
    render::DrawBevelFrame(canvas.dc(), nullptr, nullptr);
    EXPECT_TRUE(AllPixels(canvas, 0, 0, 47, 47, Untouched));
}

TEST(PieceDrawing, ThinTriangleCollapsesItsBevelsToOnePointAndHasNoCore)
{
    // The inset corners are worked out first to show that all three fall on (13, 14). A core
    // between them has no area, so no black fill can appear.
    std::vector<CPoint> v {{25, 12}, {12, 20}, {12, 12}};
    std::vector<int> widths {5, 4, 4};
    std::vector<CPoint> w(3);
    render::InsetCorners(v, widths, render::Centroid(v), w);
    EXPECT_EQ(w, (std::vector<CPoint> {{13, 14}, {13, 14}, {13, 14}}));

    TestCanvas drawn(48, 48);
    auto piece = MakePiece(v, widths);
    render::DrawPieceChain(drawn.dc(), piece.get(), nullptr);

    // The only black is the outline: each bevel's lines from the meeting
    // point out to its edge and back.
    TestCanvas outline(48, 48);
    // The modulo closes the ring: the last edge runs from (12, 12) back to (25, 12). Only
    // blackness is compared below, so the bevel colours do not matter there.
    for (size_t i = 0; i < v.size(); ++i) {
        outline.dc().MoveTo(13, 14);
        outline.dc().LineTo(v[i]);
        outline.dc().LineTo(v[(i + 1) % v.size()]);
        outline.dc().LineTo(13, 14);
    }
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(drawn.At(x, y) == Black, outline.At(x, y) == Black) << "(" << x << ", " << y << ")";
    }
    // This edge steps 13 left and 8 down, a sum of -5. Only a sum of right and down steps above
    // zero makes an edge dark.
    EXPECT_EQ(drawn.At(17, 15), Face) << "the long edge runs down and to the left";
}

// The two edges run over the same line in opposite directions, so the bevels have no area and
// leave only their outlines. A single line would leave out its end pixel, but together the lines
// cover both 12 and 34.
TEST(PieceDrawing, TwoVertexPieceIsABlackLineBetweenItsVertices)
{
    TestCanvas canvas(48, 48);
    auto piece = MakePiece({{34, 12}, {12, 12}}, {5, 7});
    render::DrawPieceChain(canvas.dc(), piece.get(), nullptr);

    EXPECT_TRUE(AllPixels(canvas, 12, 12, 34, 12, Black));
    EXPECT_TRUE(AllPixels(canvas, 0, 0, 47, 11, Untouched));
    EXPECT_TRUE(AllPixels(canvas, 0, 13, 47, 47, Untouched));
    EXPECT_TRUE(AllPixels(canvas, 0, 12, 11, 12, Untouched));
    EXPECT_TRUE(AllPixels(canvas, 35, 12, 47, 12, Untouched));
}

TEST(PieceDrawing, FlatPieceIsOutlinedInFaceColourWithItsLinesAndEndsTheChain)
{
    TestCanvas canvas(80, 48);
    auto piece = MakeFlatPiece();
    piece->m_ptCut[0] = {14, 20};
    piece->m_ptCut[1] = {30, 20};
    // One cut takes two points, its start and its end, so a count of 1 covers both entries set
    // above.
    piece->m_nCutCount = 1;
    auto next = MakePlainPiece(7);
    // Bounds and vertices both move to the right, so whichever of them a drawing went by, it would
    // land in the area checked as Untouched at the end.
    next->SetBounds(40, 12, 62, 34);
    std::vector<CPoint> shifted {{40, 12}, {62, 12}, {62, 34}, {40, 34}};
    std::copy(shifted.begin(), shifted.end(), next->m_ptVertex);
    piece->m_pNext = std::move(next);

    render::DrawPieceChain(canvas.dc(), piece.get(), nullptr);

    EXPECT_TRUE(AllPixels(canvas, 13, 13, 33, 19, Face));
    EXPECT_TRUE(AllPixels(canvas, 14, 20, 29, 20, Black)) << "the cut line";
    EXPECT_EQ(canvas.At(30, 20), Face) << "a line leaves out its end";
    EXPECT_TRUE(AllPixels(canvas, 13, 21, 33, 33, Face));
    EXPECT_TRUE(AllPixels(canvas, 12, 12, 34, 12, Black));
    EXPECT_TRUE(AllPixels(canvas, 34, 12, 34, 34, Black));
    EXPECT_TRUE(AllPixels(canvas, 12, 34, 34, 34, Black));
    EXPECT_TRUE(AllPixels(canvas, 12, 12, 12, 34, Black));
    EXPECT_TRUE(AllPixels(canvas, 35, 0, 79, 47, Untouched)) << "the next piece is not drawn";
}

TEST(PieceDrawing, BevelledPieceDrawsTheRestOfItsChain)
{
    TestCanvas canvas(80, 48);
    auto piece = MakePlainPiece(7);
    auto next = MakePlainPiece(4);
    std::vector<CPoint> shifted {{40, 12}, {62, 12}, {62, 34}, {40, 34}};
    // Only the vertices move here; the bounds still name the first tile. The core is expected
    // where the vertices put it: 40 + 4 = 44 to 62 - 4 = 58.
    std::copy(shifted.begin(), shifted.end(), next->m_ptVertex);
    piece->m_pNext = std::move(next);

    render::DrawPieceChain(canvas.dc(), piece.get(), nullptr);

    EXPECT_TRUE(AllPixels(canvas, 44, 16, 58, 30, Black)) << "the second piece's core";
}

enum class List { Cuts, Slits };

struct CrossingCase {
    List list;
    int count;
    int drawn;
};

void PrintTo(const CrossingCase& c, std::ostream* os)
{
    *os << (c.list == List::Cuts ? "cuts " : "slits ") << c.count;
}

class CrossingLines : public ::testing::TestWithParam<CrossingCase> {};

// Six short lines across the top bevel, one per row; the count says how
// many the piece carries.
TEST_P(CrossingLines, AreDrawnOnlyWhileTheListHoldsFewerThanSix)
{
    CrossingCase c = GetParam();
    TestCanvas canvas(48, 48);
    auto piece = MakePlainPiece(7);
    CPoint* pairs = c.list == List::Cuts ? piece->m_ptCut : piece->m_ptSlit;
    // All six pairs are filled whatever the count, so a line drawn beyond the count would show.
    // Rows 13 to 18 lie between the black outline at 12 and the core at 19, and column 23 is
    // inside each line's span of 21 to 26.
    for (int k = 0; k < 6; ++k) {
        pairs[2 * k] = {21, 13 + k};
        pairs[2 * k + 1] = {27, 13 + k};
    }
    (c.list == List::Cuts ? piece->m_nCutCount : piece->m_nSlitCount) = c.count;

    render::DrawPieceChain(canvas.dc(), piece.get(), nullptr);

    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(canvas.At(23, 13 + k), k < c.drawn ? Black : Shade) << "row " << 13 + k;
}

// A count of 6 draws none of the lines, not the first five, so 5 and 6 together pin the limit for
// both lists.
INSTANTIATE_TEST_SUITE_P(Counts, CrossingLines,
                         ::testing::Values(CrossingCase {List::Cuts, 0, 0}, CrossingCase {List::Cuts, 5, 5},
                                           CrossingCase {List::Cuts, 6, 0}, CrossingCase {List::Slits, 1, 1},
                                           CrossingCase {List::Slits, 5, 5}, CrossingCase {List::Slits, 6, 0}));

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct SideCase {
    const char* name;
    std::vector<CPoint> vertices;
    std::vector<int> widths; // the side with width 0 puts two corners on it
    CPoint probe;            // inside the core only when those corners stay
    std::uint32_t expected;
};

void PrintTo(const SideCase& c, std::ostream* os)
{
    *os << c.name;
}

class CornerOnSide : public ::testing::TestWithParam<SideCase> {};

// The piece region holds its left and top sides but not its right and
// bottom ones, so corners on the latter go to the centroid.
TEST_P(CornerOnSide, StaysOnLeftOrTopAndGoesToTheCentroidOnRightOrBottom)
{
    SideCase c = GetParam();
    TestCanvas canvas(48, 48);
    auto piece = MakePiece(c.vertices, c.widths);
    render::DrawPieceChain(canvas.dc(), piece.get(), nullptr);
    EXPECT_EQ(canvas.At(c.probe.x, c.probe.y), c.expected);
}

const std::vector<CPoint> Square {{12, 12}, {34, 12}, {34, 34}, {12, 34}};
// The tile with its top-left corner cut off.
const std::vector<CPoint> Pentagon {{12, 20}, {25, 12}, {34, 12}, {34, 34}, {12, 34}};

// With the right side at width 0, two corners land on x = 34 and move to the centroid (23, 23).
// The core shrinks to the left of it, and the right bevel reaches in over the probe (30, 23),
// giving Shade. With the left side at 0 the corners stay on x = 12, so the core itself covers (14,
// 23).
INSTANTIATE_TEST_SUITE_P(
    Sides, CornerOnSide,
    ::testing::Values(SideCase {"right", Square, {7, 0, 7, 7}, {30, 23}, Shade},
                      SideCase {"bottom", Square, {7, 7, 0, 7}, {23, 30}, Face},
                      SideCase {"left", Square, {7, 7, 7, 0}, {14, 23}, Black},
                      SideCase {"top", Square, {0, 7, 7, 7}, {23, 14}, Black},
                      SideCase {"CutPieceRight", Pentagon, {5, 4, 0, 4, 4}, {32, 23}, Shade},
                      SideCase {"CutPieceLeft", Pentagon, {5, 4, 4, 4, 0}, {14, 28}, Black}),
    [](const auto& info) { return std::string(info.param.name); });

// Both diagonals have steps that cancel: 22 right and 22 up, then 22 left and 22 down. A sum of
// exactly zero counts as light. Each probe lies less than 5 pixels from its diagonal, inside that
// edge's bevel.
TEST(PieceDrawing, DiagonalEdgesWithEqualOppositeStepsAreLight)
{
    TestCanvas upRight(48, 48);
    auto lower = MakePiece({{12, 34}, {34, 12}, {34, 34}}, {5, 7, 7});
    render::DrawPieceChain(upRight.dc(), lower.get(), nullptr);
    EXPECT_EQ(upRight.At(25, 25), Face);

    TestCanvas downLeft(48, 48);
    auto upper = MakePiece({{34, 12}, {12, 34}, {12, 12}}, {5, 7, 7});
    render::DrawPieceChain(downLeft.dc(), upper.get(), nullptr);
    EXPECT_EQ(downLeft.At(20, 20), Face);
}

}
