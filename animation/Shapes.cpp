/*
 * Turns a shape's reference point and sizes into line segments, and moves points that bounce. The
 * functions keep no state: sums are formed in 64 bits or in double and brought into the int range
 * when a coordinate is stored. For a bouncing shape the caller builds the limits, lets Bounce move
 * the point and then forms the sides from the new point.
 */
#include "animation/Shapes.h"

#include <climits>
#include <cmath>

namespace anim {

namespace {

// Shapes turn this far inside the tile area, whatever the margin is.
constexpr long long kBounceEdge = 24;

Segment Seg(long long x1, long long y1, long long x2, long long y2)
{
    return {Saturate(x1), Saturate(y1), Saturate(x2), Saturate(y2)};
}

// floor(1.7 * q) for the triangle's vertex offsets.
long long FloorTimes17(long long q)
{
    return static_cast<long long>(std::floor(1.7 * static_cast<double>(q)));
}

} // namespace

int Saturate(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

int FloorToInt(double v)
{
    const double f = std::floor(v);
    if (f >= static_cast<double>(INT_MAX))
        return INT_MAX;
    // Written as a negated test so that NaN, for which every comparison is false, also ends here;
    // casting NaN to int would be undefined.
    if (!(f > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(f);
}

Quad CornerRect(CPoint topLeft, int w, int h)
{
    const long long x = topLeft.x, y = topLeft.y;
    return {Seg(x, y, x + w, y), Seg(x + w, y, x + w, y + h),
            Seg(x + w, y + h, x, y + h), Seg(x, y + h, x, y)};
}

Quad CentredRect(CPoint centre, int w, int h)
{
    const long long x = centre.x, y = centre.y;
    // Each half is cut to whole pixels, so a width of 221 is drawn 220 wide. A negative size swaps
    // opposite sides.
    const long long a = w / 2, b = h / 2;
    return {Seg(x - a, y - b, x + a, y - b), Seg(x + a, y - b, x + a, y + b),
            Seg(x + a, y + b, x - a, y + b), Seg(x - a, y + b, x - a, y - b)};
}

Quad SlantedRect(CPoint topLeft, int w, int h)
{
    // StepScene6 adds the same 50 to the width when it forms the limits, so the two must change
    // together.
    const long long x = topLeft.x, y = topLeft.y;
    return {Seg(x, y, x + w, y), Seg(x + w, y, x + w + 50, y + h),
            Seg(x + w + 50, y + h, x + 50, y + h), Seg(x + 50, y + h, x, y)};
}

Quad CentredSlantedRect(CPoint centre, int w, int h, int skew)
{
    const long long x = centre.x, y = centre.y;
    // Widened before the sum, which could overflow as int. Width 198 and skew 50 give p = 124 and
    // q = 74: the top edge moves 25 left and the bottom edge 25 right.
    const long long p = (static_cast<long long>(w) + skew) / 2;
    const long long q = (static_cast<long long>(w) - skew) / 2;
    const long long b = h / 2;
    return {Seg(x - p, y - b, x + q, y - b), Seg(x + q, y - b, x + p, y + b),
            Seg(x + p, y + b, x - q, y + b), Seg(x - q, y + b, x - p, y - b)};
}

Triad AnchoredTriangle(CPoint v1, int s)
{
    const long long x = v1.x, y = v1.y;
    const CPoint v2(Saturate(x + s), Saturate(y + FloorTimes17(s / 6)));
    const CPoint v3(Saturate(x + s / 4), Saturate(y + FloorTimes17(7LL * s / 12)));
    return TriangleSides({v1, v2, v3});
}

std::array<CPoint, 3> CentredTriangleVertices(CPoint centre, int r)
{
    const long long x = centre.x, y = centre.y;
    const long long d = static_cast<long long>(std::floor(r * 1.7 / 2.0));
    const long long top = y - r / 2;
    return {CPoint(Saturate(x + d), Saturate(top)), CPoint(Saturate(x - d), Saturate(top)),
            CPoint(centre.x, Saturate(y + r))};
}

std::array<CPoint, 3> TurnedTriangleVertices(CPoint centre, int r, int angle)
{
    std::array<CPoint, 3> v;
    for (int k = 0; k < 3; ++k) {
        // Dividing by 90 rather than 180 turns the triangle 2 degrees a tick.
        const double t = static_cast<double>(static_cast<long long>(angle) + 30 + 120 * k) * 3.14159 / 90.0;
        // At angle 0, with centre (150, 390) and r 100, the first vertex is (99, 476): 3.14159
        // falls just short of pi, so x comes out slightly under 100 and is floored.
        v[k] = CPoint(FloorToInt(centre.x - std::cos(t) * r), FloorToInt(std::sin(t) * r + centre.y));
    }
    return v;
}

Triad TriangleSides(const std::array<CPoint, 3>& v)
{
    return {Segment{v[0].x, v[0].y, v[1].x, v[1].y}, Segment{v[1].x, v[1].y, v[2].x, v[2].y},
            Segment{v[2].x, v[2].y, v[0].x, v[0].y}};
}

Limits ShapeLimits(int areaWidth, int areaHeight, long long w, long long h)
{
    // The whole size comes off the far side because the point is the near corner: an area 500 wide
    // and a shape 220 wide give a right limit of 256.
    return {kBounceEdge, kBounceEdge, areaWidth - kBounceEdge - w, areaHeight - kBounceEdge - h};
}

Limits CircleLimits(int areaWidth, int areaHeight, int r)
{
    return {r + kBounceEdge, r + kBounceEdge, areaWidth - kBounceEdge - r, areaHeight - kBounceEdge - r};
}

void Bounce(CPoint& pos, CPoint& vel, const Limits& limits)
{
    pos.x = Add(pos.x, vel.x);
    pos.y = Add(pos.y, vel.y);
    // A point exactly on a limit does not turn. One component at most is negated per call, so a
    // point past both top and right turns in y first and in x on a later tick. With top 24, y 25
    // and speed -2, y becomes 23 and the speed 2; the next tick brings y back to 25.
    if (pos.y < limits.top)
        vel.y = Neg(vel.y);
    else if (pos.x > limits.right)
        vel.x = Neg(vel.x);
    else if (pos.y > limits.bottom)
        vel.y = Neg(vel.y);
    else if (pos.x < limits.left)
        vel.x = Neg(vel.x);
}

} // namespace anim
