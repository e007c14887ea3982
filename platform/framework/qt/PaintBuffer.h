#pragma once

#include "platform/gdi/Bitmap.h"

#include <QColor>
#include <QImage>
#include <QSize>

// The pixels of a client area, which the framework draws into and the
// widget shows. Whenever its size changes it starts again filled with the
// background colour, as an erased window does.
class PaintBuffer {
public:
    explicit PaintBuffer(QColor background);

    CBitmap& Surface(QSize size);
    // How many times the surface started again.
    int Renewals() const { return m_nRenewals; }
    // The surface as an image sharing its pixels.
    QImage Image();

private:
    QColor m_background;
    CBitmap m_bitmap;
    int m_nRenewals = 0;
};
