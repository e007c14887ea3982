/*
 * Turns a stamp's tones into pixels of two colours ahead of time, so that drawing is only a bounds
 * check and a copy of runs.
 */
#include "render/PixelStamp.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <climits>

namespace render {

PixelStamp::PixelStamp(const ToneStamp& tones, COLORREF face, COLORREF shade)
    : m_tones(tones.Tones())
    , m_runs(tones.Runs())
    , m_pixels(tones.Tones().size())
{
    Recolor(face, shade);
    if (m_runs.empty())
        return;
    m_x = tones.Left();
    m_y = tones.Top();
    m_left = INT_MAX;
    m_right = INT_MIN;
    // Relies on the runs being in order of y: the first and last give the vertical extent, while
    // left and right take a pass over every run.
    m_top = m_y + m_runs.front().y;
    m_bottom = m_y + m_runs.back().y + 1;
    for (const StampRun& run : m_runs) {
        m_left = std::min<int>(m_left, m_x + run.left);
        m_right = std::max<int>(m_right, m_x + run.right);
    }
}

void PixelStamp::Recolor(COLORREF face, COLORREF shade)
{
    m_face = face;
    m_shade = shade;
    ExpandPixels(m_pixels.data(), reinterpret_cast<const std::uint8_t*>(m_tones.data()), m_tones.size(), PixelOf(face),
                 PixelOf(shade));
}

bool PixelStamp::Draw(CBitmap& bitmap, int x, int y) const
{
    // The sums are 64-bit because an int sum could overflow for a far-off position. With m_left -2
    // and m_right 2 on a bitmap 10 wide, x may be 2 to 8.
    const long long width = bitmap.Width();
    if (bitmap.IsNull() || x + (long long)m_left < 0 || y + (long long)m_top < 0 || x + (long long)m_right > width ||
        y + (long long)m_bottom > bitmap.Height())
        return false;
    if (m_runs.empty())
        return true;
    // Where the runs' (0, 0) falls.
    std::uint32_t* const origin = bitmap.Bits() + (y + m_y) * width + x + m_x;
    CopyPixelRuns(origin, size_t(width), m_runs.data(), m_runs.size(), m_pixels.data());
    return true;
}

}
