#pragma once

#include <cstdint>

// The screensaver's window, behind plain types as NativeWindow.h is: full
// screen over every monitor, or a child of the preview window that the
// system's settings page hands over.
namespace win32 {

class ScreenEvents {
public:
    virtual ~ScreenEvents() = default;
    // The picture to show, rows top to bottom, 0x00RRGGBB, drawn afresh by
    // the callee; cx x cy large.
    virtual const std::uint32_t* Paint(int& cx, int& cy) = 0;
    virtual void Timer(std::uintptr_t id) = 0;
    // The screensaver is over: a key, a click or the mouse moved on the
    // full screen, the preview's window gone. Told once; the window may be
    // gone already, and is removed by Destroy.
    virtual void Ended() = 0;
};

class ScreenWindow;

// The picture is scaled by one factor to fill each monitor's height (or
// width), crisp at whole factors and smooth otherwise, on black.
ScreenWindow* CreateFullScreen(ScreenEvents* events);
// Null when parent is not a window.
ScreenWindow* CreatePreview(std::uintptr_t parent, ScreenEvents* events);
bool IsWindowHandle(std::uintptr_t window);

void SetTimer(ScreenWindow* window, std::uintptr_t id, unsigned ms);
void Invalidate(ScreenWindow* window);
void Update(ScreenWindow* window);
void Destroy(ScreenWindow* window);

} // namespace win32
