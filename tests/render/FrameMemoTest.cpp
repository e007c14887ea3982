#include "render/FrameMemo.h"
#include "res/Resource.h"
#include "tests/render/ReadFields.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The memo of the last frame, read straight after a paint: it must hold
// every tile as the paint left it, whichever way the paint composed, and
// tell apart any field a tile or piece is drawn from.

namespace {

using tavelo::test::HeadlessApp;
using Reuse = render::FrameMemo::Reuse;

// Straight after a paint the model is the frame the memo recorded: the
// whole frame is reusable, and not one tile differs.
void ExpectMemoHoldsTheFrame(CTaveloView& view)
{
    EXPECT_EQ(view.m_frameMemo.Compare(view.MemoInput()), Reuse::Frame);
    std::vector<int> changed {-1};
    EXPECT_TRUE(view.m_frameMemo.ChangedTiles(view.MemoInput(), changed));
    EXPECT_TRUE(changed.empty()) << changed.size() << " tiles differ, the first " << changed.front();
}

// A partial redraw cuts only the tiles that changed: what the memo keeps of
// those and of the rest must together be the frame, motion after motion.
TEST(FrameMemo, HoldsEveryTileAfterPartialRedraws)
{
    for (UINT command : {ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3, ID_VIEW_SCENE4}) {
        SCOPED_TRACE(command);
        HeadlessApp app;
        app.SetAutoPaint(false);
        app.Command(command);
        app.PaintNow();
        CTaveloView& view = *app.View();
        int recut = 0;
        for (int frame = 0; frame < 10; ++frame) {
            SCOPED_TRACE(frame);
            view.OnTimer(1);
            app.PaintNow();
            recut += int(view.m_changedTiles.size());
            ExpectMemoHoldsTheFrame(view);
        }
        EXPECT_GT(recut, 0) << "no partial redraw";
    }
}

struct Alteration {
    const char* name;
    // Whether the altered field is read only below a crossing count, and
    // so wants a tile that some stroke cuts.
    bool crossed;
    std::function<void(Tile&)> alter; // applied to a grid tile
};

void PrintTo(const Alteration& a, std::ostream* os)
{
    *os << a.name;
}

class FrameMemoAlteration : public ::testing::TestWithParam<Alteration> {};

// One field of one tile or piece changed after a paint, be it a tile the
// paint cut or one it kept: that tile alone differs, and nothing is reused.
TEST_P(FrameMemoAlteration, TellsTheAlteredTile)
{
    for (bool recut : {true, false}) {
        SCOPED_TRACE(recut ? "recut" : "kept");
        HeadlessApp app;
        app.SetAutoPaint(false);
        app.Command(ID_VIEW_SCENE4);
        app.PaintNow();
        CTaveloView& view = *app.View();
        view.OnTimer(1);
        app.PaintNow();
        ASSERT_FALSE(view.m_changedTiles.empty()) << "no partial redraw";
        int tile = 1;
        while (tile <= view.m_nColumns * view.m_nRows &&
               ((std::ranges::find(view.m_changedTiles, tile) != view.m_changedTiles.end()) != recut ||
                (GetParam().crossed && view.m_pTiles[tile].m_nCutCount == 0)))
            ++tile;
        ASSERT_LE(tile, view.m_nColumns * view.m_nRows) << "no such tile";
        GetParam().alter(view.m_pTiles[tile]);
        EXPECT_EQ(view.m_frameMemo.Compare(view.MemoInput()), Reuse::Nothing);
        std::vector<int> changed;
        EXPECT_TRUE(view.m_frameMemo.ChangedTiles(view.MemoInput(), changed));
        EXPECT_EQ(changed, std::vector<int> {tile});
    }
}

// Every field the tile fields' list says laying, cutting or drawing reads,
// changed where it is read on a piece after a paint, or on a grid tile
// where no piece holds it: that tile alone differs, and nothing is reused.
// A field newly declared read is compared with no other change.
TEST(FrameMemo, TellsEveryReadFieldOfTheList)
{
    HeadlessApp app;
    app.SetAutoPaint(false);
    app.Command(ID_VIEW_SCENE4);
    app.PaintNow();
    CTaveloView& view = *app.View();
    view.OnTimer(1);
    app.PaintNow();
    const int tiles = view.m_nColumns * view.m_nRows;
    for (const ReadField& field : ReadFields()) {
        if (field.use == FieldUse::Colour)
            continue;
        SCOPED_TRACE(field.name);
        int altered = 0;
        for (bool onPieces : {true, false}) {
            for (int i = 1; i <= tiles && altered == 0; ++i) {
                Tile* record = onPieces ? view.m_pTiles[i].m_pNext.get() : &view.m_pTiles[i];
                for (; record && altered == 0; record = onPieces ? record->m_pNext.get() : nullptr) {
                    if (field.alter(*record))
                        altered = i;
                }
            }
        }
        ASSERT_NE(altered, 0) << "no record reads it";
        EXPECT_EQ(view.m_frameMemo.Compare(view.MemoInput()), Reuse::Nothing);
        std::vector<int> changed;
        EXPECT_TRUE(view.m_frameMemo.ChangedTiles(view.MemoInput(), changed));
        EXPECT_EQ(changed, std::vector<int> {altered});
        app.PaintNow();
    }
}

Tile& Piece(Tile& tile)
{
    return *tile.m_pNext;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FrameMemoAlteration,
    ::testing::Values(
        Alteration {"CutCount", false, [](Tile& t) { ++t.m_nCutCount; }},
        Alteration {"SlitCount", false, [](Tile& t) { ++t.m_nSlitCount; }},
        Alteration {"LongCut", false, [](Tile& t) { t.m_bLongCut ^= 1; }},
        Alteration {"CutPoint", true, [](Tile& t) { t.m_ptCut[2 * t.m_nCutCount - 1].y += 1; }},
        Alteration {"CutIsLong", true, [](Tile& t) { t.m_bCutIsLong[t.m_nCutCount - 1] ^= 1; }},
        Alteration {"PieceLeft", false, [](Tile& t) { Piece(t).m_nLeft += 1; }},
        Alteration {"PieceTop", false, [](Tile& t) { Piece(t).m_nTop += 1; }},
        Alteration {"PieceRight", false, [](Tile& t) { Piece(t).m_nRight -= 1; }},
        Alteration {"PieceBottom", false, [](Tile& t) { Piece(t).m_nBottom -= 1; }},
        Alteration {"PieceInset", false, [](Tile& t) { Piece(t).m_nInset += 1; }},
        Alteration {"PieceVertexCount", false, [](Tile& t) { Piece(t).m_nVertexCount -= 1; }},
        Alteration {"PieceVertex", false, [](Tile& t) { Piece(t).m_ptVertex[Piece(t).m_nVertexCount - 1].x += 1; }},
        Alteration {"PieceEdgeWidth", false, [](Tile& t) { Piece(t).m_nEdgeWidth[7] += 1; }},
        Alteration {"PieceAdded", false,
                    [](Tile& t) {
                        Tile* last = &Piece(t);
                        while (last->m_pNext)
                            last = last->m_pNext.get();
                        last->m_pNext = std::make_unique<Tile>();
                    }}),
    [](const ::testing::TestParamInfo<Alteration>& info) { return std::string(info.param.name); });

}
