#include "platform/framework/qt/FullScreenTarget.h"

#include "platform/framework/qt/SheetScaler.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

constexpr int kStillMs = 2000;

} // namespace

FullScreenTarget::FullScreenTarget()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("Tavelo"));
    m_hidePointer.setSingleShot(true);
    m_hidePointer.setInterval(kStillMs);
    connect(&m_hidePointer, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
}

void FullScreenTarget::Start()
{
    // Without a window manager nothing acts on the full-screen state: the
    // window takes the screen's geometry itself.
    setGeometry(screen()->geometry());
    showFullScreen();
    raise();
    activateWindow();
    m_hidePointer.start();
}

void FullScreenTarget::Present(const QImage& sheet)
{
    m_sheet = sheet;
    update();
}

void FullScreenTarget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_sheet.isNull())
        return;
    // The rule counts device pixels, which a scaled desktop has more of.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const SheetFit fit = SheetFit::Compute(m_sheet.width(), m_sheet.height(), int(std::lround(width() * ratio)),
                                           int(std::lround(height() * ratio)));
    if (!fit.IsEmpty())
        SheetScaler::Paint(painter, m_sheet, fit);
}

void FullScreenTarget::resizeEvent(QResizeEvent*)
{
    NotifyExposed();
}

void FullScreenTarget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        NotifyEnded();
}

void FullScreenTarget::mouseMoveEvent(QMouseEvent*)
{
    unsetCursor();
    m_hidePointer.start();
}

void FullScreenTarget::closeEvent(QCloseEvent* event)
{
    // The framework ends the program; the window goes with it.
    event->ignore();
    NotifyEnded();
}
