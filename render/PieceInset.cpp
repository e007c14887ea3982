#include "render/PieceInset.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace render {

namespace {

// Floors in double precision; the clamp keeps a far-off intersection from
// overflowing the conversion.
int FloorToInt(double value)
{
    return static_cast<int>(std::clamp(std::floor(value), double(INT_MIN), double(INT_MAX)));
}

// An edge's line a·x + b·y + c = 0 moved inward by the edge's width to
// a·x + b·y = d.
struct InsetLine {
    double a;
    double b;
    double d;
};

InsetLine InsetLineOf(CPoint from, CPoint to, int width)
{
    double a = double(to.y) - from.y;
    double b = double(from.x) - to.x;
    double c = -(a * from.x + b * from.y);
    return {a, b, -c - width * std::sqrt(a * a + b * b)};
}

// Where the moved lines of the edge ending at a vertex (k) and the edge
// starting there (i) meet.
CPoint Meet(const InsetLine& i, const InsetLine& k, CPoint centroid)
{
    double det = i.a * k.b - k.a * i.b;
    if (det == 0)
        return centroid;
    return {FloorToInt((i.d * k.b - k.d * i.b) / det), FloorToInt((i.a * k.d - k.a * i.d) / det)};
}

// An inset edge is inverted when it runs against its edge: compared on y,
// or on x for a horizontal edge.
bool IsInverted(CPoint from, CPoint to, CPoint insetFrom, CPoint insetTo)
{
    if (to.y != from.y)
        return static_cast<long long>(insetTo.y - insetFrom.y) * (to.y - from.y) < 0;
    return static_cast<long long>(insetTo.x - insetFrom.x) * (to.x - from.x) < 0;
}

// The point where the line through p1, p2 crosses the line through q1, q2;
// the midpoint of p2 and q1 when the lines are parallel.
CPoint CrossingOrMidpoint(CPoint p1, CPoint p2, CPoint q1, CPoint q2)
{
    double a1 = double(p2.y) - p1.y;
    double b1 = double(p1.x) - p2.x;
    double c1 = p1.x * a1 + p1.y * b1;
    double a2 = double(q2.y) - q1.y;
    double b2 = double(q1.x) - q2.x;
    double c2 = q1.x * a2 + q1.y * b2;
    double det = a1 * b2 - a2 * b1;
    if (det == 0)
        return {(p2.x + q1.x) / 2, (p2.y + q1.y) / 2};
    return {FloorToInt((c1 * b2 - c2 * b1) / det), FloorToInt((a1 * c2 - a2 * c1) / det)};
}

}

CPoint Centroid(std::span<const CPoint> vertices)
{
    long long x = 0;
    long long y = 0;
    for (CPoint v : vertices) {
        x += v.x;
        y += v.y;
    }
    long long n = static_cast<long long>(vertices.size());
    if (n == 0)
        return {0, 0};
    return {static_cast<int>(x / n), static_cast<int>(y / n)};
}

void InsetCorners(std::span<const CPoint> v, std::span<const int> widths, CPoint centroid, std::span<CPoint> w)
{
    size_t n = v.size();
    // Wrapped by subtraction: a division for every neighbour costs more than
    // the rest of a corner's arithmetic.
    auto next = [n](size_t i, size_t step) {
        size_t j = i + step;
        while (j >= n)
            j -= n;
        return j;
    };
    auto prev = [n](size_t i) { return i == 0 ? n - 1 : i - 1; };

    std::array<InsetLine, MaxPieceVertices> lines;
    for (size_t i = 0; i < n; ++i)
        lines[i] = InsetLineOf(v[i], v[next(i, 1)], widths[i]);

    for (size_t i = 0; i < n; ++i)
        w[i] = Meet(lines[i], lines[prev(i)], centroid);

    // The flags all come from the unrepaired corners.
    std::array<bool, MaxPieceVertices> inverted {};
    for (size_t i = 0; i < n; ++i)
        inverted[i] = IsInverted(v[i], v[next(i, 1)], w[i], w[next(i, 1)]);

    // Repairs run in order and see the corners that earlier repairs moved.
    for (size_t i = 0; i < n; ++i) {
        size_t k = prev(i);
        size_t j = next(i, 1);
        size_t m = next(i, 2);
        if (!inverted[k] && inverted[i] && !inverted[j]) {
            // An inverted edge between two sound ones shrinks to the point
            // where its neighbours' inset edges meet.
            CPoint meet = CrossingOrMidpoint(w[k], w[i], w[j], w[m]);
            w[i] = meet;
            w[j] = meet;
        } else if (inverted[i] && inverted[j]) {
            CPoint mean {(w[i].x + w[j].x + w[m].x) / 3, (w[i].y + w[j].y + w[m].y) / 3};
            w[i] = mean;
            w[j] = mean;
            w[m] = mean;
        }
    }
}

}
