#include "app/cli/HeadlessSession.h"

#include "animation/Stroke.h"
#include "app/cli/SceneCommand.h"
#include "platform/framework/Afx.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/DC.h"
#include "platform/process/Interruption.h"
#include "view/TaveloView.h"

#include <algorithm>

namespace cli {

HeadlessSession::HeadlessSession(const Options& options)
{
    AfxSetBackend(&m_backend);
    // Destroying the view ends the process; at the session's end it must
    // return instead, so that the outputs can still be written.
    AfxSetExitHandler([](int) {});
    m_bStarted = AfxStartApp({}) != FALSE && m_backend.View();
    m_backend.Run();
    if (m_bStarted && options.plain)
        View().m_renderMode = render::RenderMode::Plain;
    if (m_bStarted)
        Prepare(options);
}

HeadlessSession::~HeadlessSession()
{
    // The window goes first and the exit handler last but one, because destroying the view still
    // calls that handler.
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    if (app)
        app->ExitInstance();
    AfxSetExitHandler(nullptr);
    AfxSetBackend(nullptr);
}

void HeadlessSession::Prepare(const Options& options)
{
    m_backend.SendCommand(SceneCommand::For(options.Scene()));
    for (const Click& click : options.clicks) {
        if (process::Interruption::Requested())
            return;
        m_backend.MouseDown(click.press.x, click.press.y);
        m_backend.MouseUp(click.release.x, click.release.y);
    }
    if (options.timeMs) {
        RunClock(*options.timeMs);
        return;
    }
    // Ticks only move the model; the frame that follows shows where they got to.
    m_backend.SetAutoPaint(false);
    DeliverTimer(TIMER_MOTION, options.ticks);
    DeliverTimer(TIMER_COLOR, options.colorTicks);
    m_backend.SetAutoPaint(true);
}

void HeadlessSession::RunClock(std::int64_t ms)
{
    // In slices, so that an interruption is seen within a moment; the timers
    // fall due in the same order as in one run.
    while (ms > 0 && !process::Interruption::Requested()) {
        const std::int64_t slice = std::min(ms, kClockSliceMs);
        m_backend.AdvanceTime(slice);
        ms -= slice;
    }
}

// A traced frame is drawn plainly, so that the trace holds every drawing call.
void HeadlessSession::Paint(GdiTrace* trace)
{
    CTaveloView& view = View();
    const render::RenderMode mode = view.m_renderMode;
    if (trace)
        view.m_renderMode = render::RenderMode::Plain;
    view.m_pCanvasDC->SetTrace(trace);
    m_backend.View()->Invalidate();
    m_backend.PaintPending();
    view.m_pCanvasDC->SetTrace(nullptr);
    view.m_renderMode = mode;
}

CTaveloView& HeadlessSession::View() const
{
    return *static_cast<CTaveloView*>(m_backend.View()->Wnd());
}

const CBitmap& HeadlessSession::Canvas() const { return *View().m_pCanvasBitmap; }

std::map<UINT_PTR, UINT> HeadlessSession::Timers() const
{
    std::map<UINT_PTR, UINT> timers;
    for (const headless::HeadlessBackend::Timer& timer : m_backend.Timers()) {
        if (timer.window == m_backend.View())
            timers[timer.id] = timer.period;
    }
    return timers;
}

void HeadlessSession::DeliverTimer(UINT_PTR id, int count)
{
    for (int i = 0; i < count && !process::Interruption::Requested(); ++i)
        m_backend.Deliver(m_backend.View()->Wnd(), WM_TIMER, id);
}

} // namespace cli
