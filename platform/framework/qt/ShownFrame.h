#pragma once

#include "platform/gdi/Bitmap.h"

#include <QImage>

// The pixels a window last handed to Qt. Taking a surface copies only the
// rows that differ and tells whether any did, so that a paint which leaves
// the surface as it was costs Qt nothing.
class ShownFrame {
public:
    // Makes the shown pixels those of `surface`; true when they changed.
    bool Take(const CBitmap& surface);
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
