#include "platform/framework/qt/FrameWindow.h"

#include "platform/framework/FrameWnd.h"
#include "platform/framework/qt/IcoIcon.h"
#include "platform/framework/qt/KeyMapping.h"
#include "platform/framework/qt/MenuStyle.h"
#include "platform/framework/qt/WindowTimers.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr char kCommandProperty[] = "command";

// How often a window is placed again when the window manager put it
// elsewhere, and how long its events must rest before it is checked.
constexpr int kPlacements = 8;
constexpr int kPlacementSettleMs = 100;

}

FrameWindow::FrameWindow(CFrameWnd* pFrame, const FrameWindowDesc& desc)
    : m_pFrame(pFrame),
      m_timers(new WindowTimers(pFrame, this)),
      m_buffer(palette().color(QPalette::Window)),
      m_menuStyle(new MenuStyle),
      m_placementCheck(new QTimer(this))
{
    m_menuStyle->setParent(this);
    m_placementCheck->setSingleShot(true);
    m_placementCheck->setInterval(kPlacementSettleMs);
    connect(m_placementCheck, &QTimer::timeout, this, &FrameWindow::CheckPlacement);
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
    m_outer = QRect(x, y, std::max(cx, 0), std::max(cy, 0));
    m_nPlacementsLeft = kPlacements;
    PlaceOuterFrame();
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

void FrameWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (m_outer.has_value())
        m_placementCheck->start();
}

void FrameWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_outer.has_value())
        m_placementCheck->start();
    if (m_pFrame != nullptr) {
        const QSize size = ClientAreaSize();
        m_pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM_POINT(size.width(), size.height()));
    }
}

void FrameWindow::CreateMenus(std::span<const res::MenuPopup> menu)
{
    for (const res::MenuPopup& popup : menu) {
        QMenu* qmenu = menuBar()->addMenu(Utf8(popup.text));
        // Every separator of the resource is drawn, the File menu's leading one too.
        qmenu->setSeparatorsCollapsible(false);
        qmenu->setStyle(m_menuStyle);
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

QMargins FrameWindow::FrameMargins() const
{
    const QWindow* window = windowHandle();
    return window != nullptr ? window->frameMargins() : QMargins();
}

void FrameWindow::PlaceOuterFrame()
{
    --m_nPlacementsLeft;
    m_placedMargins = FrameMargins();
    m_bSeenInPlace = false;
    // Qt sizes the inside of a window; the window manager's frame, once
    // known, is the difference to the outer size.
    const QSize client = m_outer->size().shrunkBy(m_placedMargins);
    resize(std::max(client.width(), 0), std::max(client.height(), 0));
    // The frame's place, asked for even when Qt believes the window is there
    // already: a manager places a new window where it likes until told.
    if (QWindow* window = windowHandle())
        window->setFramePosition(m_outer->topLeft());
    else
        move(m_outer->topLeft());
}

void FrameWindow::CheckPlacement()
{
    if (!m_outer.has_value() || !isVisible())
        return;
    const QMargins margins = FrameMargins();
    if (frameGeometry() == *m_outer) {
        // Unframed and in place: no manager, or one that has not framed
        // the window yet; a frame that comes later is still followed.
        m_bSeenInPlace = true;
        if (margins != QMargins())
            m_outer.reset();
        return;
    }
    // Moved or resized after it stood in place, with the same frame: the
    // user's or the manager's choice, which the window keeps.
    if ((m_bSeenInPlace && margins == m_placedMargins) || m_nPlacementsLeft <= 0) {
        m_outer.reset();
        return;
    }
    PlaceOuterFrame();
}
