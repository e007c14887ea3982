/*
 * Keeps one 32-bit bitmap that Surface hands out for drawing and Image wraps for showing. Surface
 * makes a new bitmap only when the asked size differs from the present one, so PlaceIn forces a
 * renewal by clearing it.
 */
#include "platform/framework/qt/PaintBuffer.h"

#include <algorithm>
#include <utility>

PaintBuffer::PaintBuffer(QColor background)
    : m_background(background)
{
}

void PaintBuffer::PlaceIn(Memory memory)
{
    m_memory = std::move(memory);
    m_bitmap = CBitmap();
}

CBitmap& PaintBuffer::Surface(QSize size)
{
    if (size.width() != m_bitmap.Width() || size.height() != m_bitmap.Height()) {
        ++m_nRenewals;
        std::shared_ptr<BitmapMemory> memory = m_memory && !size.isEmpty() ? m_memory(size) : nullptr;
        const bool created = memory ? m_bitmap.CreateOnMemory(std::move(memory), size.width(), size.height())
                                    : m_bitmap.CreateCompatibleBitmap(nullptr, size.width(), size.height());
        if (size.isEmpty() || !created) {
            m_bitmap = CBitmap();
            return m_bitmap;
        }
        // QColor::rgb() has 0xFF in the top byte; the mask clears it, so white fills as
        // 0x00FFFFFF.
        const std::uint32_t fill = m_background.rgb() & 0x00FFFFFFu;
        std::fill_n(m_bitmap.Bits(), std::size_t(size.width()) * std::size_t(size.height()), fill);
    }
    return m_bitmap;
}

QImage PaintBuffer::Image()
{
    if (m_bitmap.IsNull())
        return {};
    const CBitmap& surface = m_bitmap;
    // The image neither copies nor owns the pixels: it must not be used after PlaceIn, or after
    // Surface with another size.
    return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                  surface.Width() * 4, QImage::Format_RGB32);
}
