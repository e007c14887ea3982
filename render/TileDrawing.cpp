#include "render/TileDrawing.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/PolygonScan.h"
#include "platform/gdi/Region.h"
#include "render/PieceInset.h"
#include "render/SolidBrush.h"
#include "render/ChainStamps.h"
#include "render/StampCache.h"
#include "render/TileStamps.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <optional>
#include <array>
#include <span>

namespace render {

namespace {

// A crossing list holds up to 6 pairs; a full one is not drawn at all.
constexpr int MaxDrawnCrossings = 5;

// A tile as large as this or larger is drawn rather than stamped.
constexpr int MaxStampedTile = 256;

// The three brushes every tile drawing uses, made when the drawing starts.
struct TileBrushes {
    explicit TileBrushes(const Tile& tile) : TileBrushes(tile.GetColor(), tile.GetShadeColor()) {}
    TileBrushes(COLORREF faceColor, COLORREF shadeColor)
        : face(SolidBrush(faceColor))
        , shade(SolidBrush(shadeColor))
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
    dc.FillPolygon(v.data(), 4, WINDING, &brushes.face);
    dc.MoveTo(v[3]);
    dc.PolylineTo(v.data(), 4);
}

// A piece that is its tile's whole rectangle, corners clockwise from the top left.
bool IsTileRectangle(const Tile& piece, std::span<const CPoint> v)
{
    if (v.size() != 4 || piece.m_nLeft >= piece.m_nRight || piece.m_nTop >= piece.m_nBottom)
        return false;
    return v[0] == CPoint(piece.m_nLeft, piece.m_nTop) && v[1] == CPoint(piece.m_nRight, piece.m_nTop) &&
           v[2] == CPoint(piece.m_nRight, piece.m_nBottom) && v[3] == CPoint(piece.m_nLeft, piece.m_nBottom);
}

// The pixels a corner of the core must lie on. A piece that is its tile's
// whole rectangle (most pieces in a frame) holds x from left up to right and
// y from top up to bottom, as the platform fills it, so it is not scanned.
// Any other piece is asked of its edges alone, as its region would be: a
// point outside the polygon's extent is crossed by no edge, or by edges
// that wind to nothing, so no region and no extent need be made.
class PieceArea {
public:
    PieceArea(const Tile& piece, std::span<const CPoint> v)
        : m_piece(piece)
        , m_vertices(v)
        , m_isTileRect(IsTileRectangle(piece, v))
    {
    }

    bool Contains(CPoint p) const
    {
        if (m_isTileRect)
            return p.x >= m_piece.m_nLeft && p.x < m_piece.m_nRight && p.y >= m_piece.m_nTop &&
                   p.y < m_piece.m_nBottom;
        return PolygonCovers(m_vertices, WINDING, p.x, p.y);
    }

private:
    const Tile& m_piece;
    std::span<const CPoint> m_vertices;
    bool m_isTileRect;
};

// The corners of a bevelled piece's black core, where it lies.
void FindCoreCorners(const Tile& piece, int n, std::span<CPoint> w)
{
    std::span<const CPoint> v(piece.m_ptVertex, n);
    PieceArea area(piece, v);

    CPoint centroid = Centroid(v);
    InsetCorners(v, std::span<const int>(piece.m_nEdgeWidth, n), centroid, w);

    // A corner outside the piece goes to the centroid, so that a thin piece
    // keeps its core inside.
    for (CPoint& corner : w) {
        if (!area.Contains(corner))
            corner = centroid;
    }
}

// A piece bevelled edge by edge around a black core with corners `w`.
void DrawBevelledPiece(CDC& dc, const Tile& piece, std::span<const CPoint> w, TileBrushes& brushes)
{
    const int n = int(w.size());
    std::span<const CPoint> v(piece.m_ptVertex, w.size());

    for (int i = 0; i < n; ++i) {
        int j = i + 1 < n ? i + 1 : 0;
        const CPoint quad[4] = {v[i], v[j], w[j], w[i]};
        dc.FillPolygon(quad, 4, WINDING, IsShadedEdge(v[i], v[j]) ? &brushes.shade : &brushes.face);
        dc.MoveTo(w[i]);
        dc.PolylineTo(quad, 4);
    }

    dc.FillPolygon(w.data(), n, WINDING, &brushes.black);
}

// A piece bevelled edge by edge around a black core.
void DrawBevelledPiece(CDC& dc, const Tile& piece, int n, TileBrushes& brushes)
{
    std::array<CPoint, Tile::MaxVertices> corners;
    std::span<CPoint> w(corners.data(), n);
    FindCoreCorners(piece, n, w);
    DrawBevelledPiece(dc, piece, w, brushes);
}

// The sheet's bevels, each filled and framed.
void DrawSheetBevels(CDC& dc, const Tile& sheet, TileBrushes& brushes)
{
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
        (sheet.*bevel.quad)(quad);
        CRgn region;
        region.CreatePolygonRgn(quad, 4, ALTERNATE);
        dc.FillRgn(&region, bevel.fill);
        dc.FrameRgn(&region, &brushes.black, 1, 1);
    }
}

// Stamps, which hold the pixels the drawing would set, stand in for drawing
// shapes that recur in every frame. They are laid straight into the bitmap.
CBitmap* StampTarget(CDC& dc)
{
    CBitmap* bitmap = dc.GetCurrentBitmap();
    if (bitmap == nullptr || bitmap->IsNull())
        return nullptr;
    return bitmap;
}

enum StampKind { PlainPiece, Sheet };

// A plain piece, its tile's whole rectangle with one width on every edge,
// comes out the same wherever it lies (its corners are whole numbers of the
// same distance from its sides), so one stamp, recorded with the tile's top
// left at (1, 1), serves every tile of its size. False when the piece is
// not plain or the stamp does not fit.
bool StampPlainPiece(CDC& dc, const Tile& piece, int n, TileStamps& stamps)
{
    std::span<const CPoint> v(piece.m_ptVertex, size_t(n));
    const int width = piece.m_nRight - piece.m_nLeft;
    const int height = piece.m_nBottom - piece.m_nTop;
    const int inset = piece.m_nEdgeWidth[0];
    if (piece.m_pNext || !IsTileRectangle(piece, v) || width > MaxStampedTile || height > MaxStampedTile ||
        std::any_of(piece.m_nEdgeWidth, piece.m_nEdgeWidth + 4, [inset](int w) { return w != inset; }))
        return false;
    CBitmap* bitmap = StampTarget(dc);
    if (!bitmap)
        return false;
    const StampCache::Shape shape {PlainPiece, 0, 0, width, height, inset, 0, 0};
    const PixelStamp* stamp = stamps.shapes.Find(shape, piece.GetColor(), piece.GetShadeColor(), [&] {
        return ToneStamp::Record(width + 3, height + 3, [&](CDC& scratch) {
            Tile model;
            model.SetBounds(1, 1, 1 + width, 1 + height);
            const CPoint corners[] = {{1, 1}, {1 + width, 1}, {1 + width, 1 + height}, {1, 1 + height}};
            std::copy(std::begin(corners), std::end(corners), model.m_ptVertex);
            model.m_nVertexCount = 4;
            std::fill_n(model.m_nEdgeWidth, 4, inset);
            TileBrushes standIns(ToneStamp::FaceStandIn, ToneStamp::ShadeStandIn);
            DrawBevelledPiece(scratch, model, 4, standIns);
        });
    });
    return stamp && stamp->Draw(*bitmap, piece.m_nLeft - 1, piece.m_nTop - 1);
}

// The sheet is recorded where it lies, on a bitmap of the target's size, so
// that its stamp holds exactly what drawing it there sets.
bool StampSheet(CDC& dc, const Tile& sheet, TileStamps& stamps)
{
    CBitmap* bitmap = StampTarget(dc);
    if (!bitmap)
        return false;
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    const StampCache::Shape shape {Sheet, sheet.m_nLeft, sheet.m_nTop, sheet.m_nRight, sheet.m_nBottom,
                                   sheet.m_nInset, width, height};
    if (stamps.sheetShape != shape) {
        stamps.sheetShape = shape;
        stamps.sheet = ToneStamp::Record(width, height, [&](CDC& scratch) {
            TileBrushes standIns(ToneStamp::FaceStandIn, ToneStamp::ShadeStandIn);
            DrawSheetBevels(scratch, sheet, standIns);
        });
    }
    return stamps.sheet && stamps.sheet->Draw(*bitmap, sheet.GetColor(), sheet.GetShadeColor());
}

// A piece and the rest of its chain, in the pieces' colours or, when
// `standIns` is given, in those. `found` holds the core corners of the
// chain's first pieces, from piece `index` of the chain on.
void DrawChain(CDC& dc, const Tile* piece, TileBrushes* standIns, const ChainCorners& found, int index)
{
    if (!piece)
        return;
    std::optional<TileBrushes> own;
    TileBrushes& brushes = standIns ? *standIns : own.emplace(*piece);

    // A flat piece ends the chain.
    int n = std::clamp(piece->m_nVertexCount, 0, Tile::MaxVertices);
    if (n == 0) {
        DrawFlatPiece(dc, *piece, brushes);
        DrawCrossingLines(dc, *piece);
        return;
    }

    if (index < found.pieces)
        DrawBevelledPiece(dc, *piece, std::span(found.corners[size_t(index)].data(), size_t(n)), brushes);
    else
        DrawBevelledPiece(dc, *piece, n, brushes);
    DrawCrossingLines(dc, *piece);
    DrawChain(dc, piece->m_pNext.get(), standIns, found, index + 1);
}

// A chain laid from the stamp recorded where it lies or, failing that, from
// that of its shape. `found` receives the core corners the shape's key
// needs, for the caller's drawing when no stamp serves.
bool StampChain(CDC& dc, const Tile& first, ChainCorners& found, TileStamps& stamps)
{
    CBitmap* bitmap = StampTarget(dc);
    if (!bitmap)
        return false;
    const auto drawStandIns = [&first, &found](CDC& scratch) { DrawChainStandIns(scratch, first, found); };
    ChainStamps& chains = stamps.chains;
    const ChainStamps::Result placed = chains.Draw(*bitmap, first, FindChainCorners, drawStandIns);
    if (placed != ChainStamps::Result::Missed)
        return placed == ChainStamps::Result::Laid;
    FindChainCorners(first, found);
    return chains.DrawMoved(*bitmap, first, found, drawStandIns);
}

}

void FindChainCorners(const Tile& first, ChainCorners& found)
{
    found.pieces = 0;
    for (const Tile* piece = &first; piece && found.pieces < MaxChainPieces; piece = piece->m_pNext.get()) {
        const int n = std::clamp(piece->m_nVertexCount, 0, Tile::MaxVertices);
        if (n == 0)
            return;
        FindCoreCorners(*piece, n, std::span(found.corners[size_t(found.pieces)].data(), size_t(n)));
        ++found.pieces;
    }
}

void DrawChainStandIns(CDC& dc, const Tile& first, const ChainCorners& found)
{
    TileBrushes standIns(ToneStamp::FaceStandIn, ToneStamp::ShadeStandIn);
    DrawChain(dc, &first, &standIns, found, 0);
}

void DrawBevelFrame(CDC& dc, const Tile* sheet, TileStamps* stamps)
{
    if (!sheet || (stamps && StampSheet(dc, *sheet, *stamps)))
        return;
    TileBrushes brushes(*sheet);
    DrawSheetBevels(dc, *sheet, brushes);
}

void DrawPieceChain(CDC& dc, const Tile* piece, TileStamps* stamps)
{
    if (!piece)
        return;
    if (!stamps) {
        DrawChain(dc, piece, nullptr, ChainCorners {}, 0);
        return;
    }
    int n = std::clamp(piece->m_nVertexCount, 0, Tile::MaxVertices);
    if (n == 4 && StampPlainPiece(dc, *piece, n, *stamps)) {
        DrawCrossingLines(dc, *piece);
        return;
    }
    ChainCorners found;
    if (!StampChain(dc, *piece, found, *stamps))
        DrawChain(dc, piece, nullptr, found, 0);
}

}
