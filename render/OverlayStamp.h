#pragma once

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
// overlay touches only the pixels it changes, in one pass.
class OverlayStamp {
public:
    // Runs `draw` on two probe bitmaps of width x height, one all zeros and
    // one all ones, and keeps the pixels it changes. `draw` must apply
    // bitwise transfers only, the same on every call.
    static std::optional<OverlayStamp> Record(int width, int height, const std::function<void(CDC&)>& draw);

    // Lays the overlay over bitmap; false, with nothing drawn, when bitmap
    // is not of the size recorded.
    bool Draw(CBitmap& bitmap) const;

    // How many pixels the overlay changes.
    size_t Size() const { return m_keep.size(); }

private:
    // Pixels the overlay changes on one row: x from left up to but not
    // including right; `first` indexes keep and set.
    struct Run {
        int y;
        int left;
        int right;
        size_t first;
    };

    int m_width = 0;
    int m_height = 0;
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_keep;
    std::vector<std::uint32_t> m_set;
};

}
