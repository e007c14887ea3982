#include "render/OverlayStamp.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <algorithm>

namespace render {

namespace {

constexpr std::uint32_t AllZeros = 0x00000000;
constexpr std::uint32_t AllOnes = 0xFFFFFFFF;
// A canvas pixel is 0x00RRGGBB: what the overlay does to the unused top
// byte does not matter.
constexpr std::uint32_t UnusedBits = 0xFF000000;

bool Unchanged(std::uint32_t set, std::uint32_t keep)
{
    return set == AllZeros && (keep | UnusedBits) == AllOnes;
}

bool Probe(int width, int height, std::uint32_t fill, const std::function<void(CDC&)>& draw, CBitmap& bitmap)
{
    CDC dc;
    if (!bitmap.CreateCompatibleBitmap(nullptr, width, height) || !dc.CreateCompatibleDC(nullptr))
        return false;
    std::fill_n(bitmap.Bits(), size_t(width) * size_t(height), fill);
    dc.SelectObject(&bitmap);
    draw(dc);
    return true;
}

}

// Bit by bit, a transfer of AND then OR gives 1 where the picture is 1 and
// otherwise the canvas's bit where the mask is 1. The all-zeros probe ends
// in the picture's bits (`set`), the all-ones probe in mask | picture
// (`keep`), and (canvas & keep) | set is the same function.
std::optional<OverlayStamp> OverlayStamp::Record(int width, int height, const std::function<void(CDC&)>& draw)
{
    CBitmap zeros;
    CBitmap ones;
    if (width <= 0 || height <= 0 || !Probe(width, height, AllZeros, draw, zeros) ||
        !Probe(width, height, AllOnes, draw, ones))
        return std::nullopt;
    OverlayStamp stamp;
    stamp.m_width = width;
    stamp.m_height = height;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* set = zeros.Bits() + size_t(y) * size_t(width);
        const std::uint32_t* keep = ones.Bits() + size_t(y) * size_t(width);
        for (int x = 0; x < width;) {
            if (Unchanged(set[x], keep[x])) {
                ++x;
                continue;
            }
            Run run {y, x, x, stamp.m_keep.size()};
            for (; x < width && !Unchanged(set[x], keep[x]); ++x) {
                stamp.m_keep.push_back(keep[x]);
                stamp.m_set.push_back(set[x]);
            }
            run.right = x;
            stamp.m_runs.push_back(run);
        }
    }
    return stamp;
}

bool OverlayStamp::Draw(CBitmap& bitmap) const
{
    if (bitmap.Width() != m_width || bitmap.Height() != m_height)
        return false;
    for (const Run& run : m_runs) {
        std::uint32_t* row = bitmap.Bits() + size_t(run.y) * size_t(m_width);
        const std::uint32_t* keep = m_keep.data() + run.first;
        const std::uint32_t* set = m_set.data() + run.first;
        for (int x = run.left, i = 0; x < run.right; ++x, ++i)
            row[x] = (row[x] & keep[i]) | set[i];
    }
    return true;
}

}
