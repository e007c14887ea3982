#include "tiles/Rounding.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace {

constexpr int STROKE_EDGE_WIDTH = 5;
constexpr int BENT_EDGE_WIDTH = 4;
constexpr double NO_EXIT = 9999999.0;

using Corners = std::array<CPoint, 4>;

Corners CornersOf(const Tile& tile)
{
    return {CPoint(tile.m_nLeft, tile.m_nTop), CPoint(tile.m_nRight, tile.m_nTop),
            CPoint(tile.m_nRight, tile.m_nBottom), CPoint(tile.m_nLeft, tile.m_nBottom)};
}

// The last edge that holds q, so a corner belongs to the edge it starts;
// -1 when q is on no edge.
int EdgeOf(const Corners& p, CPoint q)
{
    int edge = -1;
    for (int i = 0; i < 4; ++i) {
        if (PointOnEdge(p[i], q, p[(i + 1) % 4]))
            edge = i;
    }
    return edge;
}

// The pieces of a tile's last cut, handed out again in the state a new
// record starts in: every frame cuts every tile, and filling records in
// place costs less than releasing them and making new ones. What is not
// handed out is released from the far end, as FreePieces does.
class Spares {
public:
    explicit Spares(std::unique_ptr<Tile> chain) : m_chain(std::move(chain)) {}
    Spares(const Spares&) = delete;
    Spares& operator=(const Spares&) = delete;
    ~Spares()
    {
        if (m_chain)
            m_chain->FreePieces();
    }

    std::unique_ptr<Tile> Take()
    {
        if (!m_chain)
            return std::make_unique<Tile>();
        std::unique_ptr<Tile> piece = std::move(m_chain);
        m_chain = std::move(piece->m_pNext);
        piece->ClearPiece();
        return piece;
    }

private:
    std::unique_ptr<Tile> m_chain;
};

std::unique_ptr<Tile> NewPiece(const Tile& tile, Spares& spares)
{
    auto piece = spares.Take();
    piece->SetBounds(tile.m_nLeft, tile.m_nTop, tile.m_nRight, tile.m_nBottom);
    piece->SetColor(tile.m_nR, tile.m_nG, tile.m_nB);
    return piece;
}

void Append(Tile& piece, CPoint pt)
{
    piece.m_ptVertex[piece.m_nVertexCount++] = pt;
}

// How far q lies along edge i from its starting corner.
std::int64_t AlongEdge(const Corners& p, int i, CPoint q)
{
    const std::int64_t dx = static_cast<std::int64_t>(q.x) - p[i].x;
    const std::int64_t dy = static_cast<std::int64_t>(q.y) - p[i].y;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// Appends the corners met going clockwise from the last path point (on edge
// `from`) round to the first vertex (on edge `stop`), skipping one that
// repeats the vertex before it. When both lie on one edge and the first
// vertex is further along it than the last point, no corner lies between
// them: a circle that crosses one side twice must not wrap its smaller piece
// round the whole tile. At most four steps, so an end on no edge (-1) cannot
// run past the vertex array.
void WalkCorners(Tile& piece, const Corners& p, int from, int stop)
{
    const CPoint last = piece.m_ptVertex[piece.m_nVertexCount - 1];
    if (from == stop && from >= 0 &&
        AlongEdge(p, from, piece.m_ptVertex[0]) > AlongEdge(p, from, last))
        return;
    int i = from;
    for (int step = 0; step < 4; ++step) {
        i = (i + 1) % 4;
        if (p[i] != piece.m_ptVertex[piece.m_nVertexCount - 1])
            Append(piece, p[i]);
        if (i == stop)
            break;
    }
}

void SetEdgeWidths(Tile& piece, int strokeEdges, int strokeWidth, int count, int inset)
{
    for (int i = 0; i < count; ++i)
        piece.m_nEdgeWidth[i] = i < strokeEdges ? strokeWidth : inset;
}

// One side of a straight cut: a, b, then the corners back round to a.
std::unique_ptr<Tile> StraightPiece(const Tile& tile, const Corners& p, CPoint a, CPoint b, Spares& spares)
{
    auto piece = NewPiece(tile, spares);
    Append(*piece, a);
    Append(*piece, b);
    WalkCorners(*piece, p, EdgeOf(p, b), EdgeOf(p, a));
    const int k = piece->m_nVertexCount;
    SetEdgeWidths(*piece, 1, STROKE_EDGE_WIDTH, k, tile.m_nInset);
    if (piece->m_ptVertex[k - 1] == a)
        piece->m_nVertexCount = k - 1;
    return piece;
}

// One side of a bent cut: a, bend, c, then the corners back round to a.
std::unique_ptr<Tile> BentPiece(const Tile& tile, const Corners& p, CPoint a, CPoint bend,
                                CPoint c, Spares& spares)
{
    auto piece = NewPiece(tile, spares);
    Append(*piece, a);
    Append(*piece, bend);
    Append(*piece, c);
    WalkCorners(*piece, p, EdgeOf(p, c), EdgeOf(p, a));
    SetEdgeWidths(*piece, 2, BENT_EDGE_WIDTH, piece->m_nVertexCount, tile.m_nInset);
    return piece;
}

void CopyCuts(Tile& piece, const Tile& tile, int count)
{
    std::copy_n(tile.m_ptCut, 2 * std::clamp(count, 0, Tile::MaxCrossings), piece.m_ptCut);
    piece.m_nCutCount = count;
}

void CopySlits(Tile& piece, const Tile& tile, int count)
{
    std::copy_n(tile.m_ptSlit, 2 * std::clamp(count, 0, Tile::MaxCrossings), piece.m_ptSlit);
    piece.m_nSlitCount = count;
}

// The tile's whole outline, on a piece as Spares hands it out.
void MakeWhole(Tile& piece, const Tile& tile, const Corners& p, int count, int width)
{
    piece.SetBounds(tile.m_nLeft, tile.m_nTop, tile.m_nRight, tile.m_nBottom);
    piece.SetColor(tile.m_nR, tile.m_nG, tile.m_nB);
    std::copy(p.begin(), p.end(), piece.m_ptVertex);
    piece.m_nVertexCount = count;
    std::fill_n(piece.m_nEdgeWidth, 4, width);
}

std::unique_ptr<Tile> WholePiece(const Tile& tile, const Corners& p, int count, int width, Spares& spares)
{
    auto piece = spares.Take();
    MakeWhole(*piece, tile, p, count, width);
    return piece;
}

// Prolongs a slit from its border point through its inner end to the side
// where it leaves the tile; ties keep the earlier side in the order L, R, T, B.
CPoint ExtendSlit(const Tile& tile, CPoint s0, CPoint s1)
{
    double best = NO_EXIT;
    CPoint exit = s1;
    if (s1.x != s0.x) {
        for (const int side : {tile.m_nLeft, tile.m_nRight}) {
            const double t = (static_cast<double>(side) - s0.x) / (static_cast<double>(s1.x) - s0.x);
            if (0.5 < t && t < best) {
                exit = CPoint(side, FloorToInt(t * s1.y + (1 - t) * s0.y));
                best = t;
            }
        }
    }
    if (s1.y != s0.y) {
        for (const int side : {tile.m_nTop, tile.m_nBottom}) {
            const double t = (static_cast<double>(side) - s0.y) / (static_cast<double>(s1.y) - s0.y);
            if (0.5 < t && t < best) {
                exit = CPoint(FloorToInt(t * s1.x + (1 - t) * s0.x), side);
                best = t;
            }
        }
    }
    return exit;
}

void Chain(Tile& tile, std::unique_ptr<Tile> first, std::unique_ptr<Tile> second)
{
    first->m_pNext = std::move(second);
    tile.m_pNext = std::move(first);
}

} // namespace

void Tile::CutIntoPieces()
{
    // Most tiles of most frames have no crossings and kept one piece from
    // the last cut: that piece is made whole again in place.
    if (m_nCutCount == 0 && m_nSlitCount == 0 && m_pNext && !m_pNext->m_pNext) {
        m_pNext->ClearPiece();
        MakeWhole(*m_pNext, *this, CornersOf(*this), 4, m_nInset);
        return;
    }
    Spares spares(std::move(m_pNext));
    const Corners p = CornersOf(*this);
    const int cuts = m_nCutCount;
    const int slits = m_nSlitCount;
    const bool anyLong = m_bLongCut != 0;

    if (slits == 0 && anyLong && (cuts == 1 || (cuts == 2 && !m_bCutIsLong[1]))) {
        auto first = StraightPiece(*this, p, m_ptCut[0], m_ptCut[1], spares);
        auto second = StraightPiece(*this, p, m_ptCut[1], m_ptCut[0], spares);
        if (cuts == 2) {
            second->m_ptCut[0] = m_ptCut[2];
            second->m_ptCut[1] = m_ptCut[3];
            second->m_nCutCount = 1;
        }
        Chain(*this, std::move(first), std::move(second));
    } else if (cuts == 2 && slits == 0 && anyLong && !m_bCutIsLong[0]) {
        auto first = StraightPiece(*this, p, m_ptCut[2], m_ptCut[3], spares);
        auto second = StraightPiece(*this, p, m_ptCut[3], m_ptCut[2], spares);
        second->m_ptCut[0] = m_ptCut[0];
        second->m_ptCut[1] = m_ptCut[1];
        second->m_nCutCount = 1;
        Chain(*this, std::move(first), std::move(second));
    } else if (slits == 2 && cuts == 0 && anyLong) {
        auto first = BentPiece(*this, p, m_ptSlit[0], m_ptSlit[1], m_ptSlit[2], spares);
        auto second = BentPiece(*this, p, m_ptSlit[2], m_ptSlit[1], m_ptSlit[0], spares);
        Chain(*this, std::move(first), std::move(second));
    } else if (slits == 1 && cuts == 0 && anyLong) {
        const CPoint s0 = m_ptSlit[0];
        const CPoint s1 = ExtendSlit(*this, s0, m_ptSlit[1]);
        auto first = StraightPiece(*this, p, s0, s1, spares);
        auto second = StraightPiece(*this, p, s1, s0, spares);
        Chain(*this, std::move(first), std::move(second));
    } else if ((cuts == 0 && slits == 0) || !anyLong) {
        auto plain = WholePiece(*this, p, 4, m_nInset, spares);
        CopyCuts(*plain, *this, cuts);
        CopySlits(*plain, *this, slits);
        m_pNext = std::move(plain);
    } else {
        auto flat = WholePiece(*this, p, 0, 0, spares);
        CopyCuts(*flat, *this, cuts <= 5 ? cuts : 0);
        CopySlits(*flat, *this, slits <= 5 ? slits : 0);
        m_pNext = std::move(flat);
    }
}
