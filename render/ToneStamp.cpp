#include "render/ToneStamp.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstdint>

namespace render {

// Tones are laid down as the indices ExpandPixels reads.
static_assert(static_cast<int>(Tone::Black) == 0 && static_cast<int>(Tone::Face) == 1 &&
              static_cast<int>(Tone::Shade) == 2);

std::optional<ToneStamp> ToneStamp::Record(int width, int height, const std::function<void(CDC&)>& draw)
{
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(nullptr, width, height))
        return std::nullopt;
    std::fill_n(bitmap.Bits(), size_t(width) * size_t(height), Untouched);
    ToneStamp stamp;
    if (!stamp.RecordOver(bitmap, 0, 0, width, height, draw))
        return std::nullopt;
    return stamp;
}

bool ToneStampView::Draw(CBitmap& bitmap, int x, int y, COLORREF face, COLORREF shade) const
{
    // Comes before the bounds check, because the all-zero box of an empty stamp would fail it for
    // a negative offset.
    if (runs.empty())
        return true;
    const long long atLeft = (long long)left + x;
    const long long atTop = (long long)top + y;
    // Right and bottom are exclusive, so equality still fits: right 10 moved by 90 fits a width of
    // 100. The sums are in long long, so a large offset cannot overflow int.
    if (atTop < 0 || atLeft < 0 || bottom + (long long)y > bitmap.Height() || right + (long long)x > bitmap.Width())
        return false;
    const std::uint32_t facePixel = PixelOf(face);
    const std::uint32_t shadePixel = PixelOf(shade);
    const size_t width = size_t(bitmap.Width());
    ExpandPixelRuns(bitmap.Bits() + size_t(atTop) * width + size_t(atLeft), width, runs.data(), runs.size(),
                    reinterpret_cast<const std::uint8_t*>(tones.data()), facePixel, shadePixel);
    return true;
}

bool ToneStamp::RecordOver(CBitmap& scratch, int left, int top, int right, int bottom,
                           const std::function<void(CDC&)>& draw)
{
    m_runs.clear();
    m_tones.clear();
    m_left = m_top = m_right = m_bottom = 0;
    right = std::min(right, scratch.Width());
    bottom = std::min(bottom, scratch.Height());
    // Runs keep their places in 16 bits; checked before drawing, so that
    // the scratch stays Untouched.
    if (right > INT16_MAX || bottom > INT16_MAX)
        return false;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    dc.SelectObject(&scratch);
    draw(dc);
    return Take(scratch, std::max(left, 0), std::max(top, 0), right, bottom);
}

// The stand-ins and black are 0x000000, 0x010000 and 0x020000: a pixel's
// tone is its red, read without a branch. The tones are written into room
// for the whole box, made once, and cut to what was taken at the end.
bool ToneStamp::Take(CBitmap& bitmap, int left, int top, int right, int bottom)
{
    // An empty box is a success that leaves a stamp without runs.
    if (left >= right || top >= bottom)
        return true;
    bool toned = true;
    const size_t width = size_t(bitmap.Width());
    size_t taken = m_tones.size();
    m_tones.resize(taken + size_t(right - left) * size_t(bottom - top));
    Tone* const tones = m_tones.data();
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = bitmap.Bits() + size_t(y) * width;
        int x = left;
        for (;;) {
            while (x < right && row[x] == Untouched)
                ++x;
            if (x >= right)
                break;
            const int start = x;
            for (; x < right && row[x] != Untouched; ++x) {
                const std::uint32_t pixel = row[x];
                // 0x010000 shifts down to 1, Face; 0x010001 fails on its low 16 bits. An unknown
                // pixel is stored as Black and the scan goes on, so the whole box is still put
                // back to Untouched.
                const bool known = pixel <= 0x020000 && (pixel & 0xFFFF) == 0;
                toned = toned && known;
                tones[taken++] = known ? static_cast<Tone>(pixel >> 16) : Tone::Black;
            }
            std::fill(row + start, row + x, Untouched);
            // The extent starts at zero, so the first run has to seed it, or the minimum would
            // stay 0.
            if (m_runs.empty()) {
                m_left = start;
                m_top = y;
            }
            m_left = std::min(m_left, start);
            m_right = std::max(m_right, x);
            m_bottom = y + 1;
            m_runs.push_back({std::int16_t(y), std::int16_t(start), std::int16_t(x)});
        }
    }
    m_tones.resize(taken);
    // The corner is final only after the last row. Runs {12, 30, 34} and {13, 28, 31} have the
    // corner (28, 12) and become {0, 2, 6} and {1, 0, 3}.
    for (StampRun& run : m_runs)
        run = {std::int16_t(run.y - m_top), std::int16_t(run.left - m_left), std::int16_t(run.right - m_left)};
    return toned;
}

}
