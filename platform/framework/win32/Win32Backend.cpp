/*
 * Connects the framework's Backend and WindowPeer interfaces to the native functions in namespace
 * win32. For each window a Win32Window sits between the two: calls from the core go down to the
 * native window, and native events come back up as messages to the CWnd. A paint makes the CWnd
 * draw into a bitmap of the client area's size, whose pixels the native side then shows. Printing
 * and preview share one callback that renders a page at a time into a single bitmap. Peers are
 * created through Made and end with their own Destroy.
 */
#include "platform/framework/win32/Win32Backend.h"

#include "platform/framework/FrameWnd.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/win32/NativeWindow.h"
#include "platform/framework/win32/PreviewWindow.h"
#include "platform/framework/win32/Printer.h"
#include "platform/framework/win32/RegistrySection.h"

#include <algorithm>

namespace {

// One window: the core's CWnd above, the native window below, and the
// client area's pixels between them.
class Win32Window : public WindowPeer, public win32::WindowEvents {
public:
    explicit Win32Window(CWnd* pWnd) : m_pWnd(pWnd) {}

    // Has to follow the native creation at once, since the forwarding methods below pass m_window
    // on unchecked.
    void Attach(win32::Window* window) { m_window = window; }
    win32::Window* Native() const { return m_window; }

    void SetTimer(UINT_PTR id, UINT nElapse) override { win32::SetTimer(m_window, id, nElapse); }
    void Invalidate() override { win32::Invalidate(m_window); }
    void Update() override { win32::Update(m_window); }
    void Show(int nCmdShow) override { win32::Show(m_window, nCmdShow); }
    void Move(int x, int y, int cx, int cy, bool bRepaint) override
    {
        win32::Move(m_window, x, y, cx, cy, bRepaint);
    }
    void SetCaption(const std::string& caption) override { win32::SetCaption(m_window, caption); }
    ClientSize GetClientSize() const override
    {
        ClientSize size;
        win32::GetClientSize(m_window, size.cx, size.cy);
        return size;
    }
    CBitmap& ClientSurface() override
    {
        // The bitmap is kept between calls and replaced when the client size changes, say from 800
        // x 600 to 801 x 600, so what was drawn before is lost on a resize. A window without area,
        // as when minimized, gets an empty bitmap.
        const ClientSize size = GetClientSize();
        if (size.cx <= 0 || size.cy <= 0)
            m_surface = CBitmap();
        else if (m_surface.Width() != size.cx || m_surface.Height() != size.cy)
            m_surface.CreateCompatibleBitmap(nullptr, size.cx, size.cy);
        return m_surface;
    }
    void Destroy() override
    {
        // The native window goes first, while the events object it may still call exists. The peer
        // then deletes itself, so it must come from new and must not be used after this call.
        win32::Destroy(m_window);
        delete this;
    }

    const std::uint32_t* Paint(int& cx, int& cy) override
    {
        // The message is handled before the surface is read, so the pixels returned are the fresh
        // ones. They belong to m_surface and last until it is next replaced or the peer is
        // destroyed.
        m_pWnd->SendMessage(WM_PAINT);
        const CBitmap& surface = ClientSurface();
        cx = surface.Width();
        cy = surface.Height();
        return surface.Bits();
    }
    void Size(int cx, int cy) override { m_pWnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM_POINT(cx, cy)); }
    void Timer(std::uintptr_t id) override { m_pWnd->SendMessage(WM_TIMER, id); }
    void LeftButton(bool bDown, int x, int y) override
    {
        m_pWnd->SendMessage(bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM_POINT(x, y));
    }
    void Command(unsigned id) override { m_pWnd->SendMessage(WM_COMMAND, id); }
    void Close() override { m_pWnd->SendMessage(WM_CLOSE); }
    void CommandState(unsigned id, bool& bEnabled, int& check) override
    {
        // For a window that is not a frame, bEnabled and check keep the values the caller put in.
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pWnd)) {
            const CFrameWnd::CommandState state = frame->QueryCommandState(id);
            bEnabled = state.enabled;
            check = state.check;
        }
    }

private:
    // Borrowed from the core; Destroy does not delete it.
    CWnd* m_pWnd;
    win32::Window* m_window = nullptr;
    CBitmap m_surface;
};

class Win32Backend : public Backend {
public:
    WindowPeer* CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc) override
    {
        win32::FrameSpec spec;
        spec.caption = desc.caption;
        // CW_USEDEFAULT in x alone decides the place for both coordinates, and in cx alone the
        // size for both, as CreateWindow itself treats them.
        spec.bDefaultPlace = desc.x == CW_USEDEFAULT;
        spec.x = desc.x;
        spec.y = desc.y;
        spec.bDefaultSize = desc.cx == CW_USEDEFAULT;
        spec.cx = desc.cx;
        spec.cy = desc.cy;
        spec.resourceId = desc.nIDResource;
        return Made(pWnd, [&](win32::WindowEvents* events) { return win32::CreateFrame(spec, events); });
    }

    WindowPeer* CreateChildWindow(CWnd* pWnd, WindowPeer* pParent) override
    {
        // The cast is unchecked: pParent must be a peer made by this backend, and not null.
        win32::Window* parent = static_cast<Win32Window*>(pParent)->Native();
        return Made(pWnd, [&](win32::WindowEvents* events) { return win32::CreateChild(parent, events); });
    }

    int Run() override { return win32::Run(); }
    void Quit(int nExitCode) override { win32::Quit(nExitCode); }

    int MessageBox(std::string_view text, std::string_view caption, UINT nType) override
    {
        return win32::ShowMessageBox(std::string(text), std::string(caption), nType);
    }

    std::optional<std::string> GetOpenFileName(std::span<const FileFilter> filters) override
    {
        // Opening has no name to suggest, so the default name is empty.
        return ChooseFile(false, {}, filters);
    }
    std::optional<std::string> GetSaveFileName(std::string_view defaultName,
                                               std::span<const FileFilter> filters) override
    {
        return ChooseFile(true, defaultName, filters);
    }
    bool ConfirmReplace(std::string_view path) override
    {
        return MessageBox(AfxReplaceQuestionText(path), AfxLoadString(AFX_IDS_APP_TITLE),
                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }

    void PrintSetup() override
    {
        if (!m_printer.Ready())
            NoPrinter();
        else
            m_printer.Setup(win32::FrameHandle());
    }

    // Settles the page range and page size before printing or previewing; false means there is
    // nothing to go on with. Preview and direct printing skip the dialog and keep the range
    // already in info.
    bool PrintDialog(CPrintInfo& info) override
    {
        if (!m_printer.Ready()) {
            // Without a printer a preview still shows the frame, on A4.
            if (!info.m_bPreview) {
                NoPrinter();
                return false;
            }
            info.m_nPageWidth = kA4Width;
            info.m_nPageHeight = kA4Height;
            return true;
        }
        if (!info.m_bPreview && !info.m_bDirect) {
            // The dialog starts with the full range selected. The answer goes into locals first,
            // so cancelling leaves the range in info alone.
            unsigned from = info.GetMinPage(), to = info.GetMaxPage();
            if (!m_printer.Choose(win32::FrameHandle(), info.GetMinPage(), info.GetMaxPage(), from, to))
                return false;
            info.SetMinPage(from);
            info.SetMaxPage(to);
        }
        return m_printer.PageSize(info.m_nPageWidth, info.m_nPageHeight);
    }

    void Print(const CPrintInfo& info, const PageRenderer& render) override
    {
        // The size in info is the one PrintDialog stored, and Pages makes its bitmaps to the same
        // measure, so PrintDialog has to run first.
        if (!m_printer.Print(info.m_strDocName, info.GetMinPage(), info.GetMaxPage(), info.m_nPageWidth,
                             info.m_nPageHeight, Pages(info, render)))
            MessageBox(AfxPrintFailedText(m_printer.Name()), AfxLoadString(AFX_IDS_APP_TITLE),
                       MB_OK | MB_ICONEXCLAMATION);
    }

    void PrintPreview(const CPrintInfo& info, const PageRenderer& render) override
    {
        const PreviewTexts& texts = AfxPreviewTexts();
        win32::PreviewSpec spec;
        spec.caption = texts.caption;
        spec.printText = texts.print;
        spec.previousText = texts.previous;
        spec.nextText = texts.next;
        spec.closeText = texts.close;
        spec.from = info.GetMinPage();
        spec.to = info.GetMaxPage();
        spec.cx = info.m_nPageWidth;
        spec.cy = info.m_nPageHeight;
        // The callback holds references to info and render, which is sound because RunPreview uses
        // it before this method returns.
        spec.page = Pages(info, render);
        // Its print button prints as the menu does, once the preview is gone.
        if (win32::RunPreview(win32::FrameHandle(), spec))
            win32::PostCommand(ID_FILE_PRINT);
    }

    int DoModal(const res::DialogTemplate& dialog) override
    {
        win32::DialogSpec spec;
        spec.caption = dialog.caption;
        spec.x = dialog.x;
        spec.y = dialog.y;
        spec.cx = dialog.cx;
        spec.cy = dialog.cy;
        spec.fontName = dialog.fontName;
        spec.fontPoints = dialog.fontPoints;
        for (const res::DialogControl& control : dialog.controls) {
            win32::DialogControl& made = spec.controls.emplace_back();
            // Anything that is neither an icon nor static text becomes the default button.
            made.kind = control.kind == res::DialogControl::Kind::Icon ? win32::DialogControl::Kind::Icon
                        : control.kind == res::DialogControl::Kind::StaticText
                            ? win32::DialogControl::Kind::StaticText
                            : win32::DialogControl::Kind::DefaultButton;
            made.text = control.text;
            made.iconId = control.iconId;
            made.x = control.x;
            made.y = control.y;
            made.cx = control.cx;
            made.cy = control.cy;
            made.id = control.id;
        }
        // Every other result, a failure included, is reported as a cancel.
        return win32::RunDialog(spec) == IDOK ? IDOK : IDCANCEL;
    }

    std::optional<std::string> ReadSetting(std::string_view path, std::string_view entry) override
    {
        // The section object lives for this one call, and the string views are copied into strings
        // for it.
        return RegistrySection(std::string(path)).ReadText(std::string(entry));
    }
    bool WriteSetting(std::string_view path, std::string_view entry, std::string_view value) override
    {
        return RegistrySection(std::string(path)).WriteText(std::string(entry), std::string(value));
    }

private:
    // A4 at 96 pixels to the inch.
    static constexpr int kA4Width = 794;
    // 297 mm / 25.4 x 96 gives 1122.5, rounded up to 1123; the width is 210 mm / 25.4 x 96 =
    // 793.7, rounded to 794.
    static constexpr int kA4Height = 1123;

    void NoPrinter()
    {
        MessageBox(AfxNoPrinterText(), AfxLoadString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
    }

    // Each page drawn by render on white, in the one page bitmap.
    win32::Printer::PagePixels Pages(const CPrintInfo& info, const PageRenderer& render)
    {
        // Captures by reference, so the callback must not outlive info, render or this backend.
        // The pixels it returns are good until the next page is asked for, as all pages use the
        // same bitmap.
        return [this, &info, &render](unsigned nPage) -> const std::uint32_t* {
            // Null tells the caller that there is no bitmap for this page.
            if (!m_page.CreateCompatibleBitmap(nullptr, info.m_nPageWidth, info.m_nPageHeight))
                return nullptr;
            // Wipes the page before, which would otherwise show through where render draws
            // nothing. The count is worked out in size_t; an A4 page at 794 x 1123 has 891662
            // pixels.
            std::fill_n(m_page.Bits(), std::size_t(m_page.Width()) * std::size_t(m_page.Height()), kWhite);
            render(m_page, nPage);
            return m_page.Bits();
        };
    }

    static constexpr std::uint32_t kWhite = 0x00FFFFFF;
    // One printer object serves setup, dialog, printing and its name in messages, so its state
    // carries over from one call to the next.
    win32::Printer m_printer;
    CBitmap m_page;

    template <typename Make>
    static WindowPeer* Made(CWnd* pWnd, Make make)
    {
        // The peer has to exist first, because the native create function takes it as its events
        // object. If creation fails the peer is deleted directly: its Destroy would pass a null
        // window on.
        auto* peer = new Win32Window(pWnd);
        win32::Window* window = make(peer);
        if (!window) {
            delete peer;
            return nullptr;
        }
        peer->Attach(window);
        return peer;
    }

    static std::optional<std::string> ChooseFile(bool bSave, std::string_view defaultName,
                                                 std::span<const FileFilter> filters)
    {
        // Builds the list form that Windows file dialogs use, name and pattern each closed by a
        // null: "Text" with "*.txt" becomes Text, null, *.txt, null. The nulls inside mean it has
        // to travel as a std::string with its length, not as a C string.
        std::string filter;
        for (const FileFilter& f : filters) {
            filter += f.name;
            filter += '\0';
            filter += f.pattern;
            filter += '\0';
        }
        std::string path;
        if (!win32::ChooseFile(bSave, std::string(defaultName), filter, path))
            return std::nullopt;
        return path;
    }
};

} // namespace

std::unique_ptr<Backend> CreateWin32Backend() { return std::make_unique<Win32Backend>(); }

std::vector<std::string> Win32Arguments() { return win32::Arguments(); }

std::string Win32ProgramPath() { return win32::ProgramPath(); }
