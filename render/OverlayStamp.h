#pragma once

#include "platform/gdi/MaskPixels.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CBitmap;
class CDC;

namespace render {

// What a masked picture does to the canvas beneath it. A mask transfer
// (AND) then a picture transfer (OR) set each bit of a pixel to
// (canvas & keep) | set, with `keep` and `set` fixed by the pictures; most
// pixels of a title or banner keep the canvas as it is. Recorded once, the
// overlay touches only the pixels it changes, in one pass. The pictures
// give few distinct (keep, set) pairs: each changed pixel holds a one-byte
// tone naming its pair, an eighth of the memory its two masks would take.
class OverlayStamp {
public:
    // Runs `draw` on two probe bitmaps of width x height, one all zeros and
    // one all ones, and keeps the pixels it changes. `draw` must apply
    // bitwise transfers only, the same on every call. Empty when the
    // pictures give more pairs than a tone can name.
    static std::optional<OverlayStamp> Record(int width, int height, const std::function<void(CDC&)>& draw);

    // Lays the overlay over bitmap; false, with nothing drawn, when bitmap
    // is not of the size recorded.
    bool Draw(CBitmap& bitmap) const;

    // How many pixels the overlay changes.
    size_t Size() const { return m_tones.size(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<MaskRun> m_runs;
    std::vector<std::uint8_t> m_tones;
    // Each tone's pair.
    std::vector<std::uint32_t> m_keep;
    std::vector<std::uint32_t> m_set;
};

}
