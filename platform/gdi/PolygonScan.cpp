#include "platform/gdi/PolygonScan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A non-horizontal edge, top end first.
struct Edge {
    int yTop;
    int yBottom;
    std::int64_t xTop;
    std::int64_t dx;
    std::int64_t dy;
    int direction; // +1 for an edge drawn downward, -1 upward
};

struct Crossing {
    int x;
    int direction;
};

std::int64_t CeilDiv(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den;
    if (num % den != 0 && (num > 0) == (den > 0))
        ++q;
    return q;
}

std::vector<Edge> EdgesOf(std::span<const CPoint> points)
{
    std::vector<Edge> edges;
    edges.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        CPoint a = points[i];
        CPoint b = points[(i + 1) % points.size()];
        if (a.y == b.y)
            continue;
        const int direction = a.y < b.y ? 1 : -1;
        if (direction < 0)
            std::swap(a, b);
        edges.push_back({a.y, b.y, a.x, std::int64_t(b.x) - a.x, std::int64_t(b.y) - a.y, direction});
    }
    return edges;
}

void EmitRow(int y, std::vector<Crossing>& crossings, int fillMode, SpanList& out)
{
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    if (fillMode == WINDING) {
        int winding = 0;
        int start = 0;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.direction;
            if (before == 0 && winding != 0)
                start = c.x;
            else if (before != 0 && winding == 0 && start < c.x)
                out.push_back({y, start, c.x});
        }
        return;
    }
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        if (crossings[i].x < crossings[i + 1].x)
            out.push_back({y, crossings[i].x, crossings[i + 1].x});
    }
}

}

SpanList ScanPolygon(std::span<const CPoint> points, int fillMode)
{
    const std::vector<Edge> edges = EdgesOf(points);
    if (edges.empty())
        return {};
    int top = edges.front().yTop;
    int bottom = edges.front().yBottom;
    for (const Edge& e : edges) {
        top = std::min(top, e.yTop);
        bottom = std::max(bottom, e.yBottom);
    }
    SpanList spans;
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            if (y < e.yTop || y >= e.yBottom)
                continue;
            const std::int64_t x = e.xTop + CeilDiv((y - std::int64_t(e.yTop)) * e.dx, e.dy);
            crossings.push_back({int(x), e.direction});
        }
        EmitRow(y, crossings, fillMode, spans);
    }
    return Spans::Normalized(std::move(spans));
}
