#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// What the screen tests learn of a picture (tests/e2e/screen_lib.sh reads
// the line Print writes): its size, the box of its pixels that are not
// black, a hash of all its pixels and how many colours it has. The X11
// probe and the Windows one measure with this, so that both answer alike.
struct PictureMeasure {
    int width = 0;
    int height = 0;
    // -1 when every pixel is black.
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    std::uint64_t hash = 14695981039346656037ull;
    int colours = 0;

    // pixelAt(x, y) gives the pixel as 0xRRGGBB.
    template <typename PixelAt>
    static PictureMeasure Of(int width, int height, PixelAt pixelAt)
    {
        PictureMeasure m;
        m.width = width;
        m.height = height;
        int left = width, top = height;
        std::vector<bool> seen(1 << 24);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = pixelAt(x, y) & 0xFFFFFF;
                m.hash = (m.hash ^ pixel) * 1099511628211ull;
                if (!seen[pixel]) {
                    seen[pixel] = true;
                    ++m.colours;
                }
                if (pixel == 0)
                    continue;
                left = std::min(left, x);
                m.right = std::max(m.right, x);
                top = std::min(top, y);
                m.bottom = std::max(m.bottom, y);
            }
        }
        if (m.right >= 0) {
            m.left = left;
            m.top = top;
        } else {
            m.bottom = -1;
        }
        return m;
    }

    // "W H X Y BOX_W BOX_H HASH COLOURS"; the box 0 0 0 0 for a black picture.
    void Print() const
    {
        std::printf("%d %d %d %d %d %d %016llx %d\n", width, height, std::max(left, 0), std::max(top, 0),
                    right - left + (right >= 0), bottom - top + (bottom >= 0),
                    static_cast<unsigned long long>(hash), colours);
    }
};
