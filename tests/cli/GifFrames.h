#pragma once

#include "render/PngFile.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tavelo::test {

// An animated GIF read back through giflib and played: each frame is the
// screen after an image that is shown for some time, so that sub-images
// shown for no time only build up the next frame.
struct GifFrames {
    int width = 0;
    int height = 0;
    bool loopsForever = false;
    int imageCount = 0;
    std::vector<render::Image> frames;
    std::vector<int> delays; // hundredths of a second

    static std::optional<GifFrames> Read(const std::filesystem::path& path);
};

} // namespace tavelo::test
