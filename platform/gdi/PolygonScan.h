#pragma once

#include "platform/gdi/Spans.h"
#include "platform/gdi/Types.h"

#include <span>

// The pixels a polygon covers. Pixel (x, y) is covered when the point (x, y)
// lies inside the polygon, a point on a left or top boundary counting as
// inside and one on a right or bottom boundary as outside, so that an
// axis-parallel rectangle covers x from left to right - 1 and y from top to
// bottom - 1. `fillMode` is ALTERNATE (even-odd) or WINDING (non-zero).
SpanList ScanPolygon(std::span<const CPoint> points, int fillMode);
