#pragma once

#include "platform/framework/Backend.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace headless {

class HeadlessBackend;

// A window without a display: its geometry, caption, visibility, the
// invalid flag and the client surface the core paints into.
class HeadlessWindow : public WindowPeer {
public:
    HeadlessWindow(HeadlessBackend& backend, CWnd* pWnd, HeadlessWindow* pParent);

    void SetTimer(UINT_PTR id, UINT nElapse) override;
    void Invalidate() override { m_bInvalid = true; }
    void Update() override;
    void Show(int nCmdShow) override { m_bVisible = nCmdShow != SW_HIDE; }
    void Move(int x, int y, int cx, int cy, bool bRepaint) override;
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    ClientSize GetClientSize() const override { return m_client; }
    CBitmap& ClientSurface() override { return m_surface; }
    void Destroy() override;

    CWnd* Wnd() const { return m_pWnd; }
    const std::string& Caption() const { return m_caption; }
    bool IsVisible() const { return m_bVisible; }
    bool IsInvalid() const { return m_bInvalid; }
    int PaintCount() const { return m_nPaints; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // Resizes the client area as a user would, with WM_SIZE; a frame passes
    // the change on to its child.
    void ResizeClient(int cx, int cy);

private:
    friend class HeadlessBackend;
    void Paint();

    HeadlessBackend& m_backend;
    CWnd* m_pWnd;
    HeadlessWindow* m_pParent;
    HeadlessWindow* m_pChild = nullptr;
    std::string m_caption;
    bool m_bVisible = false;
    bool m_bInvalid = false;
    int m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    int m_nOrder;
    int m_nPaints = 0;
    ClientSize m_client;
    CBitmap m_surface;
};

// A backend with no display and a virtual clock, for tests and batch use.
//
// Time stands still until AdvanceTime. Timers then expire in virtual time,
// earliest expiry first; timers due at the same instant go in ascending
// order of their identifier (then of window creation). A timer set again
// restarts with its new period from the current time. After each message
// that left a window invalid, that window is painted (WM_PAINT) before the
// next message, as a message loop does.
//
// Dialogs answer from queues that tests fill; an empty queue answers as a
// user who cancels (or, for a message box, presses its default button).
class HeadlessBackend : public Backend {
public:
    // The frame's decoration: outer size minus client size.
    static constexpr int kFrameExtraWidth = 16;
    static constexpr int kFrameExtraHeight = 58;
    // Geometry of a frame created with CW_USEDEFAULT.
    static constexpr int kDefaultX = 26;
    static constexpr int kDefaultY = 26;
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;
    // Printable page in printer pixels (A4 at 96 dpi).
    static constexpr int kPageWidth = 794;
    static constexpr int kPageHeight = 1123;

    HeadlessBackend();
    ~HeadlessBackend() override;

    WindowPeer* CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc) override;
    WindowPeer* CreateChildWindow(CWnd* pWnd, WindowPeer* pParent) override;

    // Paints what is pending and returns; the loop's work is driven by the
    // calls below. Returns Quit's code, 0 before Quit.
    int Run() override;
    void Quit(int nExitCode) override;

    int MessageBox(std::string_view text, std::string_view caption, UINT nType) override;
    std::optional<std::string> GetOpenFileName(std::span<const FileFilter> filters) override;
    std::optional<std::string> GetSaveFileName(std::string_view defaultName,
                                               std::span<const FileFilter> filters) override;
    bool ConfirmReplace(std::string_view path) override;
    void PrintSetup() override { ++printSetups; }
    bool PrintDialog(CPrintInfo& info) override;
    void Print(const CPrintInfo& info, const PageRenderer& render) override;
    void PrintPreview(const CPrintInfo& info, const PageRenderer& render) override;
    int DoModal(const res::DialogTemplate& dialog) override;
    std::optional<std::string> ReadSetting(std::string_view path, std::string_view entry) override;
    bool WriteSetting(std::string_view path, std::string_view entry, std::string_view value) override;

    // The loop's inputs. Each is one message, followed by the paints it asks for.
    std::int64_t Now() const { return m_now; }
    void AdvanceTime(std::int64_t ms);
    void SendCommand(UINT nID);        // WM_COMMAND to the main frame
    void MouseDown(int x, int y);      // WM_LBUTTONDOWN to the view
    void MouseUp(int x, int y);        // WM_LBUTTONUP to the view
    void Close();                      // WM_CLOSE to the main frame
    void Deliver(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PaintPending();

    // Whether WM_PAINT follows an invalidating message; off, only
    // PaintPending paints. Long runs of ticks are faster without paints.
    void SetAutoPaint(bool bAutoPaint) { m_bAutoPaint = bAutoPaint; }

    HeadlessWindow* Frame() const { return m_pFrame; }
    HeadlessWindow* View() const { return m_pFrame ? m_pFrame->m_pChild : nullptr; }
    const FrameWindowDesc& FrameDesc() const { return m_frameDesc; }

    struct Timer {
        HeadlessWindow* window;
        UINT_PTR id;
        UINT period;
        std::int64_t due;
    };
    const std::vector<Timer>& Timers() const { return m_timers; }
    // The period of a window's timer, nullopt when it was never set.
    std::optional<UINT> TimerPeriod(const HeadlessWindow* pWindow, UINT_PTR id) const;

    bool IsQuit() const { return m_bQuit; }
    int ExitCode() const { return m_nExitCode; }

    // Scripted answers, and what the dialogs showed.
    std::deque<int> messageBoxAnswers;
    std::deque<std::optional<std::string>> openFileAnswers;
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::deque<bool> replaceAnswers;
    std::deque<bool> printDialogAnswers;
    struct Shown {
        std::string text;
        std::string caption;
        UINT type;
    };
    std::vector<Shown> messageBoxes;
    // "open" or "save:<proposed name>", then "|<name>|<pattern>" per filter.
    std::vector<std::string> fileDialogs;
    std::vector<std::string> replaceQuestions;
    std::vector<std::string> modalDialogs; // captions
    std::vector<CBitmap> printedPages;
    // The settings, kept in memory by "path\\entry".
    std::map<std::string, std::string> settings;
    // The name of each print job, in order.
    std::vector<std::string> printJobNames;
    std::vector<CBitmap> previewPages;
    int printSetups = 0;

private:
    friend class HeadlessWindow;
    void SetTimer(HeadlessWindow* pWindow, UINT_PTR id, UINT nElapse);
    void Forget(HeadlessWindow* pWindow);
    void RenderPages(const CPrintInfo& info, const PageRenderer& render, std::vector<CBitmap>& pages);

    std::vector<std::unique_ptr<HeadlessWindow>> m_windows;
    HeadlessWindow* m_pFrame = nullptr;
    FrameWindowDesc m_frameDesc;
    std::vector<Timer> m_timers;
    std::int64_t m_now = 0;
    int m_nWindowsMade = 0;
    bool m_bAutoPaint = true;
    bool m_bQuit = false;
    int m_nExitCode = 0;
};

} // namespace headless
