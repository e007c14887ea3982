/*
 * Checks the frame the view composes on its canvas bitmap: tile colours by scene and counter,
 * cuts, scene 1's marks, the title and banner pictures, and the copy to the window or another
 * context. A test sends a menu command, may then write the view's public fields directly, and
 * paints before it reads the canvas or the tile array. The commands leave a painted frame behind,
 * so some tests read the canvas right after one. Pictures are loaded again from the resources and
 * compared with the canvas pixel by pixel.
 */
#include "animation/Stroke.h"
#include "app/TaveloDoc.h"
#include "platform/framework/View.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/render/TestCanvas.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using tavelo::test::HeadlessApp;

constexpr std::uint32_t White = Pixel(255, 255, 255);

// Tile 63 (column 2, row 8) has colour number 3, tile 91 (column 3, row 9)
// colour number 10.
constexpr int TileOfColour3 = 63;
constexpr int TileOfColour10 = 91;

// The colour is the one stored in the tile, not one read off the canvas, so it is as recent as the
// last paint that coloured the tile.
std::uint32_t TileColour(const CTaveloView& view, int tile)
{
    const Tile& t = view.m_pTiles[tile];
    return Pixel(t.m_nR, t.m_nG, t.m_nB);
}

std::vector<std::uint32_t> CanvasPixels(const CTaveloView& view)
{
    const CBitmap& canvas = *view.m_pCanvasBitmap;
    // The pixels are copied out row by row, so a frame saved here stays as it was when the view
    // paints over its canvas.
    return {canvas.Bits(), canvas.Bits() + canvas.Width() * canvas.Height()};
}

std::uint32_t CanvasAt(const CTaveloView& view, int x, int y)
{
    // Rows lie one after another without padding. The point must lie on the canvas: nothing checks
    // it, and an x past the right edge would give a pixel of the next row.
    return view.m_pCanvasBitmap->Bits()[y * view.m_pCanvasBitmap->Width() + x];
}

// GoogleTest builds a new fixture for each test, so every test begins with its own app, still on
// the title screen, and changes to the view's fields do not reach the next test.
class Compose : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use the view
        // without checking it for null.
        ASSERT_TRUE(app.Started());
        view = app.View();
        ASSERT_NE(view, nullptr);
    }

    // Shows the scene with the colour counter standing at colorStep.
    void ShowAt(UINT command, int colorStep)
    {
        app.Command(command);
        // The counter is set after the command and just before the paint, so that the frame is
        // drawn with this value whatever the command did to it.
        view->m_nColorStep = colorStep;
        app.PaintNow();
    }

    HeadlessApp app;
    // Borrowed from the app, which must outlive its use; null until SetUp has run.
    CTaveloView* view = nullptr;
};

struct BlendCase {
    UINT command;
    int colorStep;
    int tile;
    std::uint32_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlendCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os)
{
    *os << "command " << c.command << ", counter " << c.colorStep << ", tile " << c.tile;
}

class SceneBlend : public Compose, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SceneBlend, ColoursTheTileAndItsBevels)
{
    BlendCase c = GetParam();
    ShowAt(c.command, c.colorStep);
    EXPECT_EQ(TileColour(*view, c.tile), c.expected);

    // The left bevel of the tile, halfway down.
    const Tile& tile = view->m_pTiles[c.tile];
    // Two pixels in from the left edge lies on the bevel, which is expected in the unshaded tile
    // colour, unlike the sheet's darker bottom bevel.
    EXPECT_EQ(CanvasAt(*view, tile.m_nLeft + 2, (tile.m_nTop + tile.m_nBottom) / 2), c.expected);
}

// Scene 1's row expects the sheet's colour (255, 200, 70) for a tile of colour number 3. The
// fourth row expects (234, 87, 6), the colour that numbers outside the palette fall back to.
INSTANTIATE_TEST_SUITE_P(Blends, SceneBlend,
                         ::testing::Values(BlendCase {ID_VIEW_SCENE5, 27, TileOfColour3, Pixel(25, 92, 102)},
                                           BlendCase {ID_VIEW_SCENE6, 99, TileOfColour10, Pixel(235, 166, 19)},
                                           BlendCase {ID_VIEW_SCENE7, 0, TileOfColour3, Pixel(247, 247, 6)},
                                           BlendCase {ID_VIEW_SCENE5, 10, TileOfColour10, Pixel(234, 87, 6)},
                                           BlendCase {ID_VIEW_SCENE3, 99, TileOfColour3, Pixel(247, 247, 6)},
                                           BlendCase {ID_VIEW_SCENE1, 27, TileOfColour3, Pixel(255, 200, 70)}));

TEST_F(Compose, ColourNumbersOutsideThePaletteTakeColourOne)
{
    // 0 and 11 lie just outside the valid numbers on either side, 10 being the highest that is
    // taken as it stands.
    view->m_pColorMap[TileOfColour3] = 0;
    view->m_pColorMap[TileOfColour10] = 11;
    for (UINT command : {ID_VIEW_SCENE2, ID_VIEW_SCENE6}) {
        ShowAt(command, 27);
        EXPECT_EQ(TileColour(*view, TileOfColour3), Pixel(234, 87, 6)) << command;
        EXPECT_EQ(TileColour(*view, TileOfColour10), Pixel(234, 87, 6)) << command;
    }
}

TEST_F(Compose, SheetTakesTheScenesColourWithADarkBottomBevel)
{
    ShowAt(ID_VIEW_SCENE1, 0);
    EXPECT_EQ(CanvasAt(*view, 232, 6), Pixel(255, 200, 70));
    // The bottom bevel has three quarters of each channel, rounded down: 255 gives 191, 200 gives
    // 150 and 70 gives 52.
    EXPECT_EQ(CanvasAt(*view, 100, 612), Pixel(191, 150, 52));
    EXPECT_EQ(CanvasAt(*view, 232, 0), Black);
}

// Scenes 8 and 9 cannot be chosen from the menu; with them the tiles keep
// the colours of the last frame and everything else is drawn as usual.
TEST_F(Compose, ScenesEightAndNineKeepTheLastColours)
{
    struct Case {
        UINT command;
        int scene;
        bool sameFrame; // scene 1's marks are not drawn again
    };
    for (Case c : {Case {ID_VIEW_SCENE1, 8, false}, Case {ID_VIEW_SCENE6, 9, true}}) {
        ShowAt(c.command, 42);
        std::uint32_t sheet = TileColour(*view, 0);
        std::uint32_t tile = TileColour(*view, TileOfColour3);
        std::vector<std::uint32_t> frame = CanvasPixels(*view);

        // Writing the scene directly gets round the menu. The counter moves from 42 to 77 as well,
        // so colours that still followed it would show up as a change.
        view->m_nScene = c.scene;
        view->m_nColorStep = 77;
        app.PaintNow();
        EXPECT_EQ(TileColour(*view, 0), sheet) << c.scene;
        EXPECT_EQ(TileColour(*view, TileOfColour3), tile) << c.scene;
        // Coming from scene 1 the frame must differ, because its red marks are missing; coming
        // from scene 6 it must be identical.
        EXPECT_EQ(CanvasPixels(*view) == frame, c.sameFrame) << c.scene;
    }
}

TEST_F(Compose, OnlyActiveLinesAndCirclesCutTheTiles)
{
    app.Command(ID_VIEW_SCENE3);
    std::vector<std::uint32_t> frame = CanvasPixels(*view);

    // Entry 13 is the first free one: a line across the middle.
    Stroke& extra = view->m_pStrokes[13];
    // Both the line's ends and the circle's centre and radius are filled in, so that only the kind
    // and the active flag decide whether the entry cuts.
    extra.m_nX1 = 20;
    extra.m_nY1 = 300;
    extra.m_nX2 = 440;
    extra.m_nY2 = 320;
    extra.m_nCircleX = 235;
    extra.m_nCircleY = 312;
    extra.m_nCircleRadius = 150;

    struct Case {
        int kind;
        int active;
        bool cuts;
    };
    // The kinds 2 and -1 are neither line nor circle and must be passed over even when active. The
    // two cutting cases show that the same coordinates do reach the tiles.
    for (Case c : {Case {STROKE_LINE, 0, false}, Case {STROKE_CIRCLE, 0, false}, Case {2, 1, false},
                   Case {-1, 1, false}, Case {STROKE_LINE, 1, true}, Case {STROKE_CIRCLE, 1, true}}) {
        extra.m_nKind = c.kind;
        extra.m_nActive = c.active;
        app.PaintNow();
        EXPECT_EQ(CanvasPixels(*view) != frame, c.cuts) << "kind " << c.kind << ", active " << c.active;
    }
}

TEST_F(Compose, SceneOneMarksTheCentreAndTheFourAxisPointsInRed)
{
    app.Command(ID_VIEW_SCENE1);
    // Painting scene 1 sets the radius itself: the 77 written here must come back as 10.
    view->m_nRadius = 77;
    app.PaintNow();
    EXPECT_EQ(view->m_nRadius, 10);

    constexpr std::uint32_t red = Pixel(255, 0, 0);
    // The axis points lie 210 pixels from the centre (235, 312), as in 235 + 210 = 445 and 312 -
    // 210 = 102. With radius 10, x + 5 falls inside a mark and x - 10 on its outline.
    for (CPoint c : {CPoint {235, 312}, CPoint {445, 312}, CPoint {235, 522}, CPoint {25, 312}, CPoint {235, 102}}) {
        EXPECT_EQ(CanvasAt(*view, c.x + 5, c.y), red) << c.x << ", " << c.y;
        EXPECT_EQ(CanvasAt(*view, c.x - 10, c.y), Black) << "outline of " << c.x << ", " << c.y;
    }

    app.Command(ID_VIEW_SCENE2);
    EXPECT_NE(CanvasAt(*view, 25 + 5, 312), red) << "other scenes have no marks";
}

// A picture from the resources, as the view loads it.
CBitmap LoadPicture(UINT id)
{
    CBitmap bitmap;
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
    // bitmap.
    EXPECT_TRUE(bitmap.LoadBmp(res::Bitmap(id)));
    return bitmap;
}

// The canvas pixels at (x, y) + the picture's white pixels.
int WhiteUnderPicture(const CTaveloView& view, const CBitmap& picture, CPoint at)
{
    // The count reaches WhitePixels(picture) only if every white pixel of the picture shows on the
    // canvas; white elsewhere on the canvas does not add to it.
    int white = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Bits()[y * picture.Width() + x] == White && CanvasAt(view, at.x + x, at.y + y) == White)
                ++white;
        }
    }
    return white;
}

int WhitePixels(const CBitmap& picture)
{
    return int(std::count(picture.Bits(), picture.Bits() + picture.Width() * picture.Height(), White));
}

TEST_F(Compose, BannerLiesOverEveryScene)
{
    CBitmap banner = LoadPicture(IDB_BANNER);
    // With no white pixels in the banner, the comparison below would hold as 0 == 0 and prove
    // nothing.
    ASSERT_GT(WhitePixels(banner), 100);
    for (UINT command : {ID_VIEW_TITLE, ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3, ID_VIEW_SCENE4,
                         ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7}) {
        app.Command(command);
        EXPECT_EQ(WhiteUnderPicture(*view, banner, {164, 588}), WhitePixels(banner)) << command;
    }
}

TEST_F(Compose, BannerMaskDarkensTheRowBelowItsLettering)
{
    CBitmap banner = LoadPicture(IDB_BANNER);
    CBitmap mask = LoadPicture(IDB_BANNER_MASK);
    app.Command(ID_VIEW_SCENE2);
    // A mask pixel that is black under a black picture pixel leaves black.
    int checked = 0;
    // The mask lies one row lower than the picture: its row 0 meets picture row 1, on canvas row
    // 589. Starting at 1 keeps y - 1 on the mask.
    for (int y = 1; y < banner.Height(); ++y) {
        for (int x = 0; x < banner.Width(); ++x) {
            if (mask.Bits()[(y - 1) * mask.Width() + x] == Black && banner.Bits()[y * banner.Width() + x] == Black) {
                EXPECT_EQ(CanvasAt(*view, 164 + x, 588 + y), Black) << x << ", " << y;
                ++checked;
            }
        }
    }
    // Fails if no pixel met the condition, since the loop would then have checked nothing.
    EXPECT_GT(checked, 0);
}

TEST_F(Compose, TitleLetteringShowsOnlyOnTheTitleScreen)
{
    CBitmap title = LoadPicture(IDB_TITLE);
    ASSERT_GT(WhitePixels(title), 1000);
    EXPECT_EQ(WhiteUnderPicture(*view, title, {0, 0}), WhitePixels(title));

    app.Command(ID_VIEW_SCENE2);
    // Half is the limit rather than zero, as scene 2 may have white of its own under some of the
    // lettering.
    EXPECT_LT(WhiteUnderPicture(*view, title, {0, 0}), WhitePixels(title) / 2);
}

bool IsGrey(std::uint32_t pixel)
{
    // The shift binds tighter than the mask, so this is the byte in bits 16 to 23. The top byte is
    // ignored: 0x404040 is grey, 0x404041 is not.
    const std::uint32_t red = pixel >> 16 & 0xFF;
    return red == (pixel >> 8 & 0xFF) && red == (pixel & 0xFF);
}

// The canvas pixels under the picture's lettering (its non-black pixels)
// that are not grey.
int ColouredUnderLettering(const CTaveloView& view, const CBitmap& picture, CPoint at)
{
    int coloured = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Bits()[y * picture.Width() + x] != Black && !IsGrey(CanvasAt(view, at.x + x, at.y + y)))
                ++coloured;
        }
    }
    return coloured;
}

TEST_F(Compose, LetteringComesOutInGreysOverEveryColour)
{
    const CBitmap title = LoadPicture(IDB_TITLE);
    const CBitmap banner = LoadPicture(IDB_BANNER);
    for (UINT id : {IDB_TITLE, IDB_TITLE_MASK, IDB_BANNER, IDB_BANNER_MASK}) {
        const CBitmap picture = LoadPicture(id);
        const std::uint32_t* bits = picture.Bits();
        EXPECT_TRUE(std::all_of(bits, bits + picture.Width() * picture.Height(), IsGrey)) << id;
    }
    // The lettering's soft edges are greys over any tile colour: no
    // coloured fringe from lighter greys ORed into a colour.
    EXPECT_EQ(ColouredUnderLettering(*view, title, {0, 0}), 0);
    // Both pictures are checked before the first command, while the title screen is still shown.
    EXPECT_EQ(ColouredUnderLettering(*view, banner, {164, 588}), 0);
    for (const auto& [command, colorStep] : {std::pair {ID_VIEW_SCENE1, 0}, std::pair {ID_VIEW_SCENE2, 0},
                                             std::pair {ID_VIEW_SCENE5, 0}, std::pair {ID_VIEW_SCENE6, 37},
                                             std::pair {ID_VIEW_SCENE7, 85}}) {
        ShowAt(command, colorStep);
        EXPECT_EQ(ColouredUnderLettering(*view, banner, {164, 588}), 0) << command << ", counter " << colorStep;
    }
}

TEST_F(Compose, FrameIsCopiedWholeToTheWindowAndToAnyOtherContext)
{
    app.Command(ID_VIEW_SCENE4);
    const CBitmap& client = app.Canvas();
    ASSERT_GT(client.Width(), 400);
    ASSERT_GT(client.Height(), 600);
    // ASSERT_EQ stops at the first wrong pixel; a frame that is wrong throughout would otherwise
    // report hundreds of thousands of failures.
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x)
            ASSERT_EQ(app.Pixel(x, y), CanvasAt(*view, x, y)) << x << ", " << y;
    }

    // A printer's context takes the same frame, unscaled at its origin.
    std::vector<std::uint32_t> frame = CanvasPixels(*view);
    TestCanvas page(500, 720);
    view->OnDraw(&page.dc());
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 500; ++x)
            ASSERT_EQ(page.At(x, y), frame[y * 500 + x]) << x << ", " << y;
    }
}

TEST_F(Compose, NothingIsDrawnWithoutADocument)
{
    CDocument* document = view->GetDocument();
    view->SetDocument(nullptr);
    TestCanvas target(500, 720);
    view->OnDraw(&target.dc());
    // The document goes back before the results are checked, so the app is torn down with its view
    // as it was.
    view->SetDocument(document);
    EXPECT_EQ(target.At(0, 0), Untouched);
    EXPECT_EQ(target.At(250, 300), Untouched);
}

TEST_F(Compose, FileNewGivesAFreshCanvasAndTimerOneAtTenSeconds)
{
    EXPECT_EQ(app.TimerPeriod(1), 10000u);
    app.Command(ID_VIEW_SCENE4);
    EXPECT_EQ(app.TimerPeriod(1), 20u);

    // Outside the sheet the canvas keeps what it was given.
    view->m_pCanvasBitmap->Bits()[700 * 500 + 480] = Untouched;
    app.PaintNow();
    EXPECT_EQ(CanvasAt(*view, 480, 700), Untouched);

    app.Command(ID_FILE_NEW);
    EXPECT_EQ(app.TimerPeriod(1), 10000u);
    EXPECT_NE(CanvasAt(*view, 480, 700), Untouched);
    EXPECT_EQ(CanvasAt(*view, 232, 6), TileColour(*view, 0)) << "the next frame is drawn as usual";
}

}
