#pragma once

#include "render/PngFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavelo::test {

// A video read back through FFmpeg's libraries, as a player would: what its
// container says, and every frame decoded and turned into RGB by the colour
// description the file carries, each colour sample of a 4:2:0 frame shown on
// the four pixels it covers (FFmpeg's own conversion to RGB does the same). Frames are handed over one at a time, so
// that a long video needs little memory.
struct VideoFile {
    std::string container;   // FFmpeg's demuxer name, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    std::string codec;       // "h264", "vp9"
    std::string profile;     // as the stream declares it, e.g. "Main", "High 4:4:4 Predictive"
    int level = 0;           // as the stream declares it: H.264's level times ten, e.g. 41
    std::string pixelFormat; // as decoded, e.g. "yuv420p", "gbrp"
    std::string colourSpace; // as the file says, e.g. "bt709", "gbr"
    std::string colourRange; // "tv" (limited) or "pc" (full)
    int width = 0;
    int height = 0;
    int fpsNum = 0; // the average frame rate
    int fpsDen = 1;
    double duration = 0; // seconds, as the container gives it
    int frameCount = 0;  // frames decoded
    std::vector<int> packetBytes; // the size of each coded frame, in the order stored

    // A 4:2:0 frame's planes as decoded, before any conversion to RGB.
    struct Planes {
        std::vector<std::uint8_t> y, u, v;
    };
    using FrameVisitor = std::function<void(int index, const render::Image& frame, const Planes& planes)>;
    // None when the file cannot be opened or decoded.
    static std::optional<VideoFile> Read(const std::filesystem::path& path, const FrameVisitor& visit = {});
};

// Peak signal-to-noise ratio of b against a over the three colour channels,
// in decibels; 99 for identical pictures.
double Psnr(const render::Image& a, const render::Image& b);

// The same over the samples of 4:2:0 planes, as video encoders are measured:
// the reference is turned into BT.709 limited-range 4:2:0 first, so that what
// is measured is the loss of the encoding, not that of the colour format.
double PsnrYuv420(const render::Image& reference, const VideoFile::Planes& decoded);

} // namespace tavelo::test
