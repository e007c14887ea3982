#pragma once

#include "platform/gdi/Spans.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/Types.h"

#include <span>

// The pixels a polygon covers. Pixel (x, y) is covered when the point (x, y)
// lies inside the polygon, a point on a left or top boundary counting as
// inside and one on a right or bottom boundary as outside, so that an
// axis-parallel rectangle covers x from left to right - 1 and y from top to
// bottom - 1. `fillMode` is ALTERNATE (even-odd) or WINDING (non-zero).

// Appends to `out` the covered pixels of rows top to bottom - 1, as spans
// sorted by row then left that neither overlap nor touch. Only rows the
// polygon reaches cost anything, however far apart top and bottom are.
void ScanPolygon(std::span<const CPoint> points, int fillMode, int top, int bottom, SpanList& out);

// Sets the covered pixels of the surface, scanning only its rows.
void FillPolygon(Surface surface, std::span<const CPoint> points, int fillMode, std::uint32_t pixel);

// Whether pixel (x, y) is covered, found from the edges crossing row y alone.
bool PolygonCovers(std::span<const CPoint> points, int fillMode, int x, int y);
