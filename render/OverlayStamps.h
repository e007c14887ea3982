#pragma once

#include "platform/gdi/Types.h"
#include "render/OverlayStamp.h"

#include <optional>
#include <vector>

class CDC;

namespace render {

// Lays the mask at maskAt with AND and the picture at pictureAt with OR,
// each width x height, over the canvas: the two transfers themselves.
void LayOverlay(CDC& canvas, CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width, int height);

// The overlays a view lays over its canvas each frame, each recorded the
// first time it is laid. The pictures are named by their contexts: whatever
// loads new pictures or makes a new canvas forgets them all.
class OverlayStamps {
public:
    // As LayOverlay, from the overlay's stamp.
    void Draw(CDC& canvas, CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width, int height);
    void Forget();

private:
    struct Key {
        const CDC* mask;
        CPoint maskAt;
        const CDC* picture;
        CPoint pictureAt;
        int width;
        int height;

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        Key key;
        // Empty when the overlay could not be recorded: it is then drawn.
        std::optional<OverlayStamp> stamp;
    };

    std::vector<Entry> m_entries;
};

}
