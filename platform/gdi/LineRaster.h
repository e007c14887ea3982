#pragma once

#include "platform/gdi/Surface.h"
#include "platform/gdi/Types.h"

// A 1-pixel line from `from` up to but not including `to`: one pixel per step
// along the major axis, the minor coordinate rounded to the nearest pixel, and
// an exact half rounded toward the smaller coordinate (up or left).
void DrawLine(Surface surface, CPoint from, CPoint to, std::uint32_t pixel);
