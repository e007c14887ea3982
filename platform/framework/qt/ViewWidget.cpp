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
    if (m_bComposePosted)
        return;
    m_bComposePosted = true;
    QMetaObject::invokeMethod(this, &ViewWidget::ComposeLater, Qt::QueuedConnection);
}

void ViewWidget::Update()
{
    if (m_bInvalid && Compose())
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

bool ViewWidget::SameAsLastPaint(std::uint64_t nFrame)
{
    if (!m_bPainting)
        return false;
    m_bFrameKept = m_bFrameNamed && m_nFrame == nFrame && m_nFrameRenewal == m_buffer.Renewals();
    m_bFrameNamed = true;
    m_bNamedNow = true;
    m_nFrame = nFrame;
    m_nFrameRenewal = m_buffer.Renewals();
    return m_bFrameKept;
}

void ViewWidget::Destroy()
{
    m_pWnd = nullptr;
    m_timers->Detach();
    hide();
    deleteLater();
}

// Several invalidations before the event loop comes round paint once, as
// WM_PAINT waits for the queue to empty.
void ViewWidget::ComposeLater()
{
    m_bComposePosted = false;
    if (m_bInvalid && Compose())
        update();
}

bool ViewWidget::Compose()
{
    m_bInvalid = false;
    ClientSurface();
    m_stats.Begin();
    m_bFrameKept = false;
    if (m_pWnd != nullptr) {
        ++s_nPainting;
        m_bPainting = true;
        m_bNamedNow = false;
        m_pWnd->SendMessage(WM_PAINT);
        // A paint that names no frame leaves the surface's frame unknown.
        m_bFrameNamed = m_bFrameNamed && m_bNamedNow;
        m_bPainting = false;
        --s_nPainting;
    }
    m_stats.End();
    return !m_bFrameKept;
}

// Qt asks for the parts of the window it lacks (first shown, uncovered,
// resized); only those are copied to its backing store, in the surface's own
// format, so the copy converts nothing.
void ViewWidget::paintEvent(QPaintEvent* event)
{
    if (m_bInvalid)
        Compose();
    QPainter painter(this);
    // A scaled desktop shows the surface at the device-pixel ratio: whole
    // ratios as crisp blocks, others smoothly rather than as an uneven mix
    // of one- and two-pixel lines.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !SheetFit::IsWholeFactor(devicePixelRatioF()));
    painter.drawImage(event->rect(), m_buffer.Image(), event->rect());
}

// A new size starts from the background and is painted anew, as a resized
// window is invalidated whole.
void ViewWidget::resizeEvent(QResizeEvent*)
{
    ClientSurface();
    m_bInvalid = true;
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
