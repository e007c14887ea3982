#pragma once

#include "platform/gdi/Types.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// One record for the backing sheet, each grid tile and each polygon piece.
class Tile {
public:
    // The room of the record's lists: a piece has at most 7 vertices, and
    // laying records up to 6 cuts and 6 slits, each a pair of points.
    static constexpr int MaxVertices = 8;
    static constexpr int MaxCrossings = 6;

    Tile();
    virtual ~Tile();

    void SetBounds(int left, int top, int right, int bottom);
    void SetInset(int inset);
    void SetColor(int r, int g, int b);
    COLORREF GetColor() const;
    COLORREF GetShadeColor() const;

    void GetTopBevel(CPoint quad[4]) const;
    void GetBottomBevel(CPoint quad[4]) const;
    void GetLeftBevel(CPoint quad[4]) const;
    void GetRightBevel(CPoint quad[4]) const;

    // Releases the piece chain from its far end and leaves m_pNext null.
    void FreePieces();
    // Sets every field but the chain as a new record has it.
    void ClearRecord();
    // ClearRecord for a piece cutting made, whose crossing lists hold zeros
    // past their counts: only the counted entries are cleared, and the rest
    // of the lists is left unread.
    void ClearPiece();

    // What one stroke leaves on this tile alone. The grid walks of
    // tiles/Crossing.h leave every grid tile the same, visiting only the
    // tiles along the stroke.
    void CrossLine(int x1, int y1, int x2, int y2);
    void CrossCircle(int cx, int cy, int r);
    void CutIntoPieces();

    // In the order a repaint that reuses the last frame reads them to see
    // that nothing changed: the counts and the chain before the shape, so
    // that a record without crossings is read from its first three cache
    // lines, and its colours, which a repaint sets, just after.
    int m_nLeft;
    int m_nRight;
    int m_nTop;
    int m_nBottom;
    int m_nInset;
    int m_nVertexCount;
    int m_nCutCount;
    int m_nSlitCount;
    BYTE m_bLongCut;
    BYTE m_bCutIsLong[MaxCrossings];
    // A grid tile owns its first piece, a piece the next one. Owning the
    // chain through unique_ptr makes a leak or a double release impossible.
    std::unique_ptr<Tile> m_pNext;
    CPoint m_ptVertex[MaxVertices];
    int m_nEdgeWidth[MaxVertices];
    int m_nR;
    int m_nG;
    int m_nB;
    CPoint m_ptCut[2 * MaxCrossings];
    CPoint m_ptSlit[2 * MaxCrossings];

private:
    void ClearAllButLists();
};

// True when p lies on the axis-parallel segment from a to b, ends included.
// Cutting asks it of every side for each end of a cut: inline, the tests
// fold into the caller's loop. (a - p)(p - b) >= 0 is decided by
// comparisons so that no product can overflow.
inline bool PointOnEdge(CPoint a, CPoint p, CPoint b)
{
    const auto between = [](int from, int at, int to) { return (from <= at && at <= to) || (to <= at && at <= from); };
    if (a.x == b.x)
        return p.x == a.x && between(a.y, p.y, b.y);
    if (a.y == b.y)
        return p.y == a.y && between(a.x, p.x, b.x);
    return false;
}
