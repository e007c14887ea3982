#include "view/TaveloView.h"

namespace {

// The raster the clicks snap to is the handlers' own: a 470 by 624 area with
// a 14-pixel edge and 20 columns, not the view's layout (whose grid starts at
// 12), so a snap point lies 2 pixels right of and below its tile's centre.
constexpr int kRasterWidth = 470;
constexpr int kRasterHeight = 624;
constexpr int kRasterEdge = 14;
constexpr int kRasterColumns = 20;
constexpr int kColumnWidth = (kRasterWidth - 2 * kRasterEdge) / kRasterColumns;
constexpr int kRasterRows = (kRasterHeight - 2 * kRasterEdge) / kColumnWidth;
constexpr int kRowHeight = (kRasterHeight - 2 * kRasterEdge) / kRasterRows;

// Snaps p to the middle of the cell that holds it; outside every cell the
// stored value stays as it was.
void SnapAxis(int p, int cell, int count, int& snapped)
{
    for (int i = 0; i < count; ++i) {
        const int low = kRasterEdge + cell * i;
        if (low < p && p <= low + cell)
            snapped = low + cell / 2;
    }
}

void Snap(CPoint point, CPoint& snapped)
{
    SnapAxis(point.x, kColumnWidth, kRasterColumns, snapped.x);
    SnapAxis(point.y, kRowHeight, kRasterRows, snapped.y);
}

} // namespace

void CTaveloView::OnLButtonDown(UINT, CPoint point)
{
    Snap(point, m_ptDown);
    Default();
}

// The stroke runs from the release point back to the press point. On a full
// table nothing is added, but the release point is kept and the view repaints.
void CTaveloView::OnLButtonUp(UINT, CPoint point)
{
    Snap(point, m_ptUp);
    AddLineStroke(m_ptUp.x, m_ptUp.y, m_ptDown.x, m_ptDown.y);
    Invalidate(FALSE);
    Default();
}
