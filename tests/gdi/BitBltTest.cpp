/*
 * Draws on small in-memory canvases and reads pixels or text rows back to pin down BitBlt, region
 * filling and framing, and object selection. Several blit tests share a six-pixel source whose
 * colours all differ, so a wrong offset shows up as a wrong colour. Destinations start in one flat
 * colour, so a pixel written outside the expected area shows too. Each test builds its own
 * canvases and contexts, and no state passes between tests.
 */
#include "TestCanvas.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 source whose pixels are all different.
struct Source : TestCanvas {
    // Pixels are stored row by row from the top: the first three values are row 0 and the last
    // three row 1, so source pixel (1, 1) is 0xFF00FF.
    Source() : TestCanvas(3, 2)
    {
        const std::uint32_t pixels[] = {0x102030, 0x0F0F0F, 0xF0F0F0, 0x00FF00, 0xFF00FF, 0x808080};
        std::copy(std::begin(pixels), std::end(pixels), bitmap.Bits());
    }
};

TEST(BitBltTest, RasterOperations)
{
    struct Case {
        DWORD rop;
        std::uint32_t result;
    };
    // All three cases combine source pixel (1, 0), 0x0F0F0F, with 0x3F3330. AND works bit by bit:
    // 3F&0F is 0F, 33&0F is 03 and 30&0F is 00, giving 0x0F0300. OR lifts every channel to 3F.
    for (const Case& c : {Case{SRCCOPY, 0x0F0F0F}, Case{SRCAND, 0x0F0300}, Case{SRCPAINT, 0x3F3F3F}}) {
        Source source;
        TestCanvas canvas(2, 1, 0x3F3330);
        EXPECT_TRUE(canvas.dc.BitBlt(0, 0, 1, 1, &source.dc, 1, 0, c.rop));
        EXPECT_EQ(canvas.At(0, 0), c.result) << std::hex << c.rop;
        EXPECT_EQ(canvas.At(1, 0), 0x3F3330u);
    }
}

TEST(BitBltTest, ExtentLargerThanTheSourceChangesOnlyWhatItCovers)
{
    Source source;
    TestCanvas canvas(6, 4, 0xAAAAAA);
    // The source has only 3 x 2 pixels to give, so the huge extent shrinks to columns 1 to 3 and
    // rows 1 to 2. Clipping is no failure: the call still returns true.
    EXPECT_TRUE(canvas.dc.BitBlt(1, 1, 452, 607, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(0, 1), 0xAAAAAAu);
    EXPECT_EQ(canvas.At(1, 1), 0x102030u);
    EXPECT_EQ(canvas.At(3, 2), 0x808080u);
    EXPECT_EQ(canvas.At(4, 1), 0xAAAAAAu);
    EXPECT_EQ(canvas.At(1, 3), 0xAAAAAAu);
}

TEST(BitBltTest, ClipsAtEveryEdge)
{
    Source source;
    TestCanvas canvas(2, 2, 0xAAAAAA);
    // Off the destination's top-left: the source shifts with it.
    canvas.dc.BitBlt(-1, -1, 3, 2, &source.dc, 0, 0, SRCCOPY);
    // Destination (0, 0) lies one step in from the blit's corner on both axes, so it takes source
    // (1, 1). Two rows starting at -1 end at row 0, which leaves row 1 untouched.
    EXPECT_EQ(canvas.At(0, 0), 0xFF00FFu);
    EXPECT_EQ(canvas.At(1, 0), 0x808080u);
    EXPECT_EQ(canvas.At(0, 1), 0xAAAAAAu);
    // Off the source's top-left: the destination shifts with it.
    canvas.dc.BitBlt(0, 0, 2, 2, &source.dc, -1, -1, SRCCOPY);
    // This pixel would come from source (-1, -1), which does not exist, so it keeps the value of
    // the first blit. Only destination (1, 1) has a source pixel, (0, 0).
    EXPECT_EQ(canvas.At(0, 0), 0xFF00FFu);
    EXPECT_EQ(canvas.At(1, 1), 0x102030u);
    EXPECT_EQ(canvas.At(0, 1), 0xAAAAAAu);
    // A blit that lies wholly outside the destination has nothing to draw and still succeeds.
    EXPECT_TRUE(canvas.dc.BitBlt(5, 5, 2, 2, &source.dc, 0, 0, SRCCOPY));
}

TEST(BitBltTest, NegativeExtentsRunBackFromBothCorners)
{
    Source source;
    TestCanvas canvas(4, 3, 0xAAAAAA);
    // With negative extents the given corner is the last pixel covered, not the first: x = 2 and
    // width -2 cover columns 1 and 2. Both rectangles run back alike, so the picture is moved and
    // not mirrored.
    canvas.dc.BitBlt(2, 1, -2, -2, &source.dc, 2, 1, SRCCOPY);
    EXPECT_EQ(canvas.At(1, 0), 0x0F0F0Fu);
    EXPECT_EQ(canvas.At(2, 0), 0xF0F0F0u);
    EXPECT_EQ(canvas.At(1, 1), 0xFF00FFu);
    EXPECT_EQ(canvas.At(2, 1), 0x808080u);
    EXPECT_EQ(canvas.At(3, 1), 0xAAAAAAu);
    EXPECT_EQ(canvas.At(0, 0), 0xAAAAAAu);
}

TEST(BitBltTest, OverlappingCopyWithinOneBitmap)
{
    TestCanvas canvas(5, 1);
    for (int x = 0; x < 5; ++x)
        canvas.bitmap.Bits()[x] = std::uint32_t(x);
    // Source and destination share columns 1 to 3. A plain left-to-right copy would read pixels it
    // had just overwritten and spread the first 0 over the row, so the copy has to act as if the
    // source were read first.
    canvas.dc.BitBlt(1, 0, 4, 1, &canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(std::vector<std::uint32_t>(canvas.bitmap.Bits(), canvas.bitmap.Bits() + 5),
              (std::vector<std::uint32_t>{0, 0, 1, 2, 3}));
}

// Whole rows between two bitmaps of one width go as one block, however many
// rows: a whole canvas, a band of rows moved up, and a few rows.
TEST(BitBltTest, WholeRowsCopyEveryPixelOfTheirBand)
{
    struct Case {
        int y;
        int height;
        int ySrc;
    };
    for (const Case& c : {Case {0, 720, 0}, Case {50, 300, 100}, Case {719, 1, 3}}) {
        TestCanvas source(500, 720);
        // Multiplying by an odd number modulo 2^32 maps different indexes to different values, so
        // a row taken from the wrong place cannot match by chance.
        for (int i = 0; i < 500 * 720; ++i)
            source.bitmap.Bits()[i] = std::uint32_t(i) * 2654435761u;
        TestCanvas canvas(500, 720, 0xAAAAAA);
        ASSERT_TRUE(canvas.dc.BitBlt(0, c.y, 500, c.height, &source.dc, 0, c.ySrc, SRCCOPY));
        for (int y = 0; y < 720; ++y) {
            // Canvas row y takes source row y - c.y + c.ySrc. In the second case row 50 takes
            // source row 100 and row 349, the last of the band, takes row 399.
            const bool inside = y >= c.y && y < c.y + c.height;
            for (int x = 0; x < 500; ++x)
                ASSERT_EQ(canvas.At(x, y), inside ? source.At(x, y - c.y + c.ySrc) : 0xAAAAAAu)
                    << "band at " << c.y << ", pixel " << x << ", " << y;
        }
    }
}

TEST(BitBltTest, RefusesWhatItCannotDo)
{
    Source source;
    TestCanvas canvas(2, 2, 0xAAAAAA);
    // This context has no bitmap selected, so it can serve neither as source nor as destination.
    CDC empty;
    empty.CreateCompatibleDC(nullptr);
    // The raster operation differs from the three tested above, and an unsupported one is refused
    // outright instead of being drawn as a copy.
    EXPECT_FALSE(canvas.dc.BitBlt(0, 0, 2, 2, &source.dc, 0, 0, 0x00660046));
    EXPECT_FALSE(canvas.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(canvas.dc.BitBlt(0, 0, 2, 2, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(empty.BitBlt(0, 0, 2, 2, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(0, 0), 0xAAAAAAu);
}

TEST(FillTest, FillAndFrameUseTheBrushColour)
{
    TestCanvas canvas(8, 6);
    const CPoint box[] = {{1, 1}, {7, 1}, {7, 5}, {1, 5}};
    CRgn rgn;
    rgn.CreatePolygonRgn(box, 4, ALTERNATE);
    CBrush green(RGB(0, 200, 0));
    CBrush black(RGB(0, 0, 0));
    EXPECT_TRUE(canvas.dc.FillRgn(&rgn, &green));
    // The frame lies inside the region, so it must come after the fill, which would otherwise
    // paint over it. The polygon's right and bottom edges are exclusive: corners 1 and 7 cover
    // columns 1 to 6.
    EXPECT_TRUE(canvas.dc.FrameRgn(&rgn, &black, 1, 1));
    EXPECT_EQ(canvas.Row(0), "........");
    EXPECT_EQ(canvas.Row(1), ".######.");
    EXPECT_EQ(canvas.Row(2), ".#....#.");
    EXPECT_EQ(canvas.Row(2, 0x00C800), "..####..");
    EXPECT_EQ(canvas.Row(4), ".######.");
    EXPECT_EQ(canvas.Row(5), "........");
}

TEST(FillTest, WideFrameIsTheRegionLessItsErosion)
{
    TestCanvas canvas(10, 9);
    const CPoint box[] = {{0, 0}, {10, 0}, {10, 9}, {0, 9}};
    CRgn rgn;
    rgn.CreatePolygonRgn(box, 4, WINDING);
    CBrush black(RGB(0, 0, 0));
    // The frame is 2 pixels wide at the sides and 3 high at top and bottom. Of nine rows, 0 to 2
    // and 6 to 8 are solid, and rows 3 to 5 keep only two pixels at each end.
    canvas.dc.FrameRgn(&rgn, &black, 2, 3);
    EXPECT_EQ(canvas.Row(2), "##########");
    EXPECT_EQ(canvas.Row(3), "##......##");
    EXPECT_EQ(canvas.Row(5), "##......##");
    EXPECT_EQ(canvas.Row(6), "##########");
}

TEST(FillTest, NullRegionsAndBrushesDrawNothing)
{
    TestCanvas canvas(4, 4);
    CRgn null;
    CBrush black(RGB(0, 0, 0));
    CBrush none;
    const CPoint box[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    CRgn rgn;
    rgn.CreatePolygonRgn(box, 4, ALTERNATE);
    // A region or brush that was never created counts as null, and the call reports failure just
    // as it does for a null pointer.
    EXPECT_FALSE(canvas.dc.FillRgn(&null, &black));
    EXPECT_FALSE(canvas.dc.FrameRgn(&null, &black, 1, 1));
    EXPECT_FALSE(canvas.dc.FillRgn(&rgn, &none));
    EXPECT_FALSE(canvas.dc.FillRgn(nullptr, &black));
    EXPECT_EQ(canvas.Row(1), "....");
}

TEST(FillTest, SelectObjectHandsBackWhatWasSelected)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap a, b;
    CBrush red(RGB(255, 0, 0));
    // A fresh context holds no bitmap and no brush, so the first selection of each kind returns
    // null. The two kinds are tracked apart: selecting the brush does not hand back the bitmap.
    EXPECT_EQ(dc.SelectObject(&a), nullptr);
    EXPECT_EQ(dc.SelectObject(&b), &a);
    EXPECT_EQ(dc.GetCurrentBitmap(), &b);
    EXPECT_EQ(dc.SelectObject(&red), nullptr);
    // The cast picks the brush overload, and selecting null takes the brush out and returns it.
    EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), &red);
}

}
