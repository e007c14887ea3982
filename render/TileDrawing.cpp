#include "render/TileDrawing.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "render/PieceInset.h"
#include "render/SolidBrush.h"
#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>
#include <array>
#include <span>

namespace render {

namespace {

// A crossing list holds up to 6 pairs; a full one is not drawn at all.
constexpr int MaxDrawnCrossings = 5;

// The three brushes every tile drawing uses, made when the drawing starts.
struct TileBrushes {
    explicit TileBrushes(const Tile& tile)
        : face(SolidBrush(tile.GetColor()))
        , shade(SolidBrush(tile.GetShadeColor()))
        , black(SolidBrush(RGB(0, 0, 0)))
    {
    }

    CBrush face;
    CBrush shade;
    CBrush black;
};

void DrawLines(CDC& dc, std::span<const CPoint> pairs, int count)
{
    if (count > MaxDrawnCrossings)
        return;
    for (int k = 0; k < count; ++k) {
        dc.MoveTo(pairs[2 * k]);
        dc.LineTo(pairs[2 * k + 1]);
    }
}

// The cuts and slits that did not split the tile, as lines over the piece.
void DrawCrossingLines(CDC& dc, const Tile& piece)
{
    DrawLines(dc, piece.m_ptCut, piece.m_nCutCount);
    DrawLines(dc, piece.m_ptSlit, piece.m_nSlitCount);
}

// A flat piece: its quadrilateral in the face colour with a black outline.
void DrawFlatPiece(CDC& dc, const Tile& piece, TileBrushes& brushes)
{
    std::span<const CPoint, 4> v(piece.m_ptVertex, 4);
    CRgn region;
    region.CreatePolygonRgn(v.data(), 4, WINDING);
    dc.FillRgn(&region, &brushes.face);
    dc.MoveTo(v[3]);
    for (CPoint corner : v)
        dc.LineTo(corner);
}

// The pixels a corner of the core must lie on. A piece that is its tile's
// whole rectangle (most pieces in a frame) holds x from left up to right and
// y from top up to bottom, as the platform fills it, so it is not scanned.
class PieceArea {
public:
    PieceArea(const Tile& piece, std::span<const CPoint> v)
        : m_piece(piece)
        , m_isTileRect(IsTileRectangle(piece, v))
    {
        if (!m_isTileRect)
            m_region.CreatePolygonRgn(v.data(), int(v.size()), WINDING);
    }

    // False for every point when the piece made no region.
    bool Contains(CPoint p) const
    {
        if (m_isTileRect)
            return p.x >= m_piece.m_nLeft && p.x < m_piece.m_nRight && p.y >= m_piece.m_nTop &&
                   p.y < m_piece.m_nBottom;
        return !m_region.IsNull() && m_region.PtInRegion(p);
    }

private:
    static bool IsTileRectangle(const Tile& piece, std::span<const CPoint> v)
    {
        if (v.size() != 4 || piece.m_nLeft >= piece.m_nRight || piece.m_nTop >= piece.m_nBottom)
            return false;
        return v[0] == CPoint(piece.m_nLeft, piece.m_nTop) && v[1] == CPoint(piece.m_nRight, piece.m_nTop) &&
               v[2] == CPoint(piece.m_nRight, piece.m_nBottom) && v[3] == CPoint(piece.m_nLeft, piece.m_nBottom);
    }

    const Tile& m_piece;
    bool m_isTileRect;
    CRgn m_region;
};

// A piece bevelled edge by edge around a black core.
void DrawBevelledPiece(CDC& dc, const Tile& piece, int n, TileBrushes& brushes)
{
    std::span<const CPoint> v(piece.m_ptVertex, n);
    PieceArea area(piece, v);

    CPoint centroid = Centroid(v);
    std::array<CPoint, MaxPieceVertices> corners;
    std::span<CPoint> w(corners.data(), n);
    InsetCorners(v, std::span<const int>(piece.m_nEdgeWidth, n), centroid, w);

    // A corner outside the piece goes to the centroid, so that a thin piece
    // keeps its core inside.
    for (CPoint& corner : w) {
        if (!area.Contains(corner))
            corner = centroid;
    }

    for (int i = 0; i < n; ++i) {
        int j = i + 1 < n ? i + 1 : 0;
        CPoint quad[4] = {v[i], v[j], w[j], w[i]};
        CRgn bevel;
        bevel.CreatePolygonRgn(quad, 4, WINDING);
        dc.FillRgn(&bevel, IsShadedEdge(v[i], v[j]) ? &brushes.shade : &brushes.face);
        dc.MoveTo(w[i]);
        dc.LineTo(v[i]);
        dc.LineTo(v[j]);
        dc.LineTo(w[j]);
        dc.LineTo(w[i]);
    }

    CRgn core;
    core.CreatePolygonRgn(w.data(), n, WINDING);
    dc.FillRgn(&core, &brushes.black);
}

}

void DrawBevelFrame(CDC& dc, const Tile* sheet)
{
    if (!sheet)
        return;
    TileBrushes brushes(*sheet);

    // Only the bottom bevel is dark.
    struct Bevel {
        void (Tile::*quad)(CPoint[4]) const;
        CBrush* fill;
    };
    const Bevel bevels[] = {
        {&Tile::GetTopBevel, &brushes.face},
        {&Tile::GetBottomBevel, &brushes.shade},
        {&Tile::GetLeftBevel, &brushes.face},
        {&Tile::GetRightBevel, &brushes.face},
    };
    for (const Bevel& bevel : bevels) {
        CPoint quad[4];
        (sheet->*bevel.quad)(quad);
        CRgn region;
        region.CreatePolygonRgn(quad, 4, ALTERNATE);
        dc.FillRgn(&region, bevel.fill);
        dc.FrameRgn(&region, &brushes.black, 1, 1);
    }
}

void DrawPieceChain(CDC& dc, const Tile* piece)
{
    if (!piece)
        return;
    TileBrushes brushes(*piece);

    // A flat piece ends the chain.
    int n = std::clamp(piece->m_nVertexCount, 0, MaxPieceVertices);
    if (n == 0) {
        DrawFlatPiece(dc, *piece, brushes);
        DrawCrossingLines(dc, *piece);
        return;
    }

    DrawBevelledPiece(dc, *piece, n, brushes);
    DrawCrossingLines(dc, *piece);
    DrawPieceChain(dc, piece->m_pNext.get());
}

}

void CTaveloView::DrawBevelFrame(CDC* pDC, Tile* pTile)
{
    if (pDC)
        render::DrawBevelFrame(*pDC, pTile);
}

void CTaveloView::DrawPieceChain(CDC* pDC, Tile* pTile)
{
    if (pDC)
        render::DrawPieceChain(*pDC, pTile);
}
