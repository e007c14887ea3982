#pragma once

#include "app/cli/ScreenOptions.h"
#include "platform/gdi/Types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// A left-button press and its release, in view coordinates.
struct Click {
    CPoint press;
    CPoint release;

    friend bool operator==(const Click&, const Click&) = default;
};

// What one run of tavelo is asked to do.
struct Options {
    enum class Command { Window, Snapshot, Export, Help, Version };

    Command command = Command::Window;

    // The scene chosen after start-up; the window keeps the title without one.
    std::optional<int> scene;
    // The window's arguments without --scene: a file to open, toolkit options.
    std::vector<std::string> windowArguments;
    // Full screen, another program's window or the root window instead.
    ScreenOptions screen;

    std::filesystem::path output;

    // What export writes, chosen by its output's name.
    enum class Format { Gif, Mp4, WebM, Folder };
    Format format = Format::Gif;
    // Export to video: frames that decode to exactly the picture composed.
    bool lossless = false;
    // Only the sheet, without the canvas's bands beside and below it (true),
    // or the whole canvas (false); unset, as Sheet() says.
    std::optional<bool> sheet;
    // Each pixel becomes a scale x scale block; unset, as Scale() says.
    std::optional<int> scale;
    // Every frame drawn anew, call by call, without the fast paths.
    bool plain = false;

    std::vector<Click> clicks;
    int ticks = 0;
    int colorTicks = 0;
    std::optional<std::int64_t> timeMs;
    std::filesystem::path statePath;
    std::filesystem::path tracePath;

    double seconds = 10.0;
    int fps = 25;

    int Scene() const { return scene.value_or(10); }
    // Export to MP4 or WebM in 4:2:0 colour, where four pixels share one colour.
    bool LossyVideo() const;
    // Lossy video shows the sheet at twice its size unless told otherwise: a
    // 1-pixel line then keeps its own colour, which 4:2:0 cannot give it at
    // 1x. Everything else is the whole canvas, pixel for pixel.
    bool Sheet() const { return sheet.value_or(LossyVideo()); }
    int Scale() const { return scale.value_or(LossyVideo() ? 2 : 1); }
    // Export: the number of frames that seconds and fps give.
    int FrameCount() const;
};

} // namespace cli
