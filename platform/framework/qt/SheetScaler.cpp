/*
 * Scales a sheet to the size a SheetFit gives. Paint draws straight into a painter's device, while
 * Scale fills m_scaled, through Replicate for a crisp fit of an RGB32 sheet and through Paint
 * otherwise. The next Scale overwrites the image returned.
 */
#include "platform/framework/qt/SheetScaler.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

void SheetScaler::Paint(QPainter& painter, const QImage& sheet, const SheetFit& fit)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !fit.IsCrisp());
    painter.drawImage(QRect(fit.x, fit.y, fit.width, fit.height), sheet);
}

const QImage& SheetScaler::Scale(const QImage& sheet, const SheetFit& fit)
{
    // A failed allocation leaves a null image, 0 by 0, so the next call tries again.
    if (m_scaled.width() != fit.width || m_scaled.height() != fit.height)
        m_scaled = QImage(fit.width, fit.height, QImage::Format_RGB32);
    if (m_scaled.isNull())
        return m_scaled;
    if (fit.IsCrisp() && sheet.format() == QImage::Format_RGB32) {
        Replicate(sheet, fit.wholeFactor);
        return m_scaled;
    }
    QPainter painter(&m_scaled);
    // Replaces the last frame's pixels; a sheet with alpha would otherwise blend with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    SheetFit atOrigin = fit;
    atOrigin.x = 0;
    atOrigin.y = 0;
    Paint(painter, sheet, atOrigin);
    return m_scaled;
}

void SheetScaler::Replicate(const QImage& sheet, int factor)
{
    // Whole blocks need no arithmetic per pixel: each source row is widened
    // once and its copies are plain row copies, about twice as fast as the
    // painter's general nearest-pixel scale.
    const std::size_t rowBytes = std::size_t(m_scaled.width()) * 4;
    // With factor 3, source row 2 fills rows 6 to 8, and its pixel 4 fills columns 12 to 14.
    for (int y = 0; y < sheet.height(); ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(sheet.constScanLine(y));
        auto* first = reinterpret_cast<std::uint32_t*>(m_scaled.scanLine(y * factor));
        for (int x = 0; x < sheet.width(); ++x)
            std::fill_n(first + x * factor, factor, source[x]);
        for (int copy = 1; copy < factor; ++copy)
            std::memcpy(m_scaled.scanLine(y * factor + copy), first, rowBytes);
    }
}
