#pragma once

#include "platform/gdi/Types.h"

#include <span>
#include <vector>

// A polygon region, covering the pixels the platform's polygon fill covers.
// It keeps the polygon rather than its pixels: filling scans only the rows
// of the bitmap, and PtInRegion looks at the edges crossing the point's row,
// so that no polygon, however large, costs more than the bitmap it is drawn on.
class CRgn {
public:
    CRgn() = default;
    virtual ~CRgn() = default;

    // False, and the region stays null, when the polygon cannot make a region.
    BOOL CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    BOOL DeleteObject();

    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint point) const { return PtInRegion(point.x, point.y); }

    bool IsNull() const;

    // The polygon the region was made from, for the drawing trace.
    const std::vector<CPoint>& Polygon() const;
    int FillMode() const { return m_fillMode; }

private:
    friend class CDC;

    // Regions are made and dropped for every piece of every frame: small
    // polygons are kept in place rather than on the heap.
    static constexpr int kInlinePoints = 8;

    std::span<const CPoint> Points() const;

    CPoint m_inlinePoints[kInlinePoints];
    int m_pointCount = 0;
    // Every point of a larger polygon; for a small one, filled in by Polygon() only.
    mutable std::vector<CPoint> m_polygon;
    int m_fillMode = ALTERNATE;
    bool m_created = false;
};
