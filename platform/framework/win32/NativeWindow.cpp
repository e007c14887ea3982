/*
 * Makes and runs the program's windows on Win32: a frame with its menu and accelerators, a view
 * inside it, and modal boxes and dialogs. Messages reach WindowProc, which finds the Window behind
 * the handle and passes them to its WindowEvents, with sizes and mouse places turned into the
 * core's pixels; calls such as Move convert the other way. The frame made last is kept in g_frame,
 * which the message loop, posted commands and dialogs' ownership share. A frame has to exist
 * before its child can be made, and a Window's pointer is dead after Destroy.
 */
#include "platform/framework/win32/NativeWindow.h"

#include "platform/files/win32/SystemText.h"
#include "platform/framework/win32/DialogTemplate.h"
#include "platform/framework/win32/DpiScale.h"
#include "platform/framework/win32/PixelInfo.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>

namespace win32 {

// The state behind one window handle. CreateFrame and CreateChild hand it out as a plain pointer,
// which the caller gives back through Destroy; the events object is not owned and must outlive the
// window.
class Window {
public:
    HWND hwnd = nullptr;
    Window* child = nullptr;
    WindowEvents* events = nullptr; // set once the window is made
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;
    // The monitor's scale; the core sees sizes and places divided by it.
    DpiScale scale;
};

namespace {

constexpr wchar_t kFrameClass[] = L"TaveloFrame";
constexpr wchar_t kViewClass[] = L"TaveloView";

// The frame whose accelerators the loop translates, and dialogs' owner.
Window* g_frame = nullptr;

// Null until the creating function has stored the pointer, and again once Destroy has cleared it.
Window* Of(HWND hwnd) { return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void PaintWindow(Window* window)
{
    PAINTSTRUCT ps;
    // Called even when there are no pixels to show: it marks the window as painted, without which
    // the system would keep sending WM_PAINT.
    HDC dc = BeginPaint(window->hwnd, &ps);
    int cx = 0, cy = 0;
    if (const std::uint32_t* pixels = window->events->Paint(cx, cy); pixels && cx > 0 && cy > 0) {
        const BITMAPINFO info = PixelInfo(cx, cy);
        const DpiScale& scale = window->scale;
        if (scale.IsIdentity()) {
            SetDIBitsToDevice(dc, 0, 0, DWORD(cx), DWORD(cy), 0, 0, 0, UINT(cy), pixels, &info, DIB_RGB_COLORS);
        } else {
            // Nearest pixels at a whole factor, so each pixel is a crisp
            // block; an even blend at any other.
            SetStretchBltMode(dc, scale.IsWhole() ? COLORONCOLOR : HALFTONE);
            // Windows asks for the brush origin to be set again after choosing HALFTONE, or its
            // pattern may be misaligned.
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchDIBits(dc, 0, 0, scale.ToDevice(cx), scale.ToDevice(cy), 0, 0, cx, cy, pixels, &info,
                          DIB_RGB_COLORS, SRCCOPY);
        }
    }
    EndPaint(window->hwnd, &ps);
}

void UpdateMenuStates(Window* window, HMENU popup)
{
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
        const UINT id = GetMenuItemID(popup, i);
        // A separator has the id 0 and an item that opens a submenu has -1; neither stands for a
        // command.
        if (id == 0 || id == UINT(-1))
            continue;
        // These are the answers when CommandState leaves them alone: enabled and without a mark.
        // Only a check of exactly 1 shows the mark.
        bool bEnabled = true;
        int check = 0;
        window->events->CommandState(id, bEnabled, check);
        EnableMenuItem(popup, id, MF_BYCOMMAND | (bEnabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(popup, id, MF_BYCOMMAND | (check == 1 ? MF_CHECKED : MF_UNCHECKED));
    }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = Of(hwnd);
    // Creating a window sends messages before its pointer is stored, and they need the default
    // handling for the creation to succeed. The same path takes those sent while Destroy is at
    // work.
    if (!window || !window->events)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // every paint covers the whole client area
    case WM_PAINT:
        PaintWindow(window);
        return 0;
    case WM_SIZE:
        // The child fills the client area in device pixels, so nothing is converted here.
        if (window->child)
            MoveWindow(window->child->hwnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        // Rounded up so that a partly covered pixel at the edge gets painted too: at 144 dpi a
        // width of 151 becomes 101, and a picture of that width is stretched to 152.
        window->events->Size(window->scale.LengthToCore(LOWORD(lParam)), window->scale.LengthToCore(HIWORD(lParam)));
        return 0;
    case WM_DPICHANGED: {
        // Moved to a monitor of another density: the same size to the eye.
        window->scale = DpiScale(HIWORD(wParam));
        if (window->child)
            window->child->scale = window->scale;
        // The system proposes this rectangle for the new density, in device pixels already.
        const RECT* place = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd, nullptr, place->left, place->top, place->right - place->left, place->bottom - place->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_TIMER:
        window->events->Timer(wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // A drag keeps the mouse until the button is let go, outside too.
        if (message == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        else
            ReleaseCapture();
        // The places are signed 16-bit values, as a captured mouse may be left of or above the
        // window: 0xFFFF must be read as -1, not 65535.
        window->events->LeftButton(message == WM_LBUTTONDOWN, window->scale.ToCore(short(LOWORD(lParam))),
                                   window->scale.ToCore(short(HIWORD(lParam))));
        return 0;
    case WM_COMMAND:
        // Menu items, accelerators and PostCommand all arrive here, with the command's id in the
        // low word.
        window->events->Command(LOWORD(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        // Comes just before the popup is shown, so the states are asked for anew each time it
        // opens.
        UpdateMenuStates(window, reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_CLOSE:
        // The default handling would destroy the window; here closing is left to the events
        // object.
        window->events->Close();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterClasses()
{
    // Both creating functions call this, and registering a class name a second time would fail.
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    WNDCLASSEXW frame {};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = WindowProc;
    frame.hInstance = GetModuleHandleW(nullptr);
    frame.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    // With no background brush, nothing is drawn under the picture before it is painted.
    frame.hbrBackground = nullptr;
    frame.lpszClassName = kFrameClass;
    RegisterClassExW(&frame);
    WNDCLASSEXW view = frame;
    view.lpszClassName = kViewClass;
    RegisterClassExW(&view);
}

// One of the program's icons, at the size the system uses for kind; shared,
// so never destroyed.
HICON ProgramIcon(unsigned id, int kind)
{
    const int size = GetSystemMetrics(kind);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size,
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

// Controls without an id of their own get one from here up, by place.
constexpr int kFirstUnnamedControl = 0x7000;


INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The spec that RunDialog passed along. Its address stays good because the dialog is modal
        // and RunDialog has not returned yet.
        const auto* spec = reinterpret_cast<const DialogSpec*>(lParam);
        for (std::size_t i = 0; i < spec->controls.size(); ++i) {
            const DialogControl& control = spec->controls[i];
            // The icon goes to the number that RunDialog gives an unnamed control at this place,
            // so an icon control must come without an id of its own.
            if (HICON icon = control.kind == DialogControl::Kind::Icon ? ProgramIcon(control.iconId, SM_CXICON)
                                                                        : nullptr)
                SendDlgItemMessageW(hwnd, kFirstUnnamedControl + int(i), STM_SETICON, reinterpret_cast<WPARAM>(icon),
                                    0);
        }
        // TRUE lets the system choose the control that gets the focus first.
        return TRUE;
    }
    case WM_COMMAND:
        // The Escape key and the close box come this way too, as a click on IDCANCEL, so they end
        // the dialog even when it has no such button.
        if (HIWORD(wParam) == BN_CLICKED) {
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

Window* CreateFrame(const FrameSpec& spec, WindowEvents* events)
{
    RegisterClasses();
    // Held here so that a failed creation frees it; on success release hands it to the caller.
    auto window = std::make_unique<Window>();
    HINSTANCE module = GetModuleHandleW(nullptr);
    window->menu = LoadMenuW(module, MAKEINTRESOURCEW(spec.resourceId));
    window->accelerators = LoadAcceleratorsW(module, MAKEINTRESOURCEW(spec.resourceId));
    // Before the window exists its monitor is unknown, so the place and size are converted at the
    // system's density. The window's own scale is read once it has been made.
    const DpiScale system{int(GetDpiForSystem())};
    window->hwnd = CreateWindowExW(
        0, kFrameClass, Widen(spec.caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        spec.bDefaultPlace ? CW_USEDEFAULT : system.ToDevice(spec.x), spec.bDefaultPlace ? 0 : system.ToDevice(spec.y),
        spec.bDefaultSize ? CW_USEDEFAULT : system.ToDevice(spec.cx), spec.bDefaultSize ? 0 : system.ToDevice(spec.cy),
        nullptr, window->menu, module, nullptr);
    if (!window->hwnd)
        return nullptr;
    window->scale = DpiScale(int(GetDpiForWindow(window->hwnd)));
    // The class's icons, as the taskbar and the switcher show them.
    if (HICON icon = ProgramIcon(spec.resourceId, SM_CXICON))
        SetClassLongPtrW(window->hwnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
    if (HICON icon = ProgramIcon(spec.resourceId, SM_CXSMICON))
        SetClassLongPtrW(window->hwnd, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(icon));
    // The events object is set only after creation, so it hears nothing of the first WM_SIZE; the
    // starting size has to be asked for with GetClientSize.
    SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window.get()));
    window->events = events;
    g_frame = window.get();
    return window.release();
}

Window* CreateChild(Window* parent, WindowEvents* events)
{
    RegisterClasses();
    auto window = std::make_unique<Window>();
    RECT client {};
    // Already in device pixels, as CreateWindowExW wants them.
    GetClientRect(parent->hwnd, &client);
    window->hwnd = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                   parent->hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window->hwnd)
        return nullptr;
    // Copied, not shared: WM_DPICHANGED on the frame has to update the child's scale as well.
    window->scale = parent->scale;
    SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window.get()));
    window->events = events;
    // From here on the frame's WM_SIZE resizes this window.
    parent->child = window.get();
    return window.release();
}

// The leading :: picks the system's function instead of this one. With no callback given, the
// ticks come to WindowProc as WM_TIMER.
void SetTimer(Window* window, std::uintptr_t id, unsigned ms) { ::SetTimer(window->hwnd, id, ms, nullptr); }
void Invalidate(Window* window) { InvalidateRect(window->hwnd, nullptr, FALSE); }
// Paints at once, ahead of the messages waiting in the queue, if a part of the window is invalid.
void Update(Window* window) { UpdateWindow(window->hwnd); }
void Show(Window* window, int nCmdShow) { ShowWindow(window->hwnd, nCmdShow); }

void Move(Window* window, int x, int y, int cx, int cy, bool bRepaint)
{
    const DpiScale& scale = window->scale;
    MoveWindow(window->hwnd, scale.ToDevice(x), scale.ToDevice(y), scale.ToDevice(cx), scale.ToDevice(cy),
               bRepaint ? TRUE : FALSE);
}

void SetCaption(Window* window, const std::string& caption) { SetWindowTextW(window->hwnd, Widen(caption).c_str()); }

void GetClientSize(const Window* window, int& cx, int& cy)
{
    RECT client {};
    GetClientRect(window->hwnd, &client);
    // Rounded up just as in WM_SIZE, so that both report the same size.
    cx = window->scale.LengthToCore(client.right);
    cy = window->scale.LengthToCore(client.bottom);
}

void Destroy(Window* window)
{
    // Cleared first, because DestroyWindow sends messages before it returns and they must no
    // longer reach the events object. The system destroys the frame's menu along with the window,
    // so only the accelerators are freed here.
    SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(window->hwnd);
    if (window->accelerators)
        DestroyAcceleratorTable(window->accelerators);
    if (g_frame == window)
        g_frame = nullptr;
    delete window;
}

void* FrameHandle() { return g_frame ? g_frame->hwnd : nullptr; }

void PostCommand(unsigned id)
{
    // Posted, not sent: the command runs later from the message loop, after the caller has
    // returned. Without a frame it is dropped.
    if (g_frame)
        PostMessageW(g_frame->hwnd, WM_COMMAND, id, 0);
}

int Run()
{
    MSG msg;
    // Ends on 0, which is WM_QUIT, and also on -1, which is an error and would count as true in a
    // plain test.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // A key that matched an accelerator has been sent as a command already; passing it on
        // would handle it twice.
        if (g_frame && g_frame->accelerators && TranslateAcceleratorW(g_frame->hwnd, g_frame->accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

void Quit(int code) { PostQuitMessage(code); }

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    return MessageBoxW(g_frame ? g_frame->hwnd : nullptr, Widen(text).c_str(), Widen(caption).c_str(), type);
}

bool ChooseFile(bool bSave, const std::string& defaultName, const std::string& filter, std::string& path)
{
    std::wstring name = Widen(defaultName);
    // The buffer carries the proposed name in and the chosen path out, so it is made far larger
    // than the name: at least 32768 characters, the rest zeros.
    name.resize(std::max<std::size_t>(name.size() + 1, 32768), L'\0');
    // Needs a name of its own, since ofn only points to the text and the dialog reads it later.
    const std::wstring filters = Widen(filter);
    OPENFILENAMEW ofn {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = g_frame ? g_frame->hwnd : nullptr;
    ofn.lpstrFilter = filters.c_str();
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = DWORD(name.size());
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (bSave ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    // False for a cancelled dialog as well as for a failure, and path is left untouched.
    if (!(bSave ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)))
        return false;
    path = Narrow(name.c_str());
    return true;
}

int RunDialog(const DialogSpec& spec)
{
    DialogTemplate t;
    t.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.Dword(0);
    // Must match the number of controls written below, as the system reads that many items.
    t.Word(unsigned(spec.controls.size()));
    for (int value : {spec.x, spec.y, spec.cx, spec.cy})
        t.Word(unsigned(value));
    t.Word(0); // no menu
    t.Word(0); // the standard dialog class
    t.Text(spec.caption);
    // The size and the font's name stand here because the style has DS_SETFONT; without that flag
    // the system would not expect them.
    t.Word(unsigned(spec.fontPoints));
    t.Text(spec.fontName);
    for (std::size_t i = 0; i < spec.controls.size(); ++i) {
        const DialogControl& control = spec.controls[i];
        DWORD style = WS_CHILD | WS_VISIBLE;
        unsigned windowClass = 0x0082; // static
        switch (control.kind) {
        case DialogControl::Kind::Icon:
            style |= SS_ICON;
            break;
        case DialogControl::Kind::StaticText:
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case DialogControl::Kind::DefaultButton:
            style |= BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
            windowClass = 0x0080; // button
            break;
        }
        // A control without an id is numbered by its place, so that DialogProc can find it: the
        // one at index 2 gets 0x7002. An icon's text stays empty, since Windows would take it as
        // the name of an icon to load.
        t.Control(style, control.x, control.y, control.cx, control.cy,
                  control.id >= 0 ? control.id : kFirstUnnamedControl + int(i), windowClass,
                  control.kind == DialogControl::Kind::Icon ? std::string() : control.text);
    }
    const INT_PTR answer =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(t.Data()),
                                g_frame ? g_frame->hwnd : nullptr, DialogProc, reinterpret_cast<LPARAM>(&spec));
    // Both 0 and -1 mean that no dialog could be shown, which callers see as a cancel.
    return answer <= 0 ? IDCANCEL : int(answer);
}

std::vector<std::string> Arguments()
{
    int count = 0;
    wchar_t** values = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < count; ++i)
        args.push_back(Narrow(values[i]));
    // The array and its texts are one block, freed together once they have been copied.
    LocalFree(values);
    return args;
}

std::string ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the full buffer size returned, so only a smaller
        // length is complete; otherwise the buffer doubles, from 260 to 520 and on. A failure
        // returns 0 and ends as an empty path.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace win32
