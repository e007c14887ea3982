/*
 * Shows the pages of a print job in a modal window and tells whether the user chose to print.
 * RunPreview keeps the state on its stack, hangs its address on the window and runs a message loop
 * until the window procedure marks the window destroyed. Button presses arrive as commands that
 * turn the page or destroy the window. ShowPage fetches a page's pixels once and keeps the pointer
 * for later paints, so the buffer must stay valid until the next fetch.
 */
#include "platform/framework/win32/PreviewWindow.h"

#include "platform/files/win32/SystemText.h"
#include "platform/framework/win32/DpiScale.h"
#include "platform/framework/win32/PixelInfo.h"

#include <algorithm>

namespace win32 {

namespace {

constexpr wchar_t kPreviewClass[] = L"TaveloPreview";

// Button identifiers; closing is the dialogs' cancel, so that Escape closes.
enum : int { kPrint = 1, kClose = 2, kPrevious = 3, kNext = 4 };

// Sizes in pixels at 96 dpi.
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 26;
constexpr int kGap = 8;

struct Preview {
    const PreviewSpec* spec = nullptr;
    unsigned page = 0;
    const std::uint32_t* pixels = nullptr;
    DpiScale scale;
    HFONT font = nullptr;
    // In AddButtons' order: print, close, previous, next. ShowPage relies on 2 and 3 being the
    // page turners.
    HWND buttons[4] = {};
    bool bPrint = false;
    bool bDone = false;
};

// Null until RunPreview stores the pointer after creation; PreviewProc leaves messages that come
// earlier to the system.
Preview* Of(HWND hwnd) { return reinterpret_cast<Preview*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

int ToolbarHeight(const Preview& p) { return p.scale.ToDevice(kButtonHeight + 2 * kGap); }

void ShowPage(HWND hwnd, Preview& p, unsigned page)
{
    p.page = page;
    p.pixels = p.spec->page(page);
    EnableWindow(p.buttons[2], page > p.spec->from);
    EnableWindow(p.buttons[3], page < p.spec->to);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd, Preview& p)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int top = ToolbarHeight(p);
    const int margin = p.scale.ToDevice(kGap);
    // The page at the monitor's own size where it fits, smaller where not.
    const double fit = std::min({double(p.scale.Dpi()) / DpiScale::kCoreDpi,
                                 double(client.right - 2 * margin) / p.spec->cx,
                                 double(client.bottom - top - 2 * margin) / p.spec->cy});
    // At 96 dpi, an 800 x 1000 page in a client area of 816 x 558 has 558 - 42 - 16 = 500 pixels
    // of height, so fit is 0.5 and the page is drawn 400 x 500 at x 208, y 50. The lower bound of
    // 1 keeps the size positive when the window is smaller than its toolbar and margins.
    const int cx = std::max(1, int(p.spec->cx * fit)), cy = std::max(1, int(p.spec->cy * fit));
    const int x = std::max(margin, (int(client.right) - cx) / 2), y = top + margin;
    // Around the page, the workspace's colour; the page is drawn over its own place.
    ExcludeClipRect(dc, x, y, x + cx, y + cy);
    RECT around{0, 0, client.right, client.bottom};
    FillRect(dc, &around, GetSysColorBrush(COLOR_APPWORKSPACE));
    // Lifts the exclusion again; otherwise the page's own rectangle would stay clipped out and the
    // page would not show.
    SelectClipRgn(dc, nullptr);
    if (p.pixels) {
        const BITMAPINFO info = PixelInfo(p.spec->cx, p.spec->cy);
        if (cx == p.spec->cx && cy == p.spec->cy) {
            SetDIBitsToDevice(dc, x, y, DWORD(cx), DWORD(cy), 0, 0, 0, UINT(cy), p.pixels, &info, DIB_RGB_COLORS);
        } else {
            SetStretchBltMode(dc, HALFTONE);
            // Windows wants the brush origin set after HALFTONE is chosen, or brushes may come out
            // misaligned.
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchDIBits(dc, x, y, cx, cy, 0, 0, p.spec->cx, p.spec->cy, p.pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK PreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Preview* p = Of(hwnd);
    if (!p)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers it all
    case WM_PAINT:
        Paint(hwnd, *p);
        return 0;
    case WM_SIZE:
        // Scale and centring depend on the whole client area, so a new size repaints all of it,
        // not just a newly uncovered strip.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kPrint:
            p->bPrint = true;
            DestroyWindow(hwnd);
            return 0;
        case kClose:
            DestroyWindow(hwnd);
            return 0;
        case kPrevious:
            if (p->page > p->spec->from)
                ShowPage(hwnd, *p, p->page - 1);
            return 0;
        case kNext:
            if (p->page < p->spec->to)
                ShowPage(hwnd, *p, p->page + 1);
            return 0;
        default:
            return 0;
        }
    case WM_DESTROY:
        // Ends RunPreview's loop whichever way the window was closed; bPrint tells the print
        // button from the rest.
        p->bDone = true;
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterClass()
{
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    WNDCLASSEXW c {};
    c.cbSize = sizeof c;
    c.lpfnWndProc = PreviewProc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    c.lpszClassName = kPreviewClass;
    RegisterClassExW(&c);
}

void AddButtons(HWND hwnd, Preview& p)
{
    const PreviewSpec& s = *p.spec;
    const std::string* texts[] = {&s.printText, &s.closeText, &s.previousText, &s.nextText};
    const int ids[] = {kPrint, kClose, kPrevious, kNext};
    // A negative height asks for a character height rather than a cell height. The four buttons
    // share this font, so it has to last as long as they are in use; RunPreview deletes it after
    // its loop.
    p.font = CreateFontW(-p.scale.ToDevice(12), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                         L"MS UI Gothic");
    for (int i = 0; i < 4; ++i) {
        const int x = kGap + i * (kButtonWidth + kGap);
        p.buttons[i] = CreateWindowExW(0, L"BUTTON", Widen(*texts[i]).c_str(),
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                       p.scale.ToDevice(x), p.scale.ToDevice(kGap), p.scale.ToDevice(kButtonWidth),
                                       p.scale.ToDevice(kButtonHeight), hwnd, reinterpret_cast<HMENU>(INT_PTR(ids[i])),
                                       GetModuleHandleW(nullptr), nullptr);
        SendMessageW(p.buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(p.font), FALSE);
    }
}

// The window's outer size for the page at the monitor's size and the
// buttons, within the work area.
RECT Place(const Preview& p, DWORD style)
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Matches Paint's arithmetic: at 96 dpi an 800 x 1000 page asks for a client area of 816 x
    // 1058, 42 of it toolbar, which leaves exactly the page and its margins.
    RECT r{0, 0, p.scale.ToDevice(p.spec->cx + 2 * kGap),
           ToolbarHeight(p) + p.scale.ToDevice(p.spec->cy + 2 * kGap)};
    AdjustWindowRectExForDpi(&r, style, FALSE, 0, UINT(p.scale.Dpi()));
    // The adjusted rectangle has a negative left and top, so the outer size is taken as a
    // difference.
    const int cx = std::min(r.right - r.left, work.right - work.left);
    const int cy = std::min(r.bottom - r.top, work.bottom - work.top);
    return {work.left, work.top, work.left + cx, work.top + cy};
}

} // namespace

bool RunPreview(void* owner, const PreviewSpec& spec)
{
    RegisterClass();
    HWND ownerWindow = static_cast<HWND>(owner);
    Preview p;
    p.spec = &spec;
    p.scale = DpiScale(ownerWindow ? int(GetDpiForWindow(ownerWindow)) : int(GetDpiForSystem()));
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const RECT place = Place(p, style);
    HWND hwnd = CreateWindowExW(0, kPreviewClass, Widen(spec.caption).c_str(), style, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, ownerWindow, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // Nothing needs undoing here: the font is not made yet and the owner is still enabled.
    if (!hwnd)
        return false;
    // Must come before AddButtons and ShowPage, so that the messages they cause find the state;
    // ShowPage in turn needs the buttons to exist.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&p));
    AddButtons(hwnd, p);
    ShowPage(hwnd, p, spec.from);
    // Modal: the owner takes no input until the preview is gone.
    if (ownerWindow)
        EnableWindow(ownerWindow, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    SetFocus(p.buttons[0]);
    MSG msg;
    // bDone is tested first, so the loop does not wait for another message once the window is
    // gone.
    while (!p.bDone && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Handles Tab, Enter and Escape as in a dialog; a message it has processed must not be
        // dispatched a second time.
        if (IsDialogMessageW(hwnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (ownerWindow) {
        EnableWindow(ownerWindow, TRUE);
        SetActiveWindow(ownerWindow);
    }
    if (!p.bDone)
        PostQuitMessage(int(msg.wParam)); // the loop's end, for the main loop to see
    DeleteObject(p.font);
    return p.bPrint;
}

} // namespace win32
