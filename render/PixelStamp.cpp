#include "render/PixelStamp.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace render {

namespace {

// Copies the short runs of a stamp in 16-byte pieces from both ends, like
// FillPixels, rather than calling memcpy for a few pixels.
void CopyPixels(std::uint32_t* to, const std::uint32_t* from, size_t count)
{
    if (count < 4) {
        for (size_t i = 0; i < count; ++i)
            to[i] = from[i];
        return;
    }
    for (size_t i = 0; i + 4 < count; i += 4)
        std::memcpy(to + i, from + i, 16);
    std::memcpy(to + count - 4, from + count - 4, 16);
}

}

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
    const long long width = bitmap.Width();
    if (bitmap.IsNull() || x + (long long)m_left < 0 || y + (long long)m_top < 0 || x + (long long)m_right > width ||
        y + (long long)m_bottom > bitmap.Height())
        return false;
    if (m_runs.empty())
        return true;
    // Where the runs' (0, 0) falls, taken before the loop: the pixels the
    // loop writes might, for all the compiler knows, be this stamp's own.
    std::uint32_t* const origin = bitmap.Bits() + (y + m_y) * width + x + m_x;
    const std::uint32_t* pixels = m_pixels.data();
    for (const StampRun& run : m_runs) {
        const size_t count = size_t(run.right - run.left);
        CopyPixels(origin + run.y * width + run.left, pixels, count);
        pixels += count;
    }
    return true;
}

}
