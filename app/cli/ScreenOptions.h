#pragma once

#include <cstdint>
#include <optional>

namespace cli {

// How the animation is shown without the window: full screen, in a window
// that another program made (a screensaver daemon's), or on the root window.
struct ScreenOptions {
    enum class Mode { None, FullScreen, WindowId, Root };

    Mode mode = Mode::None;
    // WindowId: the X window to draw into.
    std::uint32_t windowId = 0;
    // Seconds between scene changes; none keeps the first scene.
    std::optional<int> cycleSeconds;

    bool IsSet() const { return mode != Mode::None; }
};

} // namespace cli
