#include "platform/framework/qt/ViewWidget.h"

#include "platform/framework/SheetFit.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/qt/WindowTimers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

int ViewWidget::s_nPainting = 0;

ViewWidget::ViewWidget(CWnd* pWnd, QWidget* parent)
    : QWidget(parent),
      m_pWnd(pWnd),
      m_timers(new WindowTimers(pWnd, this)),
      m_buffer(palette().color(QPalette::Base))
{
    // The surface covers every pixel, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewWidget::SetTimer(UINT_PTR id, UINT nElapse)
{
    m_timers->Start(id, nElapse);
}

void ViewWidget::Invalidate()
{
    m_bInvalid = true;
    update();
}

void ViewWidget::Update()
{
    if (m_bInvalid)
        repaint();
}

void ViewWidget::Show(int nCmdShow)
{
    setVisible(nCmdShow != SW_HIDE);
}

void ViewWidget::Move(int x, int y, int cx, int cy, bool bRepaint)
{
    setGeometry(x, y, cx, cy);
    if (bRepaint)
        Invalidate();
}

void ViewWidget::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

ClientSize ViewWidget::GetClientSize() const
{
    return {width(), height()};
}

CBitmap& ViewWidget::ClientSurface()
{
    return m_buffer.Surface(size());
}

void ViewWidget::Destroy()
{
    m_pWnd = nullptr;
    m_timers->Detach();
    hide();
    deleteLater();
}

// Qt asks for the parts of the window it lacks; only those are copied to
// its backing store, in the surface's own format, so the copy converts nothing.
void ViewWidget::paintEvent(QPaintEvent* event)
{
    m_bInvalid = false;
    ClientSurface();
    if (m_pWnd != nullptr) {
        ++s_nPainting;
        m_stats.Begin();
        m_pWnd->SendMessage(WM_PAINT);
        m_stats.End();
        --s_nPainting;
    }
    QPainter painter(this);
    // A scaled desktop shows the surface at the device-pixel ratio: whole
    // ratios as crisp blocks, others smoothly rather than as an uneven mix
    // of one- and two-pixel lines.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !SheetFit::IsWholeFactor(devicePixelRatioF()));
    painter.drawImage(event->rect(), m_buffer.Image(), event->rect());
}

void ViewWidget::resizeEvent(QResizeEvent*)
{
    ClientSurface();
    if (m_pWnd != nullptr)
        m_pWnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM_POINT(width(), height()));
}

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendMouse(WM_LBUTTONDOWN, event);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendMouse(WM_LBUTTONUP, event);
}

void ViewWidget::SendMouse(UINT message, QMouseEvent* event)
{
    if (m_pWnd == nullptr)
        return;
    const QPoint point = event->position().toPoint();
    m_pWnd->SendMessage(message, MK_LBUTTON, MAKELPARAM_POINT(point.x(), point.y()));
}
