#pragma once

#include "platform/gdi/Spans.h"
#include "platform/gdi/Types.h"

#include <vector>

// A polygon region, held as the pixels the platform's polygon fill covers.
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
    const std::vector<CPoint>& Polygon() const { return m_polygon; }
    int FillMode() const { return m_fillMode; }

private:
    friend class CDC;
    std::vector<CPoint> m_polygon;
    int m_fillMode = ALTERNATE;
    bool m_created = false;
    SpanList m_spans;
};
