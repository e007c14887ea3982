#include "platform/framework/qt/SheetScaler.h"

#include <QPainter>

void SheetScaler::Paint(QPainter& painter, const QImage& sheet, const SheetFit& fit)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !fit.IsCrisp());
    painter.drawImage(QRect(fit.x, fit.y, fit.width, fit.height), sheet);
}

const QImage& SheetScaler::Scale(const QImage& sheet, const SheetFit& fit)
{
    if (m_scaled.width() != fit.width || m_scaled.height() != fit.height)
        m_scaled = QImage(fit.width, fit.height, QImage::Format_RGB32);
    QPainter painter(&m_scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    SheetFit atOrigin = fit;
    atOrigin.x = 0;
    atOrigin.y = 0;
    Paint(painter, sheet, atOrigin);
    return m_scaled;
}
