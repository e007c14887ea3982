#include "platform/gdi/Region.h"

#include "platform/gdi/PolygonScan.h"

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode)
{
    DeleteObject();
    if (count < 0 || (points == nullptr && count > 0) || (fillMode != ALTERNATE && fillMode != WINDING))
        return FALSE;
    if (count > 0)
        m_polygon.assign(points, points + count);
    m_fillMode = fillMode;
    m_spans = ScanPolygon(m_polygon, fillMode);
    m_created = true;
    return TRUE;
}

BOOL CRgn::DeleteObject()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    m_polygon.clear();
    m_fillMode = ALTERNATE;
    m_spans.clear();
    return TRUE;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return Spans::Contains(m_spans, x, y) ? TRUE : FALSE;
}

bool CRgn::IsNull() const
{
    return !m_created;
}
