#pragma once

#include "app/cli/ScreenOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The window command line's options for the screen modes: --fullscreen,
// --window-id ID, --root and --cycle SECONDS, and the screensaver daemons'
// XSCREENSAVER_WINDOW variable. A window id, given or in the variable, wins
// over --root, as with the daemons' own hacks.
class ScreenArguments {
public:
    // The scene these modes start in when none is given: one that moves.
    static constexpr int kDefaultScene = 6;

    // The two-dash form of a screen option or --scene written with one dash,
    // as screensaver launchers write them (-root, -window-id=ID); any other
    // argument as it stands.
    static std::string WithTwoDashes(std::string_view arg);

    static bool IsFlag(std::string_view name);
    static bool TakesValue(std::string_view name);
    // Applies a flag, or an option with its value; returns the problem, or
    // an empty string.
    static std::string Apply(std::string_view name, const std::string& value, ScreenOptions& options);
    // After all options: the daemon's variable when no mode or only --root
    // was given, and --cycle only with a mode. environmentWindow is
    // XSCREENSAVER_WINDOW's value, or null. Returns the problem, or an empty
    // string.
    static std::string Finish(const char* environmentWindow, ScreenOptions& options);
    // An X window id in decimal or 0x hex; X ids use 29 bits and 0 is none.
    static std::optional<std::uint32_t> ParseWindowId(std::string_view text);

private:
    static std::string SetMode(ScreenOptions::Mode mode, std::string_view name, ScreenOptions& options);
};

} // namespace cli
