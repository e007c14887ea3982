#pragma once

#include "platform/gdi/Types.h"

#include <span>

namespace render {

// The vertex average, each coordinate truncated toward zero.
CPoint Centroid(std::span<const CPoint> vertices);

// The corners of a piece's core before they are checked against the piece:
// every edge's line moved to its right-hand side (the inside of a clockwise
// piece) by its width, neighbouring moved lines intersected, and moved edges
// that run backwards collapsed onto their neighbours. A corner whose two
// edges are parallel has no intersection and goes to the centroid.
// `inset` receives one corner per vertex.
void InsetCorners(std::span<const CPoint> vertices, std::span<const int> widths, CPoint centroid,
                  std::span<CPoint> inset);

// An edge takes the dark shade when it steps right plus down by more than 0.
constexpr bool IsShadedEdge(CPoint from, CPoint to)
{
    return (to.x - from.x) + (to.y - from.y) > 0;
}

}
