/*
 * Simulates windows, timers, painting, printing, dialogs and settings in memory, so a program can
 * be driven by calls instead of by a display and a user. Input calls go through Deliver, which
 * sends one message to a CWnd and then, with auto paint on, paints the windows left invalid. The
 * backend owns every HeadlessWindow in m_windows; the frame, parent, child and timer links are raw
 * pointers, which Forget must clear before a window is freed. Dialog calls record what was asked
 * and take their answers from queues filled beforehand.
 */
#include "platform/framework/headless/HeadlessBackend.h"

#include "platform/framework/PrintInfo.h"
#include "platform/framework/Wnd.h"

#include <algorithm>
#include <tuple>

namespace headless {

namespace {
// The shortest period a timer runs at, as on the platform.
constexpr UINT kTimerMinimum = 10;

LPARAM PackSize(int cx, int cy)
{
    // The height goes in the high 16 bits and the width in the low 16: 624 by 422 (0x270 by 0x1A6)
    // gives 0x01A60270.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(cy) & 0xFFFF) << 16 |
                               (static_cast<std::uint32_t>(cx) & 0xFFFF));
}

// Gives the surface a new bitmap of the client size; when either side is zero it becomes an empty
// bitmap instead.
void Resize(CBitmap& surface, ClientSize size)
{
    if (size.cx > 0 && size.cy > 0)
        surface.CreateCompatibleBitmap(nullptr, size.cx, size.cy);
    else
        surface = CBitmap();
}
} // namespace

// The running number taken from the backend records creation order, which AdvanceTime uses to
// break ties between timers.
HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, CWnd* pWnd, HeadlessWindow* pParent)
    : m_backend(backend), m_pWnd(pWnd), m_pParent(pParent), m_nOrder(backend.m_nWindowsMade++)
{
}

void HeadlessWindow::SetTimer(UINT_PTR id, UINT nElapse) { m_backend.SetTimer(this, id, nElapse); }

void HeadlessWindow::Update()
{
    if (m_bInvalid)
        Paint();
}

void HeadlessWindow::Paint()
{
    // Cleared before WM_PAINT is sent, so that an Invalidate made by the paint handler stays
    // pending instead of being lost.
    m_bInvalid = false;
    ++m_nPaints;
    m_pWnd->SendMessage(WM_PAINT);
}

void HeadlessWindow::Move(int x, int y, int cx, int cy, bool bRepaint)
{
    m_x = x;
    m_y = y;
    m_cx = std::max(cx, 0);
    m_cy = std::max(cy, 0);
    // A child has no decoration, so its client area is its whole size; a frame loses the extra
    // width and height, but never goes below zero.
    ClientSize client = m_pParent ? ClientSize{m_cx, m_cy}
                                  : ClientSize{std::max(m_cx - HeadlessBackend::kFrameExtraWidth, 0),
                                               std::max(m_cy - HeadlessBackend::kFrameExtraHeight, 0)};
    bool resized = client.cx != m_client.cx || client.cy != m_client.cy;
    // The client size and surface are replaced before WM_SIZE goes out, so a handler that asks for
    // either gets the new one. An unchanged size sends no message.
    if (resized) {
        m_client = client;
        Resize(m_surface, m_client);
        m_pWnd->SendMessage(WM_SIZE, SIZE_RESTORED, PackSize(m_client.cx, m_client.cy));
    }
    if (bRepaint)
        m_bInvalid = true;
    // The child always fills the client area. After a resize it is repainted even if the caller
    // asked for no repaint, because its surface has been recreated.
    if (m_pChild && (resized || bRepaint))
        m_pChild->Move(0, 0, m_client.cx, m_client.cy, bRepaint || resized);
}

void HeadlessWindow::ResizeClient(int cx, int cy)
{
    // A child's size follows from its parent, so only a frame can be resized this way.
    if (m_pParent)
        return;
    // Move expects an outer size and takes the decoration off again: a client of 300 by 200 is
    // passed as 316 by 258.
    Move(m_x, m_y, cx + HeadlessBackend::kFrameExtraWidth, cy + HeadlessBackend::kFrameExtraHeight, true);
}

// Forget releases the owning pointer and so deletes this object; no member may be used after the
// call.
void HeadlessWindow::Destroy() { m_backend.Forget(this); }

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

WindowPeer* HeadlessBackend::CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc)
{
    auto window = std::make_unique<HeadlessWindow>(*this, pWnd, nullptr);
    HeadlessWindow* frame = window.get();
    frame->m_caption = desc.caption;
    frame->m_x = desc.x == CW_USEDEFAULT ? kDefaultX : desc.x;
    frame->m_y = desc.y == CW_USEDEFAULT ? kDefaultY : desc.y;
    frame->m_cx = desc.cx == CW_USEDEFAULT ? kDefaultWidth : desc.cx;
    frame->m_cy = desc.cy == CW_USEDEFAULT ? kDefaultHeight : desc.cy;
    // The default 640 by 480 frame gets a client area of 624 by 422. The size is stored directly,
    // and no WM_SIZE is sent from here.
    frame->m_client = {std::max(frame->m_cx - kFrameExtraWidth, 0), std::max(frame->m_cy - kFrameExtraHeight, 0)};
    Resize(frame->m_surface, frame->m_client);
    m_windows.push_back(std::move(window));
    m_pFrame = frame;
    m_frameDesc = desc;
    return frame;
}

WindowPeer* HeadlessBackend::CreateChildWindow(CWnd* pWnd, WindowPeer* pParent)
{
    auto* parent = dynamic_cast<HeadlessWindow*>(pParent);
    // Also catches a null parent, since the cast then yields null.
    if (!parent)
        return nullptr;
    auto window = std::make_unique<HeadlessWindow>(*this, pWnd, parent);
    HeadlessWindow* child = window.get();
    child->m_cx = parent->m_client.cx;
    child->m_cy = parent->m_client.cy;
    child->m_client = parent->m_client;
    child->m_bVisible = true;
    Resize(child->m_surface, child->m_client);
    // A parent holds one child pointer, so a later child takes the place of an earlier one for
    // resizing and as the view.
    parent->m_pChild = child;
    m_windows.push_back(std::move(window));
    return child;
}

void HeadlessBackend::Forget(HeadlessWindow* pWindow)
{
    // Timers go with their window, because AdvanceTime dereferences the window of each timer it
    // compares.
    std::erase_if(m_timers, [pWindow](const Timer& t) { return t.window == pWindow; });
    if (m_pFrame == pWindow)
        m_pFrame = nullptr;
    if (pWindow->m_pParent && pWindow->m_pParent->m_pChild == pWindow)
        pWindow->m_pParent->m_pChild = nullptr;
    if (pWindow->m_pChild)
        pWindow->m_pChild->m_pParent = nullptr;
    // Must come last: this frees the window, whose links the steps above still read.
    std::erase_if(m_windows, [pWindow](const auto& w) { return w.get() == pWindow; });
}

int HeadlessBackend::Run()
{
    PaintPending();
    return m_nExitCode;
}

void HeadlessBackend::Quit(int nExitCode)
{
    // Only records the request; messages can still be delivered afterwards.
    m_bQuit = true;
    m_nExitCode = nExitCode;
}

void HeadlessBackend::SetTimer(HeadlessWindow* pWindow, UINT_PTR id, UINT nElapse)
{
    UINT period = std::max(nElapse, kTimerMinimum);
    for (Timer& t : m_timers) {
        if (t.window == pWindow && t.id == id) {
            t.period = period;
            t.due = m_now + period;
            return;
        }
    }
    m_timers.push_back({pWindow, id, period, m_now + period});
}

std::optional<UINT> HeadlessBackend::TimerPeriod(const HeadlessWindow* pWindow, UINT_PTR id) const
{
    for (const Timer& t : m_timers) {
        if (t.window == pWindow && t.id == id)
            return t.period;
    }
    return std::nullopt;
}

void HeadlessBackend::AdvanceTime(std::int64_t ms)
{
    // A negative step counts as zero, so the clock never runs backwards, though timers already due
    // still fire.
    const std::int64_t target = m_now + std::max<std::int64_t>(ms, 0);
    for (;;) {
        auto next = std::min_element(m_timers.begin(), m_timers.end(), [](const Timer& a, const Timer& b) {
            return std::tuple(a.due, a.id, a.window->m_nOrder) < std::tuple(b.due, b.id, b.window->m_nOrder);
        });
        if (next == m_timers.end() || next->due > target)
            break;
        // Clock and next due time are set before delivery, as the handler may set timers or
        // destroy windows and so invalidate the iterator; the search starts afresh each round.
        // With a period of 100 set at time 0, advancing by 250 fires at 100 and 200, leaves the
        // timer due at 300 and ends at 250.
        m_now = next->due;
        next->due += next->period;
        Deliver(next->window->m_pWnd, WM_TIMER, next->id);
    }
    m_now = target;
}

void HeadlessBackend::Deliver(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWnd)
        return;
    pWnd->SendMessage(message, wParam, lParam);
    if (m_bAutoPaint)
        PaintPending();
}

void HeadlessBackend::PaintPending()
{
    // A paint handler may create or destroy windows, so the loop runs over a copy of the pointers
    // and looks each one up in m_windows before dereferencing it. Each window is painted at most
    // once per pass, so one that invalidates itself while painting cannot loop forever.
    std::vector<HeadlessWindow*> windows;
    for (const auto& w : m_windows)
        windows.push_back(w.get());
    for (HeadlessWindow* w : windows) {
        if (std::ranges::find_if(m_windows, [w](const auto& p) { return p.get() == w; }) != m_windows.end() &&
            w->m_bInvalid)
            w->Paint();
    }
}

void HeadlessBackend::SendCommand(UINT nID)
{
    if (m_pFrame)
        Deliver(m_pFrame->m_pWnd, WM_COMMAND, nID);
}

void HeadlessBackend::MouseDown(int x, int y)
{
    if (HeadlessWindow* view = View())
        Deliver(view->m_pWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM_POINT(x, y));
}

void HeadlessBackend::MouseUp(int x, int y)
{
    if (HeadlessWindow* view = View())
        Deliver(view->m_pWnd, WM_LBUTTONUP, 0, MAKELPARAM_POINT(x, y));
}

void HeadlessBackend::Close()
{
    if (m_pFrame)
        Deliver(m_pFrame->m_pWnd, WM_CLOSE);
}

int HeadlessBackend::MessageBox(std::string_view text, std::string_view caption, UINT nType)
{
    messageBoxes.push_back({std::string(text), std::string(caption), nType});
    if (!messageBoxAnswers.empty()) {
        int answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    // The low four bits select the button set, so other flags in nType do not affect the choice.
    // Every set but MB_YESNO answers IDOK.
    return (nType & 0xF) == MB_YESNO ? IDYES : IDOK;
}

namespace {
// Takes the oldest queued answer, or the fallback when none is left.
template <class T>
T Next(std::deque<T>& answers, T otherwise)
{
    if (answers.empty())
        return otherwise;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
} // namespace

namespace {
std::string Describe(std::string dialog, std::span<const FileFilter> filters)
{
    for (const FileFilter& f : filters)
        dialog += "|" + f.name + "|" + f.pattern;
    return dialog;
}
} // namespace

std::optional<std::string> HeadlessBackend::GetOpenFileName(std::span<const FileFilter> filters)
{
    fileDialogs.push_back(Describe("open", filters));
    return Next<std::optional<std::string>>(openFileAnswers, std::nullopt);
}

std::optional<std::string> HeadlessBackend::GetSaveFileName(std::string_view defaultName,
                                                            std::span<const FileFilter> filters)
{
    fileDialogs.push_back(Describe("save:" + std::string(defaultName), filters));
    return Next<std::optional<std::string>>(saveFileAnswers, std::nullopt);
}

bool HeadlessBackend::ConfirmReplace(std::string_view path)
{
    replaceQuestions.emplace_back(path);
    return Next(replaceAnswers, false);
}

bool HeadlessBackend::PrintDialog(CPrintInfo& info)
{
    // Previews and direct jobs skip the question and leave the queued answers untouched. On a
    // refusal the page size in info stays as it was.
    if (!info.m_bPreview && !info.m_bDirect && !Next(printDialogAnswers, false))
        return false;
    info.m_nPageWidth = kPageWidth;
    info.m_nPageHeight = kPageHeight;
    return true;
}

void HeadlessBackend::RenderPages(const CPrintInfo& info, const PageRenderer& render, std::vector<CBitmap>& pages)
{
    // Both page limits are inclusive: pages 2 to 4 give three bitmaps, appended after those of
    // earlier jobs.
    for (UINT n = info.GetMinPage(); n <= info.GetMaxPage(); ++n) {
        CBitmap page;
        page.CreateCompatibleBitmap(nullptr, info.m_nPageWidth, info.m_nPageHeight);
        // Each page starts out white, so the renderer draws on blank paper.
        std::fill_n(page.Bits(), std::size_t(page.Width()) * std::size_t(page.Height()), 0x00FFFFFFu);
        render(page, n);
        pages.push_back(std::move(page));
    }
}

void HeadlessBackend::Print(const CPrintInfo& info, const PageRenderer& render)
{
    printJobNames.push_back(info.m_strDocName);
    RenderPages(info, render, printedPages);
}

void HeadlessBackend::PrintPreview(const CPrintInfo& info, const PageRenderer& render)
{
    RenderPages(info, render, previewPages);
}

int HeadlessBackend::DoModal(const res::DialogTemplate& dialog)
{
    modalDialogs.emplace_back(dialog.caption);
    return IDOK;
}

std::optional<std::string> HeadlessBackend::ReadSetting(std::string_view path, std::string_view entry)
{
    // Must build the key exactly as WriteSetting does: path "A" and entry "B" become A\B.
    const auto found = settings.find(std::string(path) + "\\" + std::string(entry));
    if (found == settings.end())
        return std::nullopt;
    return found->second;
}

bool HeadlessBackend::WriteSetting(std::string_view path, std::string_view entry, std::string_view value)
{
    settings[std::string(path) + "\\" + std::string(entry)] = value;
    return true;
}

} // namespace headless
