#include "platform/framework/qt/ViewWidget.h"

#include "platform/framework/SheetFit.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/qt/OpaqueImage.h"
#include "platform/framework/qt/WindowTimers.h"
#include "platform/framework/qt/X11SurfacePresenter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

int ViewWidget::s_nPainting = 0;

ViewWidget::ViewWidget(CWnd* pWnd, QWidget* parent)
    : QWidget(parent),
      m_pWnd(pWnd),
      m_timers(new WindowTimers(pWnd, this)),
      m_buffer(palette().color(QPalette::Base)),
      m_composeLater([this] { ComposeLater(); })
{
    // The surface covers every pixel, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Shown one to one only: a scaled desktop keeps Qt's scaling.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && devicePixelRatioF() == 1.0)
        m_x11 = X11SurfacePresenter::Connect();
    if (m_x11) {
        // A window of its own that Qt never paints; this must be known
        // before the window exists. The menu bar beside it stays Qt's.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        m_buffer.PlaceIn([this](QSize size) { return m_x11->Memory(size); });
    }
}

// The shared memory goes only once the server is done with it.
ViewWidget::~ViewWidget() = default;

void ViewWidget::SetTimer(UINT_PTR id, UINT nElapse)
{
    m_timers->Start(id, nElapse);
}

void ViewWidget::Invalidate()
{
    m_bInvalid = true;
    m_composeLater.Ask();
}

void ViewWidget::Update()
{
    if (m_bInvalid && Compose())
        ShowFrame(true);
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
    // Whoever asks for the surface may draw on it: the server must have
    // read the last frame from it first.
    if (m_x11)
        m_x11->WaitForLastFrame();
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

QPaintEngine* ViewWidget::paintEngine() const
{
    // Painting on screen with no engine: Qt draws nothing into the X
    // window. Qt's own painting goes through the backing store and asks
    // for none.
    return nullptr;
}

void ViewWidget::ComposeLater()
{
    if (m_bInvalid && Compose())
        ShowFrame(false);
}

bool ViewWidget::Compose()
{
    m_bInvalid = false;
    ClientSurface();
    m_stats.Begin();
    m_bFrameKept = false;
    bool bHoldsFrame = true;
    if (m_pWnd != nullptr) {
        ++s_nPainting;
        m_bPainting = true;
        m_bNamedNow = false;
        if (m_x11)
            m_x11->BeginPaint();
        m_pWnd->SendMessage(WM_PAINT);
        bHoldsFrame = !m_x11 || m_x11->EndPaint();
        // A paint that names no frame leaves the surface's frame unknown.
        m_bFrameNamed = m_bFrameNamed && m_bNamedNow && bHoldsFrame;
        m_bPainting = false;
        --s_nPainting;
    }
    m_stats.End();
    // A surface left with no frame (its paint gave up half-way through the
    // bitmap the surface showed) is not shown: the window keeps the last
    // frame until it is painted again.
    if (!bHoldsFrame)
        m_bInvalid = true;
    return !m_bFrameKept && bHoldsFrame;
}

void ViewWidget::ShowFrame(bool bAtOnce)
{
    if (PresentsItself())
        PresentSurface();
    else if (bAtOnce)
        repaint();
    else
        update();
}

bool ViewWidget::PresentsItself()
{
    if (!m_x11 || !testAttribute(Qt::WA_PaintOnScreen))
        return false;
    // Qt may make the window anew (a new parent, say): each one is checked.
    const auto window = std::uint32_t(internalWinId());
    if (window != 0 && window != m_nX11Window) {
        if (!m_x11->SetWindow(window)) {
            LeavePresentingToQt();
            return false;
        }
        m_nX11Window = window;
    }
    return true;
}

// Before its window exists there is nothing to show; its first exposure
// presents the surface then.
void ViewWidget::PresentSurface()
{
    if (m_nX11Window == 0 || internalWinId() != m_nX11Window)
        return;
    const CBitmap& surface = ClientSurface();
    m_presentStats.Begin();
    m_x11->Present(surface);
    m_presentStats.End();
}

// The surface moves to memory of its own and is painted anew, and Qt paints
// the window from its backing store from now on.
void ViewWidget::LeavePresentingToQt()
{
    m_buffer.PlaceIn(nullptr);
    m_x11.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    m_bInvalid = true;
    update();
}

// Qt asks for the parts of the window it lacks (first shown, uncovered,
// resized). The X window takes the surface whole; Qt's backing store takes
// only those parts, made opaque on the way.
void ViewWidget::paintEvent(QPaintEvent* event)
{
    if (m_bInvalid)
        Compose();
    if (testAttribute(Qt::WA_PaintOnScreen)) {
        // Qt paints again from its backing store when the X window fails,
        // or when the window moved to a scaled screen (which repaints it).
        if (devicePixelRatioF() != 1.0)
            LeavePresentingToQt();
        else if (PresentsItself())
            PresentSurface();
        return;
    }
    QPainter painter(this);
    // A scaled desktop shows the surface at the device-pixel ratio: whole
    // ratios as crisp blocks, others smoothly rather than as an uneven mix
    // of one- and two-pixel lines.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !SheetFit::IsWholeFactor(devicePixelRatioF()));
    m_presentStats.Begin();
    if (OpaqueImage::Copy(m_buffer.Image(), event->rect(), m_shown))
        painter.drawImage(event->rect(), m_shown, event->rect());
    m_presentStats.End();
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
