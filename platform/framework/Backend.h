#pragma once

#include "platform/framework/AfxRes.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/ResourceTypes.h"
#include "platform/gdi/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CBitmap;
class CPrintInfo;
class CWnd;

// The seam between the toolkit-neutral framework and a toolkit (Qt, or the
// headless one the tests use). The core calls down through Backend and
// WindowPeer; a backend calls up only through CWnd::SendMessage (and, for
// menus, CFrameWnd::QueryCommandState), always on the one UI thread.
//
// Messages a backend sends to a window's CWnd:
//   WM_PAINT        when the window needs painting; the core draws into the
//                   peer's ClientSurface(), and the backend shows it after
//                   SendMessage returns.
//   WM_SIZE         wParam SIZE_RESTORED, lParam cx | cy << 16 (client size),
//                   whenever the client area changes size.
//   WM_TIMER        wParam the timer identifier, each time a timer expires.
//   WM_LBUTTONDOWN, WM_LBUTTONUP
//                   wParam MK_LBUTTON, lParam MAKELPARAM_POINT(x, y) in
//                   client coordinates.
//   WM_COMMAND      to the frame, wParam the command identifier, for a menu
//                   item or an accelerator.
//   WM_CLOSE        to the frame, for the close box or the system menu.
// A backend sends nothing while it is inside CreateFrameWindow or
// CreateChildWindow: the core sends WM_CREATE and then the first WM_SIZE.

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM MK_LBUTTON = 0x0001;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Message box styles and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;

struct ClientSize {
    int cx = 0;
    int cy = 0;
};

// What a backend needs to build the main frame window.
struct FrameWindowDesc {
    std::string caption;
    // Outer geometry in screen coordinates; CW_USEDEFAULT lets the backend choose.
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    std::span<const res::MenuPopup> menu;
    std::span<const res::Accelerator> accelerators;
    std::span<const std::uint8_t> icon; // a .ico file
    // The identifier the menu, accelerators and icon are found under, for
    // a backend that loads them from the program's own resources.
    UINT nIDResource = 0;
};

struct FileFilter {
    std::string name;    // "All Files (*.*)"
    std::string pattern; // "*.*"
};

// Draws page nPage of a print job into page, a white surface whose size is
// the printable area the backend put into the job's CPrintInfo.
using PageRenderer = std::function<void(CBitmap& page, UINT nPage)>;

// The backend's side of one window. The CWnd that owns it holds the only
// pointer; the peer lives until Destroy.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    // Starts timer id, or restarts a running one with the new period (the
    // next expiry is then nElapse ms from now). Timers are never stopped.
    virtual void SetTimer(UINT_PTR id, UINT nElapse) = 0;
    // Marks the whole client area for painting; does not erase it.
    virtual void Invalidate() = 0;
    // Paints at once (WM_PAINT) if the client area is marked; else nothing.
    virtual void Update() = 0;
    virtual void Show(int nCmdShow) = 0;
    // Outer geometry in screen coordinates (for a child, in its parent's
    // client coordinates). With bRepaint the window is invalidated.
    virtual void Move(int x, int y, int cx, int cy, bool bRepaint) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual ClientSize GetClientSize() const = 0;
    // The pixels of the client area, GetClientSize() large, that WM_PAINT
    // draws into through a CClientDC.
    virtual CBitmap& ClientSurface() = 0;
    // Inside WM_PAINT: names the frame this paint shows (any number its
    // window chooses, the same only for the same pixels) and tells whether
    // the client area still holds that frame from the last paint, which may
    // then leave it as it is. Drawing through a CClientDC outside WM_PAINT
    // is not seen. Outside WM_PAINT, and by default, false.
    virtual bool SameAsLastPaint(std::uint64_t) { return false; }
    // Removes the native window. The core drops its pointer afterwards; the
    // backend deletes the peer (at once or later, its choice).
    virtual void Destroy() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The main frame, with its menu, accelerators and icon.
    virtual WindowPeer* CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc) = 0;
    // A child window that fills its parent frame's client area (the view).
    // The backend keeps it sized to that area and sends it WM_SIZE.
    virtual WindowPeer* CreateChildWindow(CWnd* pWnd, WindowPeer* pParent) = 0;

    // Runs the message loop until Quit; returns Quit's exit code.
    virtual int Run() = 0;
    virtual void Quit(int nExitCode) = 0;

    // A modal message box; returns IDOK, IDYES or IDNO.
    virtual int MessageBox(std::string_view text, std::string_view caption, UINT nType) = 0;
    // File dialogs; nullopt when the user cancels. The Save dialog must not
    // ask about replacing a file: the core asks through ConfirmReplace.
    virtual std::optional<std::string> GetOpenFileName(std::span<const FileFilter> filters) = 0;
    virtual std::optional<std::string> GetSaveFileName(std::string_view defaultName,
                                                       std::span<const FileFilter> filters) = 0;
    // Asks whether the existing file may be replaced; true for yes.
    virtual bool ConfirmReplace(std::string_view path) = 0;

    // The printer set-up dialog.
    virtual void PrintSetup() = 0;
    // The print dialog of a print job: fills the page range and the
    // printable size of info; false when cancelled or when there is no
    // printer. With info.m_bPreview or info.m_bDirect set, shows nothing
    // and fills the defaults of the current printer.
    virtual bool PrintDialog(CPrintInfo& info) = 0;
    // Prints the pages of info's range, each drawn by render.
    virtual void Print(const CPrintInfo& info, const PageRenderer& render) = 0;
    // A modal preview of the pages of info's range, each drawn by render.
    virtual void PrintPreview(const CPrintInfo& info, const PageRenderer& render) = 0;

    // A modal dialog built from a template; returns IDOK or IDCANCEL.
    virtual int DoModal(const res::DialogTemplate& dialog) = 0;

    // The current user's settings: a text entry of the key path
    // ("Software\\...\\section"). By default nothing is kept.
    virtual std::optional<std::string> ReadSetting(std::string_view, std::string_view) { return std::nullopt; }
    virtual bool WriteSetting(std::string_view, std::string_view, std::string_view) { return false; }
};

// The backend the framework uses; set once, before the application starts.
Backend* AfxGetBackend();
void AfxSetBackend(Backend* pBackend);
