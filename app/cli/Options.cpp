/*
 * Derives the export's frame count, rounding to nearest: 0.5 s at 25 fps gives 13.
 */
#include "app/cli/Options.h"

#include <cmath>

namespace cli {

int Options::FrameCount() const { return static_cast<int>(std::llround(seconds * fps)); }

} // namespace cli
