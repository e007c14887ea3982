#include "platform/framework/qt/FullScreenTarget.h"

#include "platform/framework/qt/OpaqueImage.h"
#include "platform/framework/qt/X11WindowTarget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kStillMs = 2000;

} // namespace

FullScreenTarget::FullScreenTarget(QSize sheet)
    : m_sheetSize(sheet)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // On X11 the window's pixels are ours alone: Qt must not flush its
    // backing store over them. This must be known before the window exists.
    setAttribute(Qt::WA_PaintOnScreen, QGuiApplication::platformName() == QLatin1String("xcb"));
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("Tavelo"));
    m_hidePointer.setSingleShot(true);
    m_hidePointer.setInterval(kStillMs);
    connect(&m_hidePointer, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
}

// The X connection closes before the window it draws into goes.
FullScreenTarget::~FullScreenTarget() = default;

void FullScreenTarget::Start()
{
    // Without a window manager nothing acts on the full-screen state: the
    // window takes the screen's geometry itself.
    setGeometry(screen()->geometry());
    if (testAttribute(Qt::WA_PaintOnScreen))
        OpenX11Window();
    showFullScreen();
    raise();
    activateWindow();
    m_hidePointer.start();
    if (m_x11)
        m_x11->Start();
}

void FullScreenTarget::OpenX11Window()
{
    std::string error;
    m_x11 = X11WindowTarget::Open(std::uint32_t(winId()), m_sheetSize, error);
    if (!m_x11) {
        // Qt paints the picture instead, as on other platforms.
        std::fprintf(stderr, "tavelo: %s; Qt draws the picture\n", error.c_str());
        setAttribute(Qt::WA_PaintOnScreen, false);
        return;
    }
    m_x11->OnExposed([this] { NotifyExposed(); });
    m_x11->OnEnded([this] { NotifyEnded(); });
}

void FullScreenTarget::Present(const QImage& sheet)
{
    if (m_x11) {
        m_x11->Present(sheet);
        return;
    }
    if (!OpaqueImage::Copy(sheet, sheet.rect(), m_sheet))
        m_sheet = QImage();
    // Only the picture changed: Qt repaints and sends only that rectangle.
    const SheetFit fit = Fit();
    const qreal ratio = devicePixelRatioF();
    update(QRectF(fit.x / ratio, fit.y / ratio, fit.width / ratio, fit.height / ratio).toAlignedRect());
}

QPaintEngine* FullScreenTarget::paintEngine() const
{
    // Painting on screen with no engine: Qt draws nothing into the window.
    // Qt's own painting goes through the backing store and asks for none.
    return nullptr;
}

SheetFit FullScreenTarget::Fit() const
{
    // The rule counts device pixels, which a scaled desktop has more of.
    const qreal ratio = devicePixelRatioF();
    if (m_sheet.isNull())
        return {};
    return SheetFit::Compute(m_sheet.width(), m_sheet.height(), int(std::lround(width() * ratio)),
                             int(std::lround(height() * ratio)));
}

void FullScreenTarget::paintEvent(QPaintEvent*)
{
    if (m_x11)
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect target(0, 0, int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    const SheetFit fit = Fit();
    const QRect picture(fit.x, fit.y, fit.width, fit.height);
    // Black only around the picture, which covers the rest.
    painter.setClipRegion(QRegion(target).subtracted(picture));
    painter.fillRect(target, Qt::black);
    painter.setClipping(false);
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
