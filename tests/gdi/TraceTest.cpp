/*
 * Checks that a trace attached to a device context writes its drawing calls down as script text,
 * and that the saved script plays back to the same pixels. Sample prepares a canvas, a blit source
 * and the attached trace, and DrawSample makes the calls. Script gives the text with image names
 * built from the given prefix, while Save writes the text and the images to disk for GdiScript to
 * load. The recorded text opens with the canvas size and a copy of its starting pixels, because
 * later drawing may combine with what was there.
 */
#include "TestCanvas.h"

#include "platform/gdi/GdiScript.h"
#include "platform/gdi/GdiTrace.h"
#include "platform/gdi/Ppm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace {

// Starts from an empty folder, so images left by an earlier run cannot affect the checks on which
// files exist. Tests that share a name would wipe each other's files.
std::filesystem::path TempDir(const char* name)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavelo-gdi-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Draws one of everything the trace records on a canvas that is not blank.
void DrawSample(TestCanvas& canvas, TestCanvas& source)
{
    const CPoint quad[] = {{3, 2}, {20, 4}, {17, 19}, {1, 15}};
    CRgn rgn;
    rgn.CreatePolygonRgn(quad, 4, WINDING);
    CBrush face(RGB(200, 120, 40));
    CBrush black(RGB(0, 0, 0));
    canvas.dc.FillRgn(&rgn, &face);
    canvas.dc.FrameRgn(&rgn, &black, 1, 1);
    canvas.dc.MoveTo(0, 23);
    canvas.dc.LineTo(23, 0);
    CBrush red(RGB(255, 0, 0));
    // The red brush is a local and the canvas outlives it, so the previous brush goes back in
    // before this function returns.
    CBrush* previous = canvas.dc.SelectObject(&red);
    canvas.dc.Ellipse(10, 10, 22, 21);
    canvas.dc.SelectObject(previous);
    // The size asked for is far larger than the 5 by 3 source. The script keeps the 452 by 607 of
    // the call, not the part that has pixels.
    canvas.dc.BitBlt(2, 18, 452, 607, &source.dc, 0, 0, SRCAND);
    canvas.dc.BitBlt(2, 17, 452, 607, &source.dc, 0, 0, SRCPAINT);
}

// Both bitmaps hold rising values, so no two pixels within one are alike and a shifted or
// misplaced copy shows up in a comparison. They are filled before the trace is attached, so the
// starting picture it records has these values.
struct Sample {
    TestCanvas canvas{24, 24};
    TestCanvas source{5, 3};
    GdiTrace trace;

    Sample()
    {
        std::iota(canvas.bitmap.Bits(), canvas.bitmap.Bits() + 24 * 24, 0x203000u);
        std::iota(source.bitmap.Bits(), source.bitmap.Bits() + 15, 0x404040u);
        canvas.dc.SetTrace(&trace);
    }
};

TEST(TraceTest, RecordsEveryCallAsAScriptLine)
{
    Sample sample;
    DrawSample(sample.canvas, sample.source);
    // Colours are written as red, green, blue in hex: 200, 120, 40 becomes c87828. Both blits name
    // t-src1.ppm, since an unchanged source is stored once.
    EXPECT_EQ(sample.trace.Script("t"), "canvas 24 24 000000\n"
                                        "blit srccopy 0 0 24 24 t-src0.ppm 0 0\n"
                                        "fill winding c87828 3,2 20,4 17,19 1,15\n"
                                        "frame winding 000000 3,2 20,4 17,19 1,15\n"
                                        "move 0,23\n"
                                        "line 23,0\n"
                                        "ellipse ff0000 10 10 22 21\n"
                                        "blit srcand 2 18 452 607 t-src1.ppm 0 0\n"
                                        "blit srcpaint 2 17 452 607 t-src1.ppm 0 0\n");
}

// Polygons filled straight and runs of lines are recorded as the region
// fills and the lines they stand for.
TEST(TraceTest, RecordsPolygonFillsAsRegionsAndRunsAsLines)
{
    Sample sample;
    const CPoint quad[] = {{3, 2}, {20, 4}, {17, 19}, {1, 15}};
    CBrush face(RGB(200, 120, 40));
    sample.canvas.dc.FillPolygon(quad, 4, ALTERNATE, &face);
    sample.canvas.dc.MoveTo(0, 23);
    // The count of 3 leaves out the last corner, so three lines follow the move.
    sample.canvas.dc.PolylineTo(quad, 3);
    EXPECT_EQ(sample.trace.Script("t"), "canvas 24 24 000000\n"
                                        "blit srccopy 0 0 24 24 t-src0.ppm 0 0\n"
                                        "fill alternate c87828 3,2 20,4 17,19 1,15\n"
                                        "move 0,23\n"
                                        "line 3,2\n"
                                        "line 20,4\n"
                                        "line 17,19\n");
}

TEST(TraceTest, SavedScriptReplaysToTheSamePixels)
{
    Sample sample;
    DrawSample(sample.canvas, sample.source);
    const std::filesystem::path dir = TempDir("replay");
    ASSERT_TRUE(sample.trace.Save(dir / "frame.gdi"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame-src0.ppm"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame-src1.ppm"));
    // Image 0 is the starting canvas and image 1 the source of both blits; a third would mean the
    // source was stored twice.
    EXPECT_FALSE(std::filesystem::exists(dir / "frame-src2.ppm"));

    std::string error;
    auto script = GdiScript::Load(dir / "frame.gdi", error);
    ASSERT_TRUE(script) << error;
    script->Play(nullptr);
    const CBitmap& replayed = script->Canvas();
    ASSERT_EQ(replayed.Width(), 24);
    EXPECT_TRUE(std::equal(replayed.Bits(), replayed.Bits() + 24 * 24, sample.canvas.bitmap.Bits()));
}

TEST(TraceTest, StopsWhenUnsetAndStartsAfreshWhenCleared)
{
    Sample sample;
    sample.canvas.dc.MoveTo(1, 1);
    sample.canvas.dc.SetTrace(nullptr);
    sample.canvas.dc.LineTo(5, 5);
    // The line drawn after the trace was unset is missing, yet what was recorded before stays
    // readable until Clear.
    EXPECT_EQ(sample.trace.Script("t"), "canvas 24 24 000000\nblit srccopy 0 0 24 24 t-src0.ppm 0 0\nmove 1,1\n");
    sample.trace.Clear();
    EXPECT_TRUE(sample.trace.IsEmpty());
    EXPECT_EQ(sample.trace.Script("t"), "");
}

TEST(TraceTest, FramesOtherThanOnePixelAreNotedNotReplayed)
{
    Sample sample;
    const CPoint box[] = {{0, 0}, {8, 0}, {8, 8}};
    CRgn rgn;
    rgn.CreatePolygonRgn(box, 3, ALTERNATE);
    CBrush black(RGB(0, 0, 0));
    sample.canvas.dc.FrameRgn(&rgn, &black, 2, 2);
    // The leading line break in the expected text makes sure the note stands on a line of its own.
    EXPECT_TRUE(sample.trace.Script("t").ends_with("\n# frame 2x2 alternate 000000 0,0 8,0 8,8\n"));
}

}
