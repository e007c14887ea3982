#include "render/ChainStamps.h"
#include "render/TileDrawing.h"
#include "render/ToneStamp.h"
#include "tests/render/ReadFields.h"
#include "tests/render/TestCanvas.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF Orange = RGB(255, 130, 0);
constexpr COLORREF DarkOrange = RGB(191, 97, 0);

// A one-piece chain whose key is told apart by `id`: its place on a grid of
// 40 x 60 and, beyond that, its edge width, unless `width` is given. Its drawing sets the piece's top
// row: the left half to the face stand-in, the rest to the shade one.
struct TestChain {
    explicit TestChain(int id, int width = 0) : piece(std::make_unique<Tile>())
    {
        const int x = 10 * (id % 40);
        const int y = 10 * (id / 40 % 60);
        piece->SetBounds(x, y, x + 10, y + 10);
        piece->SetColor(255, 130, 0);
        const CPoint corners[] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        std::copy(std::begin(corners), std::end(corners), piece->m_ptVertex);
        piece->m_nVertexCount = 4;
        std::fill_n(piece->m_nEdgeWidth, 4, width != 0 ? width : 1 + id / 2400);
    }

    void Draw(CDC& dc) const
    {
        std::uint32_t* row = dc.GetCurrentBitmap()->Bits() + piece->m_nTop * dc.GetCurrentBitmap()->Width();
        for (int x = piece->m_nLeft; x < piece->m_nRight; ++x)
            row[x] = x < piece->m_nLeft + 5 ? 0x010000 : 0x020000;
    }

    std::unique_ptr<Tile> piece;
};

// A one-piece square chain of `side` pixels at (x, y) whose drawing sets
// every pixel of the piece, face and shade stand-ins in a checkerboard.
struct BlockChain {
    BlockChain(int x, int y, int side) : piece(std::make_unique<Tile>())
    {
        piece->SetBounds(x, y, x + side, y + side);
        piece->SetColor(255, 130, 0);
        const CPoint corners[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
        std::copy(std::begin(corners), std::end(corners), piece->m_ptVertex);
        piece->m_nVertexCount = 4;
        std::fill_n(piece->m_nEdgeWidth, 4, 1);
    }

    void Draw(CDC& dc) const
    {
        CBitmap& bitmap = *dc.GetCurrentBitmap();
        for (int y = piece->m_nTop; y < piece->m_nBottom; ++y) {
            for (int x = piece->m_nLeft; x < piece->m_nRight; ++x)
                bitmap.Bits()[y * bitmap.Width() + x] = (x + y) % 2 == 0 ? 0x010000 : 0x020000;
        }
    }

    // Whether the canvas holds the chain's pixels in its colours, and
    // nothing around them.
    bool IsOn(TestCanvas& canvas) const
    {
        for (int y = piece->m_nTop - 1; y <= piece->m_nBottom; ++y) {
            for (int x = piece->m_nLeft - 1; x <= piece->m_nRight; ++x) {
                const bool inside = x >= piece->m_nLeft && x < piece->m_nRight && y >= piece->m_nTop &&
                                    y < piece->m_nBottom;
                const std::uint32_t expected = !inside ? Untouched
                                               : (x + y) % 2 == 0 ? Pixel(255, 130, 0)
                                                                  : Pixel(191, 97, 0);
                if (canvas.At(x, y) != expected)
                    return false;
            }
        }
        return true;
    }

    std::unique_ptr<Tile> piece;
};

// The stamps under test, counting how often each chain is drawn to be recorded.
class Stamps {
public:
    Stamps() : m_canvas(400, 600) {}

    bool Draw(int id, int width = 0)
    {
        const TestChain chain(id, width);
        return m_stamps.Draw(*m_canvas.dc().GetCurrentBitmap(), *chain.piece, render::FindChainCorners, [&](CDC& scratch) {
            ++m_recordings[id];
            chain.Draw(scratch);
        }) == render::ChainStamps::Result::Laid;
    }

    // Lays the chain from the stamp of its shape.
    bool DrawMoved(int id)
    {
        const TestChain chain(id);
        render::ChainCorners corners;
        render::FindChainCorners(*chain.piece, corners);
        return m_stamps.DrawMoved(*m_canvas.dc().GetCurrentBitmap(), *chain.piece, corners, [&](CDC& scratch) {
            ++m_recordings[id];
            chain.Draw(scratch);
        });
    }

    // The same for a block chain, its recordings counted in `recordings`.
    bool Draw(const BlockChain& chain, int& recordings)
    {
        return m_stamps.Draw(*m_canvas.dc().GetCurrentBitmap(), *chain.piece, render::FindChainCorners,
                             [&](CDC& scratch) {
                                 ++recordings;
                                 chain.Draw(scratch);
                             }) == render::ChainStamps::Result::Laid;
    }

    bool DrawMoved(const BlockChain& chain, int& recordings)
    {
        render::ChainCorners corners;
        render::FindChainCorners(*chain.piece, corners);
        return m_stamps.DrawMoved(*m_canvas.dc().GetCurrentBitmap(), *chain.piece, corners, [&](CDC& scratch) {
            ++recordings;
            chain.Draw(scratch);
        });
    }

    int Recordings(int id) { return m_recordings[id]; }
    TestCanvas& Canvas() { return m_canvas; }

private:
    TestCanvas m_canvas;
    render::ChainStamps m_stamps;
    std::map<int, int> m_recordings;
};

TEST(ChainStamps, LayAChainDownFromItsThirdMeetingOnInItsOwnColours)
{
    Stamps stamps;
    EXPECT_FALSE(stamps.Draw(0)) << "a chain met once is drawn by the caller";
    EXPECT_FALSE(stamps.Draw(0)) << "a chain met twice is drawn by the caller";
    EXPECT_EQ(stamps.Recordings(0), 0);
    EXPECT_EQ(stamps.Canvas().At(0, 0), Untouched);

    EXPECT_TRUE(stamps.Draw(0));
    EXPECT_TRUE(stamps.Draw(0));
    EXPECT_EQ(stamps.Recordings(0), 1);
    EXPECT_EQ(stamps.Canvas().At(4, 0), Pixel(255, 130, 0));
    EXPECT_EQ(stamps.Canvas().At(5, 0), Pixel(191, 97, 0));
    EXPECT_EQ(stamps.Canvas().At(4, 1), Untouched);
    EXPECT_EQ(stamps.Canvas().At(10, 0), Untouched);
}

// A one-piece chain at (20, 20) crossed by a cut and a slit, its stamps
// laid where it lies and where its shape lies, then one field the tile
// fields' list says drawing reads changed where it is read: neither stamp
// serves the changed chain. A field newly declared drawn is keyed with no
// other change.
TEST(ChainStamps, EveryDrawnFieldOfTheListTellsAChainApart)
{
    for (const ReadField& field : ReadFields()) {
        if (field.use != FieldUse::Drawn)
            continue;
        SCOPED_TRACE(field.name);
        TestCanvas canvas(400, 600);
        CBitmap& bitmap = *canvas.dc().GetCurrentBitmap();
        render::ChainStamps stamps;
        Tile piece;
        piece.SetBounds(20, 20, 30, 30);
        piece.SetColor(255, 130, 0);
        const CPoint corners[] = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
        std::copy(std::begin(corners), std::end(corners), piece.m_ptVertex);
        piece.m_nVertexCount = 4;
        std::fill_n(piece.m_nEdgeWidth, 4, 2);
        piece.m_ptCut[0] = {20, 25};
        piece.m_ptCut[1] = {30, 25};
        piece.m_nCutCount = 1;
        piece.m_ptSlit[0] = {25, 20};
        piece.m_ptSlit[1] = {25, 24};
        piece.m_nSlitCount = 1;
        const auto drawStandIns = [&piece](CDC& scratch) {
            scratch.GetCurrentBitmap()->Bits()[piece.m_nTop * scratch.GetCurrentBitmap()->Width() + piece.m_nLeft] =
                0x010000;
        };
        const auto draw = [&] {
            return stamps.Draw(bitmap, piece, render::FindChainCorners, drawStandIns);
        };
        const auto drawMoved = [&] {
            render::ChainCorners found;
            render::FindChainCorners(piece, found);
            return stamps.DrawMoved(bitmap, piece, found, drawStandIns);
        };
        for (int meeting = 0; meeting < 2; ++meeting) {
            drawMoved();
            draw();
        }
        ASSERT_TRUE(drawMoved());
        ASSERT_EQ(draw(), render::ChainStamps::Result::Laid);

        ASSERT_TRUE(field.alter(piece));
        EXPECT_NE(draw(), render::ChainStamps::Result::Laid);
        EXPECT_FALSE(drawMoved());
    }
}

// Chains 1 to 3 share the shape of chain 0, in other places. Once that
// shape has a stamp, chain 0 met in its own place for the third time takes
// the shape's stamp, moved, and is not drawn to be recorded.
TEST(ChainStamps, AChainRecordedInItsPlaceCopiesTheStampOfItsShape)
{
    Stamps stamps;
    EXPECT_FALSE(stamps.DrawMoved(1));
    EXPECT_FALSE(stamps.DrawMoved(2));
    EXPECT_TRUE(stamps.DrawMoved(3));
    EXPECT_EQ(stamps.Recordings(3), 1);

    EXPECT_FALSE(stamps.Draw(0));
    EXPECT_FALSE(stamps.Draw(0));
    EXPECT_EQ(stamps.Canvas().At(4, 0), Untouched);
    EXPECT_TRUE(stamps.Draw(0));
    EXPECT_EQ(stamps.Recordings(0), 0);
    EXPECT_EQ(stamps.Canvas().At(0, 0), Pixel(255, 130, 0));
    EXPECT_EQ(stamps.Canvas().At(4, 0), Pixel(255, 130, 0));
    EXPECT_EQ(stamps.Canvas().At(5, 0), Pixel(191, 97, 0));
    EXPECT_EQ(stamps.Canvas().At(9, 0), Pixel(191, 97, 0));
    EXPECT_EQ(stamps.Canvas().At(4, 1), Untouched);
    EXPECT_EQ(stamps.Canvas().At(10, 0), Untouched);
    EXPECT_TRUE(stamps.Draw(0));
    EXPECT_EQ(stamps.Recordings(0), 0);
}

// Keys hold 16 bits a value: a chain with a value beyond them is drawn by
// the caller, never laid from the stamp of a chain whose values agree in
// their low 16 bits.
TEST(ChainStamps, ChainsWithValuesBeyondSixteenBitsAreAlwaysDrawn)
{
    Stamps stamps;
    stamps.Draw(0, 4464);
    stamps.Draw(0, 4464);
    ASSERT_TRUE(stamps.Draw(0, 4464));
    for (int meeting = 0; meeting < 4; ++meeting)
        EXPECT_FALSE(stamps.Draw(0, 4464 + 65536));
    EXPECT_EQ(stamps.Recordings(0), 1);
}

TEST(ChainStamps, ChainsMetOnceTakeNoStampsPlace)
{
    Stamps stamps;
    stamps.Draw(0);
    stamps.Draw(0);
    ASSERT_TRUE(stamps.Draw(0));
    for (int id = 1; id < 5000; ++id)
        EXPECT_FALSE(stamps.Draw(id));
    EXPECT_TRUE(stamps.Draw(0));
    EXPECT_EQ(stamps.Recordings(0), 1);
}

// Frames of 200 chains that stand still and 100 new ones, each of which is
// met again in the next two frames and so is recorded: the newcomers come and
// go, and once the chains that stand still have been laid down from their
// stamps, they keep them.
TEST(ChainStamps, ChainsDrawnEveryFrameKeepTheirStampsWhileOthersComeAndGo)
{
    constexpr int Still = 200;
    constexpr int New = 100;
    constexpr int Settled = 4;
    Stamps stamps;
    std::vector<int> settledRecordings;
    for (int frame = 0; frame < 30; ++frame) {
        for (int id = 0; id < Still; ++id) {
            const bool stamped = stamps.Draw(id);
            EXPECT_TRUE(stamped || frame < Settled) << "chain " << id << ", frame " << frame;
        }
        for (int id = Still + New * std::max(frame - 2, 0); id < Still + New * (frame + 1); ++id)
            stamps.Draw(id);
        if (frame == Settled) {
            for (int id = 0; id < Still; ++id)
                settledRecordings.push_back(stamps.Recordings(id));
        }
    }
    for (int id = 0; id < Still; ++id)
        EXPECT_EQ(stamps.Recordings(id), settledRecordings[id]) << "chain " << id;
}

// A frame of 480 chains that stand still fills some sets beyond their
// ways: the chains left over are drawn, not recorded in turns.
TEST(ChainStamps, ChainsBeyondASetsWaysAreNotRecordedInTurns)
{
    constexpr int Chains = 480;
    Stamps stamps;
    auto recordings = [&stamps] {
        int sum = 0;
        for (int id = 0; id < Chains; ++id)
            sum += stamps.Recordings(id);
        return sum;
    };
    for (int frame = 0; frame < 5; ++frame) {
        for (int id = 0; id < Chains; ++id)
            stamps.Draw(id);
    }
    const int settled = recordings();
    int stamped = 0;
    for (int frame = 0; frame < 10; ++frame) {
        for (int id = 0; id < Chains; ++id)
            stamped += stamps.Draw(id);
    }
    EXPECT_EQ(recordings(), settled);
    EXPECT_GT(stamped, 9 * Chains);
}

// A stamp is kept the same way whatever its size: one of a few runs, one
// that fills most of a slot's room and one too big for it. The shape's
// stamp is recorded once and laid where the chain lies, then copied to
// the stamp of a chain of that shape met elsewhere, and laid from there.
TEST(ChainStamps, StampsOfEverySizeAreLaidAsDrawn)
{
    for (const int side : {3, 24, 30, 60}) {
        Stamps stamps;
        int recordings = 0;
        const BlockChain moving[] = {{10, 10, side}, {100, 20, side}, {200, 300, side}};
        EXPECT_FALSE(stamps.DrawMoved(moving[0], recordings)) << side;
        EXPECT_FALSE(stamps.DrawMoved(moving[1], recordings)) << side;
        EXPECT_TRUE(stamps.DrawMoved(moving[2], recordings)) << side;
        EXPECT_TRUE(moving[2].IsOn(stamps.Canvas())) << side;
        EXPECT_EQ(recordings, 1) << side;

        const BlockChain still(300, 400, side);
        EXPECT_FALSE(stamps.Draw(still, recordings)) << side;
        EXPECT_FALSE(stamps.Draw(still, recordings)) << side;
        EXPECT_TRUE(stamps.Draw(still, recordings)) << side;
        EXPECT_TRUE(still.IsOn(stamps.Canvas())) << side;
        EXPECT_TRUE(stamps.Draw(still, recordings)) << side;
        EXPECT_TRUE(still.IsOn(stamps.Canvas())) << side;
        EXPECT_EQ(recordings, 1) << side;
    }
}

}
