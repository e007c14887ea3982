/*
 * Lays masked pictures over a canvas from stamps, each recorded when its combination of contexts,
 * places and size first comes up.
 */
#include "render/OverlayStamps.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <algorithm>

namespace render {

void LayOverlay(CDC& canvas, CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width, int height)
{
    // The AND goes first: after the OR it would clear picture bits wherever the mask is 0.
    canvas.BitBlt(maskAt.x, maskAt.y, width, height, pMaskDC, 0, 0, SRCAND);
    canvas.BitBlt(pictureAt.x, pictureAt.y, width, height, pPictureDC, 0, 0, SRCPAINT);
}

void OverlayStamps::Draw(CDC& canvas, CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width,
                         int height)
{
    CBitmap* bitmap = canvas.GetCurrentBitmap();
    if (bitmap == nullptr || bitmap->IsNull()) {
        LayOverlay(canvas, pMaskDC, maskAt, pPictureDC, pictureAt, width, height);
        return;
    }
    const Key key {pMaskDC, maskAt, pPictureDC, pictureAt, width, height};
    auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry& e) { return e.key == key; });
    if (entry == m_entries.end()) {
        // The probes are as large as the canvas, not the picture, so the stamp holds canvas
        // positions and needs no offset later.
        m_entries.push_back({key, OverlayStamp::Record(bitmap->Width(), bitmap->Height(), [&](CDC& probe) {
                                 LayOverlay(probe, pMaskDC, maskAt, pPictureDC, pictureAt, width, height);
                             })});
        entry = std::prev(m_entries.end());
    }
    // A failed recording keeps its entry, so later calls go straight to the transfers without
    // probing again.
    if (!entry->stamp || !entry->stamp->Draw(*bitmap))
        LayOverlay(canvas, pMaskDC, maskAt, pPictureDC, pictureAt, width, height);
}

void OverlayStamps::Forget()
{
    m_entries.clear();
}

}
