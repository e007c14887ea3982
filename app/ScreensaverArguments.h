#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What Windows asks of a screensaver on its command line: /s to run full
// screen, /p HWND to draw into the settings page's preview, /c (or
// /c:HWND) and no argument for the settings dialog. Letters in either case,
// after '/' or '-'; a window's handle after a blank or a colon.
struct ScreensaverArguments {
    enum class Mode { Settings, FullScreen, Preview, Invalid };

    Mode mode = Mode::Settings;
    // The preview's window, or the settings dialog's owner (0 for none).
    std::uintptr_t window = 0;
    // What was wrong, for Mode::Invalid.
    std::string error;

    static ScreensaverArguments Parse(const std::vector<std::string>& args);
    // True for a program file whose name ends in .scr, in any case: the
    // name Windows gives the screensaver.
    static bool IsScreensaverPath(std::string_view path);
};
