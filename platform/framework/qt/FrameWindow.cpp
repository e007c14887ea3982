#include "platform/framework/qt/FrameWindow.h"

#include "platform/framework/FrameWnd.h"
#include "platform/framework/qt/IcoIcon.h"
#include "platform/framework/qt/KeyMapping.h"
#include "platform/framework/qt/WindowTimers.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr char kCommandProperty[] = "command";

}

FrameWindow::FrameWindow(CFrameWnd* pFrame, const FrameWindowDesc& desc)
    : m_pFrame(pFrame),
      m_timers(new WindowTimers(pFrame, this)),
      m_buffer(palette().color(QPalette::Window))
{
    setWindowTitle(QString::fromStdString(desc.caption));
    setWindowIcon(IconFromIco(desc.icon));
    CreateMenus(desc.menu);
    CreateAccelerators(desc.accelerators);
    if (desc.cx != CW_USEDEFAULT && desc.cy != CW_USEDEFAULT)
        resize(desc.cx, desc.cy);
    if (desc.x != CW_USEDEFAULT && desc.y != CW_USEDEFAULT)
        move(desc.x, desc.y);
}

void FrameWindow::SetTimer(UINT_PTR id, UINT nElapse)
{
    m_timers->Start(id, nElapse);
}

void FrameWindow::Invalidate()
{
    update();
}

void FrameWindow::Update()
{
    // The frame draws nothing of its own; its view paints itself.
}

void FrameWindow::Show(int nCmdShow)
{
    if (nCmdShow == SW_HIDE) {
        hide();
        return;
    }
    show();
    raise();
    activateWindow();
}

void FrameWindow::Move(int x, int y, int cx, int cy, bool bRepaint)
{
    // Qt sizes the inside of a window; the window manager's frame, once
    // known, is the difference to the outer size.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const int frameWidth = outer.width() - inner.width();
    const int frameHeight = outer.height() - inner.height();
    resize(std::max(cx - frameWidth, 0), std::max(cy - frameHeight, 0));
    move(x, y);
    if (bRepaint)
        Invalidate();
}

void FrameWindow::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

ClientSize FrameWindow::GetClientSize() const
{
    const QSize size = ClientAreaSize();
    return {size.width(), size.height()};
}

CBitmap& FrameWindow::ClientSurface()
{
    return m_buffer.Surface(ClientAreaSize());
}

void FrameWindow::Destroy()
{
    m_pFrame = nullptr;
    m_timers->Detach();
    hide();
    deleteLater();
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The framework decides: it destroys the window, or keeps it.
    event->ignore();
    if (m_pFrame != nullptr)
        m_pFrame->SendMessage(WM_CLOSE);
}

void FrameWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_pFrame != nullptr) {
        const QSize size = ClientAreaSize();
        m_pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM_POINT(size.width(), size.height()));
    }
}

void FrameWindow::CreateMenus(std::span<const res::MenuPopup> menu)
{
    for (const res::MenuPopup& popup : menu) {
        QMenu* qmenu = menuBar()->addMenu(Utf8(popup.text));
        for (const res::MenuItem& item : popup.items) {
            if (item.text.empty()) {
                qmenu->addSeparator();
                continue;
            }
            // Text after a tab is the item's shortcut text; Qt shows it the same way.
            QAction* action = qmenu->addAction(Utf8(item.text));
            action->setProperty(kCommandProperty, item.command);
            const UINT nID = item.command;
            connect(action, &QAction::triggered, this, [this, nID] { SendCommand(nID); });
        }
        connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { UpdateMenu(qmenu); });
    }
}

void FrameWindow::CreateAccelerators(std::span<const res::Accelerator> accelerators)
{
    for (const res::Accelerator& accelerator : accelerators) {
        const QKeySequence keys = AcceleratorKeySequence(accelerator);
        if (keys.isEmpty())
            continue;
        auto* shortcut = new QShortcut(keys, this);
        const UINT nID = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, nID] { SendCommand(nID); });
    }
}

void FrameWindow::UpdateMenu(QMenu* menu)
{
    if (m_pFrame == nullptr)
        return;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const CFrameWnd::CommandState state = m_pFrame->QueryCommandState(action->property(kCommandProperty).toUInt());
        action->setEnabled(state.enabled != FALSE);
        // Only a checked item shows the check indicator, as on the desktop
        // this menu was designed for.
        action->setCheckable(state.check != 0);
        action->setChecked(state.check != 0);
    }
}

void FrameWindow::SendCommand(UINT nID)
{
    if (m_pFrame != nullptr)
        m_pFrame->SendMessage(WM_COMMAND, nID);
}

QSize FrameWindow::ClientAreaSize() const
{
    // The menu bar lies inside a Qt window but outside the client area.
    const QWidget* bar = menuWidget();
    int barHeight = 0;
    if (bar != nullptr && bar->isVisibleTo(this))
        barHeight = isVisible() ? bar->height() : bar->sizeHint().height();
    return {width(), std::max(height() - barHeight, 0)};
}
