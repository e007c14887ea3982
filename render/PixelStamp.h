#pragma once

#include "platform/gdi/Types.h"
#include "render/ToneStamp.h"

#include <cstdint>
#include <span>
#include <vector>

class CBitmap;

namespace render {

// A tone stamp in real colours, ready to be laid down row by row. It keeps
// using the tone stamp's runs, which must outlive it.
class PixelStamp {
public:
    PixelStamp(const ToneStamp& tones, COLORREF face, COLORREF shade);

    COLORREF Face() const { return m_face; }
    COLORREF Shade() const { return m_shade; }
    // Takes other colours, in the storage it has.
    void Recolor(COLORREF face, COLORREF shade);

    // Lays the pixels down with the stamp's origin at (x, y). False, with
    // nothing drawn, when some pixel would fall outside the bitmap.
    bool Draw(CBitmap& bitmap, int x, int y) const;

private:
    std::span<const Tone> m_tones;
    std::span<const StampRun> m_runs;
    std::vector<std::uint32_t> m_pixels;
    COLORREF m_face = 0;
    COLORREF m_shade = 0;
    // Where the runs' (0, 0) lies, from the stamp's origin.
    int m_x = 0;
    int m_y = 0;
    // The extent of the runs: x from m_left up to m_right, y from m_top up to m_bottom.
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

}
