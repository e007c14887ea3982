#include "platform/framework/qt/PaintRequest.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <utility>

PaintRequest::PaintRequest(std::function<void()> paint)
    : m_paint(std::move(paint))
{
    // Every event loop of the thread, a modal one too, goes through its one
    // dispatcher, which says when it wakes and when it is about to wait.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &PaintRequest::Run);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &PaintRequest::Run);
}

// A loop run inside the paint (a message box, say) leaves the request to
// the paint under way rather than painting inside it.
void PaintRequest::Run()
{
    if (!m_bAsked || m_bRunning)
        return;
    m_bAsked = false;
    m_bRunning = true;
    m_paint();
    m_bRunning = false;
}
