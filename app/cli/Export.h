#pragma once

#include "app/cli/Options.h"

#include <cstdint>
#include <string>

namespace cli {

// tavelo export: frames sampled from the virtual clock, as a looping GIF or
// as numbered PNG files in a folder.
class Export {
public:
    explicit Export(const Options& options) : m_options(options) {}

    // Returns the exit status; problems are reported on stderr.
    int Run();

    // Frame k starts this many milliseconds after the first.
    static std::int64_t FrameTime(int k, int fps);
    // How long frame k shows, in hundredths of a second: the rounding is
    // spread so that n frames last n / fps seconds to the hundredth.
    static int FrameDelay(int k, int fps);
    // frame-00000.png, frame-00001.png, ...
    static std::string FrameName(int k);

private:
    const Options& m_options;
};

} // namespace cli
