#include "platform/gdi/Region.h"

#include "platform/gdi/PolygonScan.h"

#include <algorithm>

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode)
{
    DeleteObject();
    if (count < 0 || (points == nullptr && count > 0) || (fillMode != ALTERNATE && fillMode != WINDING))
        return FALSE;
    if (count <= kInlinePoints)
        std::copy(points, points + count, m_inlinePoints);
    else
        m_polygon.assign(points, points + count);
    m_pointCount = count;
    m_fillMode = fillMode;
    m_created = true;
    if (count > 0) {
        const auto [minX, maxX] = std::minmax_element(points, points + count, [](CPoint a, CPoint b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(points, points + count, [](CPoint a, CPoint b) { return a.y < b.y; });
        m_left = minX->x;
        m_right = maxX->x;
        m_top = minY->y;
        m_bottom = maxY->y;
    }
    return TRUE;
}

BOOL CRgn::DeleteObject()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    m_pointCount = 0;
    m_polygon.clear();
    m_fillMode = ALTERNATE;
    m_top = m_bottom = m_left = m_right = 0;
    return TRUE;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    if (x < m_left || x >= m_right || y < m_top || y >= m_bottom)
        return FALSE;
    return PolygonCovers(Points(), m_fillMode, x, y) ? TRUE : FALSE;
}

bool CRgn::IsNull() const
{
    return !m_created;
}

const std::vector<CPoint>& CRgn::Polygon() const
{
    if (m_pointCount <= kInlinePoints)
        m_polygon.assign(m_inlinePoints, m_inlinePoints + m_pointCount);
    return m_polygon;
}

std::span<const CPoint> CRgn::Points() const
{
    if (m_pointCount <= kInlinePoints)
        return {m_inlinePoints, size_t(m_pointCount)};
    return m_polygon;
}
