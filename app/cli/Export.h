#pragma once

#include "app/cli/GifWriter.h"
#include "app/cli/Options.h"
#include "app/cli/VideoWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace cli {

class Framing;

// tavelo export: frames sampled from the virtual clock, as a looping GIF, an
// MP4 or WebM video, or numbered PNG files in a folder. Each frame goes to
// its file as soon as it is drawn.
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
    bool OpenWriter(const std::filesystem::path& picture, const Framing& framing);
    bool WriteFrame(int k, const render::Image& frame, const std::filesystem::path& picture);
    bool CloseWriter();
    std::string WriterError() const;

    const Options& m_options;
    GifWriter m_gif;
    VideoWriter m_video;
    std::string m_frameError;
};

} // namespace cli
