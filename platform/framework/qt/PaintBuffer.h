#pragma once

#include "platform/gdi/Bitmap.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

// The pixels of a client area, which the framework draws into and the
// widget shows. Whenever its size changes it starts again filled with the
// background colour, as an erased window does.
class PaintBuffer {
public:
    // Gives memory for a surface of a size, or null for none.
    using Memory = std::function<std::shared_ptr<BitmapMemory>(QSize)>;

    explicit PaintBuffer(QColor background);

    // From now on the surface's pixels live in memory, when it has some for
    // the size, else in the buffer's own; the next surface starts again.
    void PlaceIn(Memory memory);

    CBitmap& Surface(QSize size);
    // How many times the surface started again.
    int Renewals() const { return m_nRenewals; }
    // The surface as an image sharing its pixels.
    QImage Image();

private:
    QColor m_background;
    Memory m_memory;
    CBitmap m_bitmap;
    int m_nRenewals = 0;
};
