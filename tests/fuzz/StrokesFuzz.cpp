// Arbitrary stroke tables, up to all 100 entries with any coordinates and
// radii, crossed over the tiles, cut and drawn as one frame of the running
// application.
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/HeadlessApp.h"

#include "animation/Stroke.h"
#include "tiles/Tile.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Coordinates near the tiles find the cutting's corner cases; the full int
// range finds the arithmetic's.
int Coordinate(FuzzInput& in)
{
    const std::uint8_t form = in.Byte();
    if (form < 160)
        return static_cast<int>(in.U16() % 700) - 50;
    return in.I32();
}

[[noreturn]] void Fail(const char* what, int tile, int value)
{
    std::fprintf(stderr, "tile %d: %s %d\n", tile, what, value);
    std::abort();
}

// A frame leaves every grid tile with one or two pieces. Crossings beyond
// the sixth are counted but not stored; each stroke adds at most two.
void CheckTiles(const CTaveloView& view, int strokes)
{
    for (int i = 1; i <= view.m_nColumns * view.m_nRows; ++i) {
        const Tile& tile = view.m_pTiles[i];
        if (tile.m_nCutCount < 0 || tile.m_nSlitCount < 0 || tile.m_nCutCount + tile.m_nSlitCount > 2 * strokes)
            Fail("crossings", i, tile.m_nCutCount + tile.m_nSlitCount);
        int pieces = 0;
        for (const Tile* p = tile.m_pNext.get(); p; p = p->m_pNext.get())
            ++pieces;
        if (pieces < 1 || pieces > 2)
            Fail("pieces", i, pieces);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tavelo::test::HeadlessApp app;
    CTaveloView* view = app.View();
    if (!view)
        std::abort();
    app.SetAutoPaint(false);

    FuzzInput in(data, size);
    constexpr int scenes[] = {10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    view->m_nScene = scenes[in.Byte() % 10];
    view->m_nColorStep = in.Byte() % 100;
    int strokes = 0;
    for (int i = 0; i < STROKE_TABLE_SIZE; ++i) {
        Stroke& s = view->m_pStrokes[i];
        s.m_nActive = 0;
        if (in.Empty())
            continue;
        const std::uint8_t kind = in.Byte();
        s.m_nActive = kind & 0x80 ? 0 : 1;
        strokes += s.m_nActive;
        s.m_nKind = kind & 0x40 ? (kind & 0x0f) : (kind & 1);
        if (s.m_nKind == STROKE_CIRCLE) {
            s.m_nCircleX = Coordinate(in);
            s.m_nCircleY = Coordinate(in);
            s.m_nCircleRadius = Coordinate(in);
        } else {
            s.m_nX1 = Coordinate(in);
            s.m_nY1 = Coordinate(in);
            s.m_nX2 = Coordinate(in);
            s.m_nY2 = Coordinate(in);
        }
    }
    app.PaintNow();
    CheckTiles(*view, strokes);
    return 0;
}
