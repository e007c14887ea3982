#pragma once

#include "platform/gdi/Types.h"

#include <array>

// The animation's integer arithmetic and shape forms, free of the view.
//
// Some shapes drift away for good and keep moving for as long as the program
// runs (and scene 7's rectangle keeps shrinking). Every sum here is therefore
// formed in 64 bits and saturated to the int range: inside that range it is
// plain int arithmetic, beyond it the value stops at the limit instead of
// overflowing, so a shape that has left the picture stays out of it.
namespace anim {

int Saturate(long long v);
inline int Add(int a, int b) { return Saturate(static_cast<long long>(a) + b); }
inline int Sub(int a, int b) { return Saturate(static_cast<long long>(a) - b); }
inline int Neg(int a) { return Saturate(-static_cast<long long>(a)); }
// floor of a double, brought into the int range.
int FloorToInt(double v);

struct Segment {
    int x1, y1, x2, y2;
    friend constexpr bool operator==(const Segment&, const Segment&) = default;
};
using Quad = std::array<Segment, 4>;
using Triad = std::array<Segment, 3>;

// Sides in the order top, right, bottom, left, each running clockwise.
Quad CornerRect(CPoint topLeft, int w, int h);
Quad CentredRect(CPoint centre, int w, int h);
// A parallelogram whose bottom edge lies 50 pixels right of its top edge.
Quad SlantedRect(CPoint topLeft, int w, int h);
Quad CentredSlantedRect(CPoint centre, int w, int h, int skew);

// First vertex at v1; the other two follow from the size s.
Triad AnchoredTriangle(CPoint v1, int s);
// The downward-pointing triangle with its vertices r from the centre.
std::array<CPoint, 3> CentredTriangleVertices(CPoint centre, int r);
// The vertices of the turning triangle at the given angle counter.
std::array<CPoint, 3> TurnedTriangleVertices(CPoint centre, int r, int angle);
Triad TriangleSides(const std::array<CPoint, 3>& v);

// The box a reference point may move in before it turns.
struct Limits {
    long long left, top, right, bottom;
};
// Limits of a shape W by H whose reference point is its top-left corner.
Limits ShapeLimits(int areaWidth, int areaHeight, long long w, long long h);
// Limits of a circle about its centre: its bounding square kept inside.
Limits CircleLimits(int areaWidth, int areaHeight, int r);

// Moves pos by vel, then negates one velocity component by the first limit
// that pos has passed: top, right, bottom, left. The position is never
// corrected.
void Bounce(CPoint& pos, CPoint& vel, const Limits& limits);

} // namespace anim
