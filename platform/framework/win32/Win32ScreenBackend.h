#pragma once

#include "platform/framework/Backend.h"

#include <cstdint>
#include <functional>
#include <memory>

// Where the screensaver shows the picture, and how often it moves on.
struct ScreenSetup {
    // Full screen over every monitor, or inside the preview window given.
    bool bPreview = false;
    std::uintptr_t previewWindow = 0;
    // The picture: the rectangle at the top-left of the view's client area.
    int sheetWidth = 0;
    int sheetHeight = 0;
    // Every cycleMs, when not 0, cycle runs on the UI thread.
    unsigned cycleMs = 0;
    std::function<void()> cycle;
};

// The framework's backend for the screensaver: the frame has no window,
// and the view is painted into a surface the size of the sheet, which goes
// scaled to the screen or the preview. The screensaver's end closes the
// frame as its close box would, which ends the program. Message boxes and
// dialogs are the window program's. Null when the preview's window is not
// a window.
std::unique_ptr<Backend> CreateWin32ScreenBackend(ScreenSetup setup);
