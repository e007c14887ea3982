#pragma once

#include "platform/framework/SheetFit.h"

#include <QImage>

class QPainter;

// Scales a picture by the rule of SheetFit: at a whole factor every pixel
// becomes a crisp block, at any other an even, smooth scale.
class SheetScaler {
public:
    // Paints sheet into fit's rectangle of the painter's device, whose
    // coordinates must be device pixels.
    static void Paint(QPainter& painter, const QImage& sheet, const SheetFit& fit);
    // sheet scaled to fit's size, in an image kept from frame to frame; a
    // null image when there is no memory for one of that size.
    const QImage& Scale(const QImage& sheet, const SheetFit& fit);

private:
    // sheet, 32-bit, made factor times larger in m_scaled.
    void Replicate(const QImage& sheet, int factor);

    QImage m_scaled;
};
