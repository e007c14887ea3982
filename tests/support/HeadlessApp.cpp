/*
 * Runs the one global application on a headless backend and lets tests drive and inspect it. The
 * constructor installs the backend and the exit handler, then starts the application; the
 * destructor closes the window, ends the application and removes both. The accessors look up the
 * frame or view afresh on each call and fall back to null, zero or an empty result when it is
 * gone.
 */
#include "tests/support/HeadlessApp.h"

#include "platform/framework/Afx.h"

#include <cassert>

namespace tavelo::test {

namespace {
// Canvas returns a reference, so its answer for a missing view needs an object that outlives the
// call.
const CBitmap kNoCanvas;
bool g_running = false;
} // namespace

HeadlessApp::HeadlessApp(std::vector<std::string> args)
{
    assert(!g_running && "one HeadlessApp at a time");
    g_running = true;
    // Both hooks go in before AfxStartApp, so that start-up already finds this backend and an exit
    // requested during it is recorded.
    AfxSetBackend(&m_backend);
    AfxSetExitHandler([this](int nStatus) {
        if (!m_exitStatus)
            m_exitStatus = nStatus;
    });
    m_bStarted = AfxStartApp(args) != FALSE;
    m_backend.Run();
}

HeadlessApp::~HeadlessApp()
{
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DestroyWindow();
    theApp.ExitInstance();
    // The handler captures this, so it must go before the object does, but only after
    // ExitInstance, so that an exit requested during shutdown is still caught.
    AfxSetExitHandler(nullptr);
    AfxSetBackend(nullptr);
    g_running = false;
}

CFrameWnd* HeadlessApp::Frame() const { return dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd); }

CTaveloView* HeadlessApp::View() const
{
    CFrameWnd* frame = Frame();
    return frame ? dynamic_cast<CTaveloView*>(frame->GetActiveView()) : nullptr;
}

void HeadlessApp::ResizeClient(int cx, int cy)
{
    if (headless::HeadlessWindow* frame = m_backend.Frame()) {
        frame->ResizeClient(cx, cy);
        m_backend.PaintPending();
    }
}

void HeadlessApp::PaintNow()
{
    if (headless::HeadlessWindow* view = m_backend.View())
        view->Invalidate();
    m_backend.PaintPending();
}

const CBitmap& HeadlessApp::Canvas() const
{
    headless::HeadlessWindow* view = m_backend.View();
    return view ? view->ClientSurface() : kNoCanvas;
}

std::uint32_t HeadlessApp::Pixel(int x, int y) const
{
    const CBitmap& canvas = Canvas();
    assert(x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height());
    // Rows follow one another: in a canvas 100 wide, pixel (3, 2) is at 2 * 100 + 3 = 203.
    return canvas.Bits()[std::size_t(y) * std::size_t(canvas.Width()) + std::size_t(x)];
}

int HeadlessApp::PaintCount() const
{
    headless::HeadlessWindow* view = m_backend.View();
    return view ? view->PaintCount() : 0;
}

CFrameWnd::CommandState HeadlessApp::MenuState(UINT nID) const
{
    CFrameWnd* frame = Frame();
    return frame ? frame->QueryCommandState(nID) : CFrameWnd::CommandState{FALSE, 0};
}

std::optional<UINT> HeadlessApp::TimerPeriod(UINT_PTR id) const
{
    headless::HeadlessWindow* view = m_backend.View();
    return view ? m_backend.TimerPeriod(view, id) : std::nullopt;
}

} // namespace tavelo::test
