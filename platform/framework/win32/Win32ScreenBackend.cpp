/*
 * Lets a framework program run as a screensaver by giving its frame no window and its view a
 * screen window. The view draws into a bitmap of fixed sheet size, which the screen window scales
 * to the monitors or the preview. When the screen window reports its end, the backend sends
 * WM_CLOSE to the frame, so the program shuts down along its usual path. Dialogs and printing are
 * passed to an ordinary Win32 backend held inside.
 */
#include "platform/framework/win32/Win32ScreenBackend.h"

#include "platform/framework/Wnd.h"
#include "platform/framework/win32/NativeWindow.h"
#include "platform/framework/win32/ScreenWindow.h"
#include "platform/framework/win32/Win32Backend.h"
#include "platform/gdi/Bitmap.h"

#include <algorithm>

namespace {

// Beside the view's own timers 1 and 2.
constexpr UINT_PTR kCycleTimer = 0x7A01;

// The main frame: it takes the frame's requests but has no window.
class ScreenFrame : public WindowPeer {
public:
    // The frame sets no timer of its own; it has no window to tick one.
    void SetTimer(UINT_PTR, UINT) override {}
    // Requests that need a window are accepted and dropped, so the core can treat this frame like
    // one that has a window.
    void Invalidate() override {}
    void Update() override {}
    void Show(int) override {}
    void Move(int, int, int, int, bool) override {}
    void SetCaption(const std::string&) override {}
    // Zero by zero, matching the surface below, which is not given a size here.
    ClientSize GetClientSize() const override { return {}; }
    CBitmap& ClientSurface() override { return m_surface; }
    void Destroy() override { delete this; }

private:
    CBitmap m_surface;
};

// Declared ahead because the view keeps a reference to it; the two view methods that call it are
// defined after the class.
class ScreenBackend;

// The view, painted into the sheet's surface and shown by the screen window.
class ScreenView : public WindowPeer, public win32::ScreenEvents {
public:
    ScreenView(CWnd* pWnd, ScreenBackend& backend, int cx, int cy) : m_pWnd(pWnd), m_backend(backend)
    {
        // Black until the first paint, as the picture's surroundings are.
        if (m_surface.CreateCompatibleBitmap(nullptr, cx, cy))
            std::fill_n(m_surface.Bits(), std::size_t(cx) * std::size_t(cy), 0u);
    }

    void Attach(win32::ScreenWindow* window) { m_window = window; }

    // These timers share the native window with kCycleTimer and the preview's watch timer, so a
    // view using 0x7A00 or 0x7A01 would replace one of them and miss its own ticks.
    void SetTimer(UINT_PTR id, UINT nElapse) override { win32::SetTimer(m_window, id, nElapse); }
    void Invalidate() override { win32::Invalidate(m_window); }
    void Update() override { win32::Update(m_window); }
    void Show(int) override {}
    void Move(int, int, int, int, bool) override {}
    void SetCaption(const std::string&) override {}
    // The sheet's size, not the screen's: a view on an 800 x 600 sheet sees 800 x 600 on a 1920 x
    // 1080 monitor too. Scaling happens afterwards, outside the view.
    ClientSize GetClientSize() const override { return {m_surface.Width(), m_surface.Height()}; }
    CBitmap& ClientSurface() override { return m_surface; }
    void Destroy() override
    {
        // This way of removal does not report Ended, so the frame is not asked to close a second
        // time. The peer is gone once the call returns.
        win32::Destroy(m_window);
        delete this;
    }

    const std::uint32_t* Paint(int& cx, int& cy) override
    {
        // Sent and handled before the pixels are read, so the screen window gets the current
        // picture.
        m_pWnd->SendMessage(WM_PAINT);
        cx = m_surface.Width();
        cy = m_surface.Height();
        return m_surface.Bits();
    }
    void Timer(std::uintptr_t id) override;
    void Ended() override;

private:
    CWnd* m_pWnd;
    // The backend has to outlive the view, which calls it on timer ticks and at the end.
    ScreenBackend& m_backend;
    win32::ScreenWindow* m_window = nullptr;
    CBitmap m_surface;
};

class ScreenBackend : public Backend {
public:
    // Despite its name, m_window is a whole backend, used for dialogs and printing.
    explicit ScreenBackend(ScreenSetup setup) : m_setup(std::move(setup)), m_window(CreateWin32Backend()) {}

    WindowPeer* CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc&) override
    {
        // Remembered so that CloseFrame can reach it later.
        m_pFrame = pWnd;
        return new ScreenFrame;
    }

    WindowPeer* CreateChildWindow(CWnd* pWnd, WindowPeer*) override
    {
        // The view is made first because the screen window needs it as its events object. Both the
        // parent and its size are ignored: the preview handle or the full screen decides the
        // place.
        auto* view = new ScreenView(pWnd, *this, m_setup.sheetWidth, m_setup.sheetHeight);
        win32::ScreenWindow* window = m_setup.bPreview ? win32::CreatePreview(m_setup.previewWindow, view)
                                                       : win32::CreateFullScreen(view);
        if (!window) {
            // Deleted directly, since Destroy would hand a null screen window to win32::Destroy,
            // which reads through it.
            delete view;
            return nullptr;
        }
        view->Attach(window);
        // A period of 0 means no cycling and sets no timer.
        if (m_setup.cycleMs > 0)
            win32::SetTimer(window, kCycleTimer, m_setup.cycleMs);
        return view;
    }

    int Run() override { return win32::Run(); }
    void Quit(int nExitCode) override { win32::Quit(nExitCode); }

    int MessageBox(std::string_view text, std::string_view caption, UINT nType) override
    {
        return m_window->MessageBox(text, caption, nType);
    }
    std::optional<std::string> GetOpenFileName(std::span<const FileFilter> filters) override
    {
        return m_window->GetOpenFileName(filters);
    }
    std::optional<std::string> GetSaveFileName(std::string_view defaultName,
                                               std::span<const FileFilter> filters) override
    {
        return m_window->GetSaveFileName(defaultName, filters);
    }
    bool ConfirmReplace(std::string_view path) override { return m_window->ConfirmReplace(path); }
    void PrintSetup() override { m_window->PrintSetup(); }
    bool PrintDialog(CPrintInfo& info) override { return m_window->PrintDialog(info); }
    void Print(const CPrintInfo& info, const PageRenderer& render) override { m_window->Print(info, render); }
    void PrintPreview(const CPrintInfo& info, const PageRenderer& render) override
    {
        m_window->PrintPreview(info, render);
    }
    int DoModal(const res::DialogTemplate& dialog) override { return m_window->DoModal(dialog); }

    void Cycle()
    {
        // The callback may be left empty, and calling an empty std::function would throw.
        if (m_setup.cycle)
            m_setup.cycle();
    }
    void CloseFrame()
    {
        if (m_pFrame)
            m_pFrame->SendMessage(WM_CLOSE);
    }

private:
    ScreenSetup m_setup;
    std::unique_ptr<Backend> m_window;
    CWnd* m_pFrame = nullptr;
};

void ScreenView::Timer(std::uintptr_t id)
{
    // The cycle tick belongs to the screensaver and is kept from the view, which could not tell it
    // from a timer of its own.
    if (id == kCycleTimer)
        m_backend.Cycle();
    else
        m_pWnd->SendMessage(WM_TIMER, id);
}

void ScreenView::Ended() { m_backend.CloseFrame(); }

} // namespace

std::unique_ptr<Backend> CreateWin32ScreenBackend(ScreenSetup setup)
{
    // A preview without a valid host is turned down here, before the program creates any windows.
    // CreatePreview checks again, as the host may vanish in between.
    if (setup.bPreview && !win32::IsWindowHandle(setup.previewWindow))
        return nullptr;
    return std::make_unique<ScreenBackend>(std::move(setup));
}
