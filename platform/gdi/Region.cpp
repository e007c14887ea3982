#include "platform/gdi/Region.h"

#include "platform/gdi/PolygonScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Point by point in whole 8-byte pieces: the points were mostly written
// just before, one at a time, and reading them in wider pieces, as a call
// to copy them or a vectorised loop would, waits until those writes reach
// the cache. The empty asm keeps the compiler from merging the pieces.
void CopyPoints(CPoint* to, const CPoint* from, int count)
{
    static_assert(sizeof(CPoint) == sizeof(std::uint64_t));
    for (int i = 0; i < count; ++i) {
        std::uint64_t point;
        std::memcpy(&point, from + i, sizeof point);
#if defined(__GNUC__)
        asm("" : "+r"(point));
#endif
        std::memcpy(to + i, &point, sizeof point);
    }
}

}

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode)
{
    DeleteObject();
    if (count < 0 || (points == nullptr && count > 0) || (fillMode != ALTERNATE && fillMode != WINDING))
        return FALSE;
    if (count <= kInlinePoints)
        CopyPoints(m_inlinePoints, points, count);
    else
        m_polygon.assign(points, points + count);
    m_pointCount = count;
    m_fillMode = fillMode;
    m_created = true;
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
    return TRUE;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    // Most regions are only filled, so their extent is found here rather
    // than when they are made. No pixel outside it is covered.
    const std::span<const CPoint> points = Points();
    if (points.empty())
        return FALSE;
    int left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (CPoint p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (x < left || x >= right || y < top || y >= bottom)
        return FALSE;
    return PolygonCovers(points, m_fillMode, x, y) ? TRUE : FALSE;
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
