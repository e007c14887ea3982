#pragma once

#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CBitmap;
class CDC;

namespace render {

// The colours a tile's drawing uses.
enum class Tone : std::uint8_t { Black, Face, Shade };

// A run of pixels on one row that a drawing sets; the runs' tones follow
// one another in the order of the runs.
using StampRun = IndexRun;

// A stamp's runs and tones wherever they are kept, and the box the runs lie
// in where they were recorded: x from left up to right, y from top up to
// bottom, the runs taken from (left, top).
struct ToneStampView {
    std::span<const StampRun> runs;
    std::span<const Tone> tones;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Lays the stamp down in the two colours, moved x across and y down
    // from where it was recorded; false, with nothing drawn, when some run
    // lies outside the bitmap.
    bool Draw(CBitmap& bitmap, int x, int y, COLORREF face, COLORREF shade) const;
};

// Which pixels a drawing sets and the tone each ends with, the drawing order
// folded in. A drawing that only sets opaque pixels in three colours gives
// the same pixels whatever lies beneath, so laying these down in the real
// colours equals drawing it again.
class ToneStamp {
public:
    // Stand-in colours the drawing is recorded with.
    static constexpr COLORREF FaceStandIn = RGB(1, 0, 0);
    static constexpr COLORREF ShadeStandIn = RGB(2, 0, 0);

    // Runs `draw` on a fresh bitmap of width x height and keeps what it set.
    // `draw` fills with the two stand-ins and black only; nullopt when some
    // pixel ends in another colour.
    static std::optional<ToneStamp> Record(int width, int height, const std::function<void(CDC&)>& draw);

    // Records, in place of what this stamp held and in its storage, what
    // `draw` sets on `scratch`, whose pixels must all be Untouched and are
    // again afterwards. `draw` sets nothing outside the box from (left, top)
    // up to but not including (right, bottom). False when some pixel ends in
    // another colour than the stand-ins or black, or when the box, cut to
    // the scratch, reaches past 16 bits.
    bool RecordOver(CBitmap& scratch, int left, int top, int right, int bottom, const std::function<void(CDC&)>& draw);

    // The colour of what no drawing sets.
    static constexpr std::uint32_t Untouched = 0xFFFFFF;

    // Lays the stamp down in the two colours where it was recorded; false,
    // with nothing drawn, when some run lies outside the bitmap.
    bool Draw(CBitmap& bitmap, COLORREF face, COLORREF shade) const { return Draw(bitmap, 0, 0, face, shade); }
    // The same, moved x across and y down from where it was recorded.
    bool Draw(CBitmap& bitmap, int x, int y, COLORREF face, COLORREF shade) const
    {
        return View().Draw(bitmap, x, y, face, shade);
    }

    ToneStampView View() const { return {m_runs, m_tones, m_left, m_top, m_right, m_bottom}; }

    // The runs lie from (Left(), Top()) of the drawing they were recorded
    // from, so that a stamp moved anywhere on a bitmap is laid from a
    // pointer into it.
    std::span<const StampRun> Runs() const { return m_runs; }
    std::span<const Tone> Tones() const { return m_tones; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }

private:
    // Adds the runs of the box's rows, setting them back to Untouched.
    bool Take(CBitmap& bitmap, int left, int top, int right, int bottom);

    std::vector<StampRun> m_runs;
    std::vector<Tone> m_tones;
    // The extent of the runs where they were recorded: x from m_left up to
    // m_right, y from m_top up to m_bottom.
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

}
