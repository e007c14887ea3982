/*
 * Works out two answers that depend on several options at once.
 */
#include "app/cli/Options.h"

#include <cmath>

namespace cli {

bool Options::LossyVideo() const
{
    return command == Command::Export && (format == Format::Mp4 || format == Format::WebM) && !lossless;
}

// Halves round away from zero: 2.5 seconds at 25 fps gives 63 frames.
int Options::FrameCount() const { return static_cast<int>(std::llround(seconds * fps)); }

} // namespace cli
