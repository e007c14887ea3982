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
constexpr size_t MaxTone = 255;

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
    // The tone of a pair is where it first came; the search stays short, as
    // a pair of pictures gives few.
    const auto toneOf = [&stamp](std::uint32_t keep, std::uint32_t set) -> std::optional<std::uint8_t> {
        for (size_t t = 0; t < stamp.m_keep.size(); ++t) {
            if (stamp.m_keep[t] == keep && stamp.m_set[t] == set)
                return std::uint8_t(t);
        }
        if (stamp.m_keep.size() > MaxTone)
            return std::nullopt;
        stamp.m_keep.push_back(keep);
        stamp.m_set.push_back(set);
        return std::uint8_t(stamp.m_keep.size() - 1);
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* set = zeros.Bits() + size_t(y) * size_t(width);
        const std::uint32_t* keep = ones.Bits() + size_t(y) * size_t(width);
        for (int x = 0; x < width;) {
            if (Unchanged(set[x], keep[x])) {
                ++x;
                continue;
            }
            const size_t first = stamp.m_tones.size();
            const int left = x;
            for (; x < width && !Unchanged(set[x], keep[x]); ++x) {
                const auto tone = toneOf(keep[x], set[x]);
                if (!tone)
                    return std::nullopt;
                stamp.m_tones.push_back(*tone);
            }
            stamp.m_runs.push_back({size_t(y) * size_t(width) + size_t(left), size_t(x - left), first});
        }
    }
    return stamp;
}

bool OverlayStamp::Draw(CBitmap& bitmap) const
{
    if (bitmap.Width() != m_width || bitmap.Height() != m_height)
        return false;
    MaskPixelRuns(bitmap.Bits(), m_runs, m_tones.data(), m_keep.data(), m_set.data(), m_keep.size());
    return true;
}

}
