/*
 * Shows a picture in a native window, either topmost across the whole virtual screen or as a child
 * filling a host window, and turns window messages into calls on ScreenEvents. The create
 * functions make the ScreenWindow and store its pointer in the window's user data, where
 * ScreenProc finds it for each message. Painting asks the events object for pixels and fits them
 * to the area; input, closing or the loss of the host leads through End to a single Ended call.
 * Whichever way the native window goes, the ScreenWindow stays allocated until Destroy.
 */
#include "platform/framework/win32/ScreenWindow.h"

#include "platform/framework/SheetFit.h"
#include "platform/framework/win32/PixelInfo.h"

#include <windows.h>

#include <cstdlib>

namespace win32 {

// Owned by whoever called a create function and freed by Destroy. The events object is borrowed
// and has to outlive it.
class ScreenWindow {
public:
    // Becomes null when the system destroys the window first; the functions below test it before
    // they use it.
    HWND hwnd = nullptr;
    HWND host = nullptr;        // the preview's window; null full screen
    ScreenEvents* events = nullptr;
    POINT start {};             // the pointer as full screen began
    bool bEnded = false;
};

namespace {

constexpr wchar_t kScreenClass[] = L"TaveloScreen";
// The preview's own timer: whether its host is still there, and its size.
constexpr UINT_PTR kWatchTimer = 0x7A00;
// A resized host is followed within about a quarter of a second.
constexpr UINT kWatchMs = 250;
// How far the pointer may drift, in pixels, before full screen ends: a
// table's shake or a mouse's jitter is not the user coming back.
constexpr int kPointerSlack = 4;

// Null while CreateWindowExW is still running and again once the link has been cleared.
ScreenWindow* Of(HWND hwnd) { return reinterpret_cast<ScreenWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void End(ScreenWindow* window)
{
    // Several causes can follow one another, such as a key press and then WM_DESTROY. The flag
    // goes up before the call, so a nested End does nothing, and window is not touched after
    // Ended, which may have led to Destroy freeing it.
    if (window->bEnded)
        return;
    window->bEnded = true;
    window->events->Ended();
}

// The picture in area, scaled by SheetFit's rule; the bands around it are
// filled black and the picture drawn over its own place in one transfer, so
// nothing shows white or half drawn between frames.
void DrawFitted(HDC dc, const RECT& area, const std::uint32_t* pixels, int cx, int cy)
{
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const SheetFit fit = SheetFit::Compute(cx, cy, area.right - area.left, area.bottom - area.top);
    if (fit.IsEmpty()) {
        FillRect(dc, &area, black);
        return;
    }
    // In a 1920 x 1080 area at the origin, a fit of x 240, y 0 and 1440 x 1080 gives left 240,
    // right 1680, top 0 and bottom 1080. The upper and lower bands then have no height and are
    // skipped, and the side bands run from 0 to 240 and from 1680 to 1920.
    const int left = area.left + fit.x;
    const int top = area.top + fit.y;
    const int right = left + fit.width;
    const int bottom = top + fit.height;
    const RECT bands[] = {{area.left, area.top, area.right, top},
                          {area.left, bottom, area.right, area.bottom},
                          {area.left, top, left, bottom},
                          {right, top, area.right, bottom}};
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top)
            FillRect(dc, &band, black);
    }
    // At a whole factor each source pixel becomes a plain block, so simple copying keeps edges
    // sharp; other factors need HALFTONE's averaging.
    SetStretchBltMode(dc, fit.IsCrisp() ? COLORONCOLOR : HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr); // as HALFTONE asks, once it is set
    const BITMAPINFO info = PixelInfo(cx, cy);
    StretchDIBits(dc, left, top, fit.width, fit.height, 0, 0, cx, cy, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

// Carries the paint's values through the LPARAM of EnumDisplayMonitors. It can live on the stack
// because the enumeration ends before the call returns.
struct MonitorPaint {
    HWND hwnd;
    HDC dc;
    const std::uint32_t* pixels;
    int cx, cy;
};

// Each monitor gets the whole picture, rather than one picture across the
// gaps between them.
BOOL CALLBACK PaintMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM data)
{
    const auto* paint = reinterpret_cast<const MonitorPaint*>(data);
    RECT area = *monitor;
    // Monitor rectangles are in screen coordinates, which go negative left of or above the primary
    // monitor. With the window's corner at x -1920, a monitor from -1920 to 0 becomes client 0 to
    // 1920.
    MapWindowPoints(HWND_DESKTOP, paint->hwnd, reinterpret_cast<POINT*>(&area), 2);
    DrawFitted(paint->dc, area, paint->pixels, paint->cx, paint->cy);
    return TRUE;
}

void PaintWindow(ScreenWindow* window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window->hwnd, &ps);
    int cx = 0, cy = 0;
    // The pixels are fetched once per paint, so all monitors show the same frame.
    const std::uint32_t* pixels = window->events->Paint(cx, cy);
    if (window->host) {
        RECT client {};
        GetClientRect(window->hwnd, &client);
        DrawFitted(dc, client, pixels, cx, cy);
    } else {
        MonitorPaint paint {window->hwnd, dc, pixels, cx, cy};
        // With no device context given, the callback gets none either and draws through the one in
        // MonitorPaint.
        EnumDisplayMonitors(nullptr, nullptr, PaintMonitor, reinterpret_cast<LPARAM>(&paint));
    }
    EndPaint(window->hwnd, &ps);
}

// The preview follows its host's size and ends with it.
void Watch(ScreenWindow* window)
{
    if (!IsWindow(window->host)) {
        End(window);
        return;
    }
    RECT host {}, own {};
    GetClientRect(window->host, &host);
    GetClientRect(window->hwnd, &own);
    // Client rectangles start at 0, 0, so right and bottom are the sizes. Comparing them first
    // avoids a move and a repaint on each tick.
    if (host.right != own.right || host.bottom != own.bottom)
        MoveWindow(window->hwnd, 0, 0, host.right, host.bottom, TRUE);
}

bool PointerMoved(const ScreenWindow* window)
{
    POINT now {};
    GetCursorPos(&now);
    // Measured from the starting point and not from the last message, so slow drift adds up: from
    // x 100, 104 is still tolerated and 105 ends it. Windows can also send WM_MOUSEMOVE without
    // any movement, for example when a window appears under the pointer.
    return std::abs(now.x - window->start.x) > kPointerSlack || std::abs(now.y - window->start.y) > kPointerSlack;
}

LRESULT CALLBACK ScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScreenWindow* window = Of(hwnd);
    // Creation sends messages before Made has stored the pointer, and teardown sends more after it
    // is cleared; both get the default handling.
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const bool bFullScreen = window->host == nullptr;
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // every paint covers the whole client area
    case WM_PAINT:
        PaintWindow(window);
        return 0;
    case WM_TIMER:
        // The watch timer is kept from the events object, so its id must not be used for a timer
        // set through SetTimer.
        if (wParam == kWatchTimer)
            Watch(window);
        else
            window->events->Timer(wParam);
        return 0;
    case WM_SETCURSOR:
        if (!bFullScreen)
            break;
        SetCursor(nullptr);
        // TRUE stops further handling, which would bring the class's arrow back. The preview
        // breaks out to get just that arrow.
        return TRUE;
    case WM_MOUSEMOVE:
        if (bFullScreen && PointerMoved(window))
            End(window);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // In the preview these are swallowed, as the user is working in the settings page around
        // it.
        if (bFullScreen)
            End(window);
        return 0;
    case WM_CLOSE:
        // The default handling would destroy the window here; that is left to Destroy.
        End(window);
        return 0;
    case WM_DESTROY:
        // Not through Destroy: the host went and took its child along.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // Cleared before End, because Ended may call Destroy at once, which must then skip
        // DestroyWindow and just free the object.
        window->hwnd = nullptr;
        End(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterScreenClass()
{
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    WNDCLASSEXW screen {};
    screen.cbSize = sizeof screen;
    screen.lpfnWndProc = ScreenProc;
    screen.hInstance = GetModuleHandleW(nullptr);
    screen.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow, in the preview
    screen.hbrBackground = nullptr;
    screen.lpszClassName = kScreenClass;
    RegisterClassExW(&screen);
}

ScreenWindow* Made(ScreenWindow* window, ScreenEvents* events)
{
    // From here on ScreenProc handles this window's messages itself.
    SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    window->events = events;
    return window;
}

} // namespace

ScreenWindow* CreateFullScreen(ScreenEvents* events)
{
    RegisterScreenClass();
    auto* window = new ScreenWindow;
    // Taken before the window appears, so that a mouse message caused by its appearance is
    // compared with the true resting place.
    GetCursorPos(&window->start);
    window->hwnd = CreateWindowExW(WS_EX_TOPMOST, kScreenClass, L"Tavelo", WS_POPUP | WS_VISIBLE,
                                   GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                   GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window->hwnd) {
        delete window;
        return nullptr;
    }
    // Key presses go to the focused window, so without this a key might not end full screen.
    SetForegroundWindow(window->hwnd);
    SetFocus(window->hwnd);
    return Made(window, events);
}

ScreenWindow* CreatePreview(std::uintptr_t parent, ScreenEvents* events)
{
    const auto host = reinterpret_cast<HWND>(parent);
    // Checked before anything is allocated. On this and the later failure the events object is
    // left to the caller.
    if (!IsWindow(host))
        return nullptr;
    RegisterScreenClass();
    auto* window = new ScreenWindow;
    window->host = host;
    RECT client {};
    GetClientRect(host, &client);
    window->hwnd = CreateWindowExW(0, kScreenClass, L"Tavelo", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                   client.bottom, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window->hwnd) {
        delete window;
        return nullptr;
    }
    ::SetTimer(window->hwnd, kWatchTimer, kWatchMs, nullptr);
    return Made(window, events);
}

bool IsWindowHandle(std::uintptr_t window) { return IsWindow(reinterpret_cast<HWND>(window)) != FALSE; }

void SetTimer(ScreenWindow* window, std::uintptr_t id, unsigned ms)
{
    // The leading colons pick the Windows call; without them the name would mean this function.
    if (window->hwnd)
        ::SetTimer(window->hwnd, id, ms, nullptr);
}

void Invalidate(ScreenWindow* window)
{
    if (window->hwnd)
        InvalidateRect(window->hwnd, nullptr, FALSE);
}

void Update(ScreenWindow* window)
{
    if (window->hwnd)
        UpdateWindow(window->hwnd);
}

void Destroy(ScreenWindow* window)
{
    if (window->hwnd) {
        // Cutting the link first sends the WM_DESTROY that follows to the default handling, so a
        // removal asked for by the caller does not report Ended.
        SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, 0);
        DestroyWindow(window->hwnd);
    }
    delete window;
}

} // namespace win32
