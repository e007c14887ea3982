/*
 * Passes timer requests to WindowTimers and, once destroyed, answers with a null window until the
 * event loop deletes it.
 */
#include "platform/framework/qt/ScreenFrame.h"

#include "platform/framework/qt/WindowTimers.h"

ScreenFrame::ScreenFrame(CWnd* pWnd)
    : m_pWnd(pWnd),
      m_timers(new WindowTimers(pWnd, this))
{
}

void ScreenFrame::SetTimer(UINT_PTR id, UINT nElapse)
{
    m_timers->Start(id, nElapse);
}

void ScreenFrame::Destroy()
{
    m_pWnd = nullptr;
    m_timers->Detach();
    deleteLater();
}
