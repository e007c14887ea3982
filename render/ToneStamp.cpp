#include "render/ToneStamp.h"

#include "platform/gdi/DC.h"

#include <algorithm>

namespace render {

namespace {

// No drawing of a tile sets white: what stays white was not drawn.
constexpr std::uint32_t Untouched = 0xFFFFFF;

std::optional<Tone> ToneOf(std::uint32_t pixel)
{
    switch (pixel) {
    case 0x000000: return Tone::Black;
    case 0x010000: return Tone::Face;
    case 0x020000: return Tone::Shade;
    default: return std::nullopt;
    }
}

}

std::optional<ToneStamp> ToneStamp::Record(int width, int height, const std::function<void(CDC&)>& draw)
{
    CBitmap bitmap;
    CDC dc;
    if (!bitmap.CreateCompatibleBitmap(nullptr, width, height) || !dc.CreateCompatibleDC(nullptr))
        return std::nullopt;
    std::fill_n(bitmap.Bits(), size_t(width) * size_t(height), Untouched);
    dc.SelectObject(&bitmap);
    draw(dc);

    ToneStamp stamp;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = bitmap.Bits() + size_t(y) * size_t(width);
        for (int x = 0; x < width;) {
            if (row[x] == Untouched) {
                ++x;
                continue;
            }
            StampRun run {y, x, x, int(stamp.m_tones.size())};
            for (; x < width && row[x] != Untouched; ++x) {
                const std::optional<Tone> tone = ToneOf(row[x]);
                if (!tone)
                    return std::nullopt;
                stamp.m_tones.push_back(*tone);
            }
            run.right = x;
            stamp.m_runs.push_back(run);
        }
    }
    return stamp;
}

}
