#pragma once

#include "platform/gdi/Brush.h"

namespace render {

// A brush the platform could not make. The drawing code throws it and the
// frame composition catches it: the frame is abandoned, and every graphics
// object made so far is released on the way out.
struct ResourceFailure {};

// A solid brush of the colour, or ResourceFailure.
CBrush SolidBrush(COLORREF color);

}
