/*
 * Turns the screen options and the daemon's window variable into one ScreenOptions. WithTwoDashes
 * brings an argument to the form that IsFlag and TakesValue know, Apply then takes the options one
 * at a time, and Finish, called after the last, settles what depends on all of them. Problems come
 * back as text for the caller to report.
 */
#include "app/cli/ScreenArguments.h"

#include "app/cli/Report.h"

#include <charconv>

namespace cli {

namespace {

constexpr std::uint32_t kMaxWindowId = 0x1FFFFFFF;
// A day: a screensaver's scene may stay that long, but longer is surely a slip.
constexpr int kMaxCycleSeconds = 86400;

std::string_view ModeName(ScreenOptions::Mode mode)
{
    switch (mode) {
    case ScreenOptions::Mode::FullScreen:
        return "--fullscreen";
    case ScreenOptions::Mode::WindowId:
        return "--window-id";
    case ScreenOptions::Mode::Root:
        return "--root";
    case ScreenOptions::Mode::None:
        break;
    }
    return "";
}

} // namespace

std::string ScreenArguments::WithTwoDashes(std::string_view arg)
{
    if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-')
        return std::string(arg);
    std::string twoDashes(1, '-');
    twoDashes += arg;
    // Only the part before '=' is looked up: -window-id=5 is known by --window-id, while an
    // unknown -x goes back with its one dash.
    const std::string_view name = std::string_view(twoDashes).substr(0, twoDashes.find('='));
    return IsFlag(name) || TakesValue(name) || name == "--scene" ? twoDashes : std::string(arg);
}

bool ScreenArguments::IsFlag(std::string_view name) { return name == "--fullscreen" || name == "--root"; }

bool ScreenArguments::TakesValue(std::string_view name) { return name == "--window-id" || name == "--cycle"; }

// The name must be one that IsFlag or TakesValue accepts, since whatever the first three tests do
// not match is parsed as --cycle. Flags ignore value.
std::string ScreenArguments::Apply(std::string_view name, const std::string& value, ScreenOptions& options)
{
    if (name == "--fullscreen")
        return SetMode(ScreenOptions::Mode::FullScreen, name, options);
    if (name == "--root")
        return SetMode(ScreenOptions::Mode::Root, name, options);
    if (name == "--window-id") {
        const std::optional<std::uint32_t> id = ParseWindowId(value);
        if (!id)
            return "--window-id needs an X window id in decimal or 0x hex, not " + Report::Quoted(value);
        options.windowId = *id;
        return SetMode(ScreenOptions::Mode::WindowId, name, options);
    }
    int seconds = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, seconds);
    // from_chars stops at the first character it cannot use, so 10s is refused by ptr, and a
    // number too large for int by ec.
    if (ec != std::errc() || ptr != end || value.empty() || seconds < 1 || seconds > kMaxCycleSeconds)
        return "--cycle needs a whole number of seconds from 1 to 86400, not " + Report::Quoted(value);
    options.cycleSeconds = seconds;
    return {};
}

std::string ScreenArguments::Finish(const char* environmentWindow, ScreenOptions& options)
{
    // As the daemons' own hacks take it: the window the daemon made wins
    // over the root window, which it may cover.
    const bool mayTakeWindow = !options.IsSet() || options.mode == ScreenOptions::Mode::Root;
    // An empty variable counts as unset, and with --fullscreen or --window-id it is not parsed at
    // all.
    if (mayTakeWindow && environmentWindow != nullptr && *environmentWindow != '\0') {
        const std::optional<std::uint32_t> id = ParseWindowId(environmentWindow);
        if (!id)
            return "XSCREENSAVER_WINDOW is not an X window id: " + Report::Quoted(environmentWindow);
        options.mode = ScreenOptions::Mode::WindowId;
        options.windowId = *id;
    }
    // Checked last, because the variable alone may have supplied the mode that --cycle needs.
    if (options.cycleSeconds && !options.IsSet())
        return "--cycle goes with --fullscreen, --window-id or --root";
    return {};
}

std::optional<std::uint32_t> ScreenArguments::ParseWindowId(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        // from_chars takes no 0x prefix itself: 0x1e00007 is read as 1e00007 in base 16, giving
        // 31457287, and 0x alone leaves an empty text, refused below.
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, id, base);
    if (text.empty() || ec != std::errc() || ptr != end || id == 0 || id > kMaxWindowId)
        return std::nullopt;
    return id;
}

std::string ScreenArguments::SetMode(ScreenOptions::Mode mode, std::string_view name, ScreenOptions& options)
{
    // A window handed over is drawn in rather than the root, in either order.
    const auto isRoot = [](ScreenOptions::Mode m) { return m == ScreenOptions::Mode::Root; };
    const auto isWindow = [](ScreenOptions::Mode m) { return m == ScreenOptions::Mode::WindowId; };
    if ((isRoot(options.mode) && isWindow(mode)) || (isWindow(options.mode) && isRoot(mode))) {
        // Apply has already stored the id, so --window-id 5 --root and the reverse both end in
        // window 5.
        options.mode = ScreenOptions::Mode::WindowId;
        return {};
    }
    // Repeating a mode is allowed; of two --window-id options the later id stands.
    if (options.IsSet() && options.mode != mode)
        return std::string(ModeName(options.mode)) + " and " + std::string(name) + " cannot be combined";
    options.mode = mode;
    return {};
}

} // namespace cli
