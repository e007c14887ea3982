#include "platform/framework/qt/ScreenBackend.h"

#include "platform/framework/Wnd.h"
#include "platform/framework/qt/ScreenFrame.h"
#include "platform/framework/qt/ScreenTarget.h"
#include "platform/framework/qt/ScreenView.h"

#include <QApplication>
#include <QMetaObject>

ScreenBackend::ScreenBackend(std::unique_ptr<QApplication> app, std::unique_ptr<ScreenTarget> target, QSize sheet)
    : QtBackend(std::move(app)),
      m_target(std::move(target)),
      m_sheet(sheet),
      m_signals([this] { CloseFrame(); })
{
    // Later, from the event loop: the target can end while the frame is
    // still being made (its window gone as the program starts).
    m_target->OnEnded([this] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { CloseFrame(); }, Qt::QueuedConnection);
    });
}

ScreenBackend::~ScreenBackend() = default;

WindowPeer* ScreenBackend::CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc&)
{
    m_frame = new ScreenFrame(pWnd);
    return m_frame;
}

WindowPeer* ScreenBackend::CreateChildWindow(CWnd* pWnd, WindowPeer* pParent)
{
    if (pParent != m_frame.data())
        return nullptr;
    auto* view = new ScreenView(pWnd, *m_target, m_sheet);
    QPointer<ScreenView> guard(view);
    m_target->OnExposed([guard] {
        if (guard)
            guard->Invalidate();
    });
    m_target->Start();
    if (m_bCloseAsked)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { CloseFrame(); }, Qt::QueuedConnection);
    return view;
}

void ScreenBackend::CloseFrame()
{
    if (m_frame && m_frame->Wnd() != nullptr)
        m_frame->Wnd()->SendMessage(WM_CLOSE);
    else
        m_bCloseAsked = true; // a signal during start-up ends the program once it is up
}
