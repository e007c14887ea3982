/*
 * Maps timer identifiers to QTimer objects that are created on first use and owned by this object.
 */
#include "platform/framework/qt/WindowTimers.h"

#include "platform/framework/Wnd.h"

#include <QTimer>

#include <algorithm>
#include <climits>

WindowTimers::WindowTimers(CWnd* pWnd, QObject* parent)
    : QObject(parent), m_pWnd(pWnd)
{
}

void WindowTimers::Start(UINT_PTR id, UINT nElapse)
{
    if (m_pWnd == nullptr)
        return;
    // A reference into the map, so the timer created below is stored for the next Start with this
    // id.
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] {
            if (m_pWnd != nullptr)
                m_pWnd->SendMessage(WM_TIMER, id);
        });
    }
    // QTimer takes an int, so longer periods are capped.
    timer->start(static_cast<int>(std::min<UINT>(nElapse, INT_MAX)));
}

void WindowTimers::Detach()
{
    m_pWnd = nullptr;
    for (const auto& [id, timer] : m_timers)
        timer->stop();
}
