#pragma once

#include <string>
#include <vector>

// The program under its second name, tavelo.scr: the Windows screensaver.
// Full screen (/s) or in the settings page's preview (/p HWND), in the
// scene and with the cycle the settings dialog (/c, or no argument) keeps.
class ScreensaverProgram {
public:
    // Returns the exit status: 0 when the screensaver ends or the dialog
    // closes; 2, after one line on stderr, for an argument it does not take,
    // a preview window that is not there or settings that cannot be kept.
    static int Run(const std::vector<std::string>& args);
};
