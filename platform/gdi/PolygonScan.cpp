#include "platform/gdi/PolygonScan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t kSafeFactor = std::int64_t(1) << 31;

// ceil(num / den) for den > 0.
std::int64_t CeilDiv(std::int64_t num, std::int64_t den)
{
    const std::int64_t q = num / den;
    return q + (num % den > 0 ? 1 : 0);
}

// ceil(rows * dx / dy) for rows >= 0, dy > 0, with the remainder
// q * dy - rows * dx; the product overflows 64 bits only for coordinates
// near the ends of the int range.
std::int64_t EdgeOffset(std::int64_t rows, std::int64_t dx, std::int64_t dy, std::int64_t& remainder)
{
    if (rows < kSafeFactor && dx < kSafeFactor && dx > -kSafeFactor) {
        const std::int64_t q = CeilDiv(rows * dx, dy);
        remainder = q * dy - rows * dx;
        return q;
    }
    const __int128 num = __int128(rows) * dx;
    __int128 q = num / dy;
    if (num % dy > 0)
        ++q;
    remainder = std::int64_t(q * dy - num);
    return std::int64_t(q);
}

// A non-horizontal edge, top end first, stepped row by row: on the current
// row it crosses at x = xTop + ceil(rows * dx / dy), kept exactly with its
// remainder.
struct Edge {
    int yTop;
    int yBottom;
    int xTop;
    int direction; // +1 for an edge drawn downward, -1 upward
    std::int64_t dx;
    std::int64_t dy;
    std::int64_t stepOffset; // floor(dx / dy)
    std::int64_t stepRemainder; // dx - stepOffset * dy, in [0, dy)
    std::int64_t x;
    std::int64_t remainder; // (x - xTop) * dy - rows * dx, in [0, dy)

    void StartAt(int y)
    {
        if (y == yTop) {
            x = xTop;
            remainder = 0;
        } else {
            x = xTop + EdgeOffset(std::int64_t(y) - yTop, dx, dy, remainder);
        }
    }

    void Step()
    {
        x += stepOffset;
        remainder -= stepRemainder;
        if (remainder < 0) {
            remainder += dy;
            ++x;
        }
    }
};

struct Crossing {
    int x;
    int direction;
};

// Edges stay where they are built; the order and the active list hold their
// indices. Copying a just-built edge whole would read it in wider pieces than
// it was written in, which stalls until the writes reach the cache.
struct Scratch {
    std::vector<Edge> edges;
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> active;
    std::vector<Crossing> crossings;
};

template<typename T, typename Less>
void InsertionSort(T* items, size_t count, Less less)
{
    for (size_t i = 1; i < count; ++i) {
        const T item = items[i];
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

// Small polygons have a handful of edges, and a row's crossings come nearly in order.
template<typename T, typename Less>
void Sort(T* items, size_t count, Less less)
{
    if (count > 16)
        std::sort(items, items + count, less);
    else
        InsertionSort(items, count, less);
}

// Hands the row's spans to `emit` from its sorted crossings. A pixel is
// covered when the crossings at or left of it wind an odd (alternate) or
// non-zero (winding) number of times, whatever the order of equal crossings.
template<typename Emit>
void EmitRow(int y, const Crossing* crossings, size_t count, int fillMode, Emit& emit)
{
    if (fillMode == WINDING) {
        int winding = 0;
        int start = 0;
        for (size_t i = 0; i < count; ++i) {
            const int before = winding;
            winding += crossings[i].direction;
            if (before == 0 && winding != 0)
                start = crossings[i].x;
            else if (before != 0 && winding == 0 && start < crossings[i].x)
                emit(y, start, crossings[i].x);
        }
        return;
    }
    for (size_t i = 0; i + 1 < count; i += 2) {
        if (crossings[i].x < crossings[i + 1].x)
            emit(y, crossings[i].x, crossings[i + 1].x);
    }
}

// Sets `top` and `bottom` to the polygon's side from corner i to the next,
// top end first, and returns +1 when it is drawn downward, -1 upward and 0
// when it is horizontal (it crosses no row).
int OrientSide(std::span<const CPoint> points, size_t i, CPoint& top, CPoint& bottom)
{
    top = points[i];
    bottom = points[i + 1 < points.size() ? i + 1 : 0];
    if (top.y == bottom.y)
        return 0;
    if (top.y < bottom.y)
        return 1;
    std::swap(top, bottom);
    return -1;
}

// The edge from `a` down to `b` (a.y < b.y), started on its top row.
// Forced inline, as its callers are.
[[gnu::always_inline]] inline Edge MakeEdge(CPoint a, CPoint b, int direction)
{
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    // Steep edges, the usual ones, and diagonals need no division.
    std::int64_t stepOffset = dx >= 0 ? 0 : -1;
    if (dx == dy || dx == -dy) {
        stepOffset = dx > 0 ? 1 : -1;
    } else if (dx >= dy || dx < -dy) {
        stepOffset = dx / dy;
        if (dx % dy < 0)
            --stepOffset;
    }
    return {a.y, b.y, a.x, direction, dx, dy, stepOffset, dx - stepOffset * dy, a.x, 0};
}

// The polygon's non-horizontal edges, and the rows they span.
struct EdgeSet {
    std::uint32_t count;
    int top;
    int bottom;
};

// Builds the polygon's edges in `edges` and their indices in `order`.
// Forced inline, as Scan is: a frame scans thousands of small polygons,
// and a call apiece would show in its cost.
[[gnu::always_inline]] inline EdgeSet SetUpEdges(std::span<const CPoint> points, Edge* edges, std::uint32_t* order)
{
    std::uint32_t edgeCount = 0;
    int top = INT32_MAX;
    int bottom = INT32_MIN;
    for (size_t i = 0; i < points.size(); ++i) {
        CPoint a;
        CPoint b;
        const int direction = OrientSide(points, i, a, b);
        if (direction == 0)
            continue;
        top = std::min(top, a.y);
        bottom = std::max(bottom, b.y);
        edges[edgeCount] = MakeEdge(a, b, direction);
        order[edgeCount] = edgeCount;
        ++edgeCount;
    }
    return {edgeCount, top, bottom};
}

// The two-edge walkers hold the edges' state in locals, which the pixel
// writes of `emit` cannot touch, and store it back when done.

// Two vertical edges, as in most bevel fills: the same span on every row,
// and the edges stay where they are.
template<typename Emit>
void WalkVerticalEdges(const Edge& a, const Edge& b, int y, int until, Emit& emit)
{
    const int left = int(std::min(a.x, b.x));
    const int right = int(std::max(a.x, b.x));
    if (left >= right)
        return;
    if constexpr (requires { emit.Rows(y, until, left, right); }) {
        emit.Rows(y, until, left, right);
    } else {
        for (; y < until; ++y)
            emit(y, left, right);
    }
}

// Vertical and exactly diagonal edges, the usual bevel sides: each moves a
// whole number of pixels a row, so no remainder is kept.
template<typename Emit>
void WalkWholeStepEdges(Edge& a, Edge& b, int y, int until, Emit& emit)
{
    std::int64_t ax = a.x, bx = b.x;
    const std::int64_t aStep = a.stepOffset, bStep = b.stepOffset;
    for (; y < until; ++y, ax += aStep, bx += bStep) {
        const int left = int(std::min(ax, bx));
        const int right = int(std::max(ax, bx));
        if (left < right)
            emit(y, left, right);
    }
    a.x = ax;
    b.x = bx;
}

// An edge's carry, from a remainder that went below 0, is taken in
// arithmetic rather than on a branch: on the slopes of cut pieces it comes
// with no pattern a branch could be predicted by.
template<typename Emit>
void WalkSteppedEdges(Edge& a, Edge& b, int y, int until, Emit& emit)
{
    std::int64_t ax = a.x, aRemainder = a.remainder;
    std::int64_t bx = b.x, bRemainder = b.remainder;
    const std::int64_t aStep = a.stepOffset, aStepRemainder = a.stepRemainder, aDy = a.dy;
    const std::int64_t bStep = b.stepOffset, bStepRemainder = b.stepRemainder, bDy = b.dy;
    for (; y < until; ++y) {
        const int left = int(std::min(ax, bx));
        const int right = int(std::max(ax, bx));
        if (left < right)
            emit(y, left, right);
        aRemainder -= aStepRemainder;
        const std::int64_t aCarry = aRemainder >> 63;
        aRemainder += aDy & aCarry;
        ax += aStep - aCarry;
        bRemainder -= bStepRemainder;
        const std::int64_t bCarry = bRemainder >> 63;
        bRemainder += bDy & bCarry;
        bx += bStep - bCarry;
    }
    a.x = ax;
    a.remainder = aRemainder;
    b.x = bx;
    b.remainder = bRemainder;
}

// Rows y to until - 1 crossed by exactly two edges. A closed polygon winds
// as often down as up across any row, so two edges always bound one span,
// in either fill mode.
template<typename Emit>
void WalkConvexEdges(Edge& a, Edge& b, int y, int until, Emit& emit)
{
    if (a.dx == 0 && b.dx == 0)
        WalkVerticalEdges(a, b, y, until, emit);
    else if (a.stepRemainder == 0 && b.stepRemainder == 0)
        WalkWholeStepEdges(a, b, y, until, emit);
    else
        WalkSteppedEdges(a, b, y, until, emit);
}

// Rows y to until - 1 crossed by any number of edges: each row's crossings
// sorted, then wound by the fill mode.
template<typename Emit>
void WalkEdges(Edge* edges, const std::uint32_t* active, size_t activeCount, Crossing* crossings, int fillMode, int y,
               int until, Emit& emit)
{
    for (; y < until; ++y) {
        for (size_t i = 0; i < activeCount; ++i) {
            Edge& e = edges[active[i]];
            crossings[i] = {int(e.x), e.direction};
            e.Step();
        }
        Sort(crossings, activeCount, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        EmitRow(y, crossings, activeCount, fillMode, emit);
    }
}

// Hands `emit` the covered pixels of rows top to bottom - 1 as (y, left,
// right), row by row, each row's spans left to right and not overlapping.
template<typename Emit>
[[gnu::always_inline]] inline void Scan(std::span<const CPoint> points, int fillMode, int top, int bottom, Emit emit)
{
    thread_local Scratch scratch;
    // Sized to the polygon up front, so that the walkers index plain arrays.
    if (scratch.edges.size() < points.size()) {
        scratch.edges.resize(points.size());
        scratch.order.resize(points.size());
        scratch.active.resize(points.size());
        scratch.crossings.resize(points.size());
    }
    Edge* const edges = scratch.edges.data();
    std::uint32_t* const order = scratch.order.data();
    std::uint32_t* const active = scratch.active.data();

    const EdgeSet set = SetUpEdges(points, edges, order);
    const std::uint32_t edgeCount = set.count;
    top = std::max(top, set.top);
    bottom = std::min(bottom, set.bottom);
    if (top >= bottom)
        return;
    Sort(order, edgeCount, [edges](std::uint32_t a, std::uint32_t b) { return edges[a].yTop < edges[b].yTop; });

    // Edges join the active ones on their top row and leave on their bottom
    // row; between those events the same edges cross every row.
    size_t activeCount = 0;
    size_t next = 0;
    int nextEntry = edges[order[0]].yTop;
    int nextExit = INT32_MAX;
    for (int y = top; y < bottom;) {
        if (y >= nextExit) {
            size_t kept = 0;
            nextExit = INT32_MAX;
            for (size_t i = 0; i < activeCount; ++i) {
                if (edges[active[i]].yBottom > y) {
                    nextExit = std::min(nextExit, edges[active[i]].yBottom);
                    active[kept++] = active[i];
                }
            }
            activeCount = kept;
        }
        if (y >= nextEntry) {
            for (; next < edgeCount && edges[order[next]].yTop <= y; ++next) {
                Edge& e = edges[order[next]];
                if (e.yBottom <= y)
                    continue;
                active[activeCount++] = order[next];
                e.StartAt(y);
                nextExit = std::min(nextExit, e.yBottom);
            }
            nextEntry = next < edgeCount ? edges[order[next]].yTop : INT32_MAX;
        }
        const int until = std::min({bottom, nextExit, nextEntry});
        if (activeCount == 2)
            WalkConvexEdges(edges[active[0]], edges[active[1]], y, until, emit);
        else
            WalkEdges(edges, active, activeCount, scratch.crossings.data(), fillMode, y, until, emit);
        y = until;
    }
}

// The pieces of a frame are small polygons whose boundary runs down from a
// top corner to a bottom corner one way round and back up the other, as a
// convex one does. Each row between the two is then crossed by one edge of
// each side: these are walked side by side, with no edge list to sort and
// no edges to add or drop. The spans are those Scan finds.
constexpr size_t kMonotoneCorners = 8;

// The edges of one side, each taken up on the row the last one ended.
class Side {
public:
    // `step` is +1 to follow the points forward from corner `start`, -1 backward.
    Side(std::span<const CPoint> points, size_t start, int step)
        : m_points(points.data())
        , m_count(points.size())
        , m_at(start)
        , m_step(step == 1 ? 1 : points.size() - 1)
    {
    }

    // The side's edge that crosses row y, which the side reaches, started on it.
    [[gnu::always_inline]] void TakeEdgeAt(int y, Edge& edge)
    {
        for (;;) {
            const size_t next = Next(m_at);
            const CPoint a = m_points[m_at];
            const CPoint b = m_points[next];
            m_at = next;
            if (b.y > y) {
                // Only the first edge of a polygon cut off at the top starts below its top row.
                edge = MakeEdge(a, b, 1);
                if (a.y < y)
                    edge.StartAt(y);
                return;
            }
        }
    }

private:
    size_t Next(size_t i) const
    {
        i += m_step;
        return i >= m_count ? i - m_count : i;
    }

    const CPoint* m_points;
    size_t m_count;
    size_t m_at;
    size_t m_step;
};

// False when the polygon is not of that kind, with nothing handed to `emit`.
template<typename Emit>
[[gnu::always_inline]] inline bool ScanMonotone(std::span<const CPoint> points, int top, int bottom, Emit& emit)
{
    const size_t n = points.size();
    if (n < 3 || n > kMonotoneCorners)
        return false;
    size_t highest = 0;
    size_t lowest = 0;
    for (size_t i = 1; i < n; ++i) {
        if (points[i].y < points[highest].y)
            highest = i;
        if (points[i].y > points[lowest].y)
            lowest = i;
    }
    const auto next = [n](size_t i) { return i + 1 < n ? i + 1 : 0; };
    for (size_t i = highest; i != lowest; i = next(i)) {
        if (points[next(i)].y < points[i].y)
            return false;
    }
    for (size_t i = lowest; i != highest; i = next(i)) {
        if (points[next(i)].y > points[i].y)
            return false;
    }
    int y = std::max(top, points[highest].y);
    const int end = std::min(bottom, points[lowest].y);
    if (y >= end)
        return true;
    Side down(points, highest, 1);
    Side up(points, highest, -1);
    Edge a;
    Edge b;
    down.TakeEdgeAt(y, a);
    up.TakeEdgeAt(y, b);
    for (;;) {
        const int until = std::min({end, a.yBottom, b.yBottom});
        WalkConvexEdges(a, b, y, until, emit);
        y = until;
        if (y >= end)
            return true;
        if (a.yBottom <= y)
            down.TakeEdgeAt(y, a);
        if (b.yBottom <= y)
            up.TakeEdgeAt(y, b);
    }
}

// Scan, by sides where the polygon allows it.
template<typename Emit>
[[gnu::always_inline]] inline void ScanAny(std::span<const CPoint> points, int fillMode, int top, int bottom, Emit emit)
{
    if (!ScanMonotone(points, top, bottom, emit))
        Scan(points, fillMode, top, bottom, emit);
}

}

void ScanPolygon(std::span<const CPoint> points, int fillMode, int top, int bottom, SpanList& out)
{
    // Spans of one row come left to right; those that touch are merged.
    const size_t start = out.size();
    Scan(points, fillMode, top, bottom, [&out, start](int y, int left, int right) {
        if (out.size() > start && out.back().y == y && out.back().right >= left)
            out.back().right = right;
        else
            out.push_back({y, left, right});
    });
}

namespace {

// Spans that lie within the bitmap's columns, set straight. The same span
// on many rows, as between two vertical edges, is set with the choice of
// stores made once.
struct UnclippedFill {
    std::uint32_t* bits;
    size_t width;
    std::uint32_t pixel;

    void operator()(int y, int left, int right) const
    {
        FillPixels(bits + size_t(y) * width + size_t(left), size_t(right - left), pixel);
    }

    void Rows(int y, int until, int left, int right) const
    {
        const size_t count = size_t(right - left);
        std::uint32_t* at = bits + size_t(y) * width + size_t(left);
        for (; y < until; ++y, at += width)
            FillPixels(at, count, pixel);
    }
};

}

void FillPolygon(Surface surface, std::span<const CPoint> points, int fillMode, std::uint32_t pixel)
{
    // Every span lies between the polygon's leftmost and rightmost corners,
    // so a polygon within the bitmap's columns needs no clipping row by row.
    const bool withinColumns = std::all_of(points.begin(), points.end(),
                                           [width = surface.width](CPoint p) { return p.x >= 0 && p.x <= width; });
    if (withinColumns) {
        ScanAny(points, fillMode, 0, surface.height, UnclippedFill {surface.bits, size_t(surface.width), pixel});
        return;
    }
    ScanAny(points, fillMode, 0, surface.height, [surface, pixel](int y, int left, int right) {
        left = std::max(left, 0);
        right = std::min(right, surface.width);
        if (left < right)
            FillPixels(surface.bits + size_t(y) * size_t(surface.width) + size_t(left), size_t(right - left), pixel);
    });
}

bool PolygonCovers(std::span<const CPoint> points, int fillMode, int x, int y)
{
    int winding = 0;
    int count = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        CPoint a;
        CPoint b;
        const int direction = OrientSide(points, i, a, b);
        if (direction == 0 || y < a.y || y >= b.y)
            continue;
        // The edge crosses at a.x + ceil(rows * dx / dy), at or left of x
        // when rows * dx / dy <= x - a.x: compared by multiplying, in 128
        // bits, rather than dividing.
        const __int128 rows = std::int64_t(y) - a.y;
        const __int128 across = std::int64_t(x) - a.x;
        if (rows * (std::int64_t(b.x) - a.x) <= across * (std::int64_t(b.y) - a.y)) {
            winding += direction;
            ++count;
        }
    }
    return fillMode == WINDING ? winding != 0 : count % 2 == 1;
}
