#include "platform/gdi/MaskPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t Next(std::uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// Tables small enough for the wide look-up and larger ones, runs around the
// 8-pixel blocks, one after another, touching and apart: each pixel a run
// covers becomes (pixel & keep) | set of its tone, every other pixel stays
// as it was.
TEST(MaskPixelsTest, EachCoveredPixelTakesItsTonesPair)
{
    std::uint32_t seed = 11;
    std::vector<std::uint32_t> before(400);
    for (std::uint32_t& pixel : before)
        pixel = Next(seed);
    const std::vector<size_t> counts {0, 1, 7, 8, 9, 15, 16, 17, 33, 64};
    for (size_t toneCount : {1, 2, 8, 9, 16, 17, 256}) {
        std::vector<std::uint32_t> keep(toneCount);
        std::vector<std::uint32_t> set(toneCount);
        for (size_t t = 0; t < toneCount; ++t) {
            keep[t] = Next(seed);
            set[t] = Next(seed) & ~keep[t];
        }
        std::vector<MaskRun> runs;
        std::vector<std::uint8_t> tones;
        size_t at = 1;
        for (size_t count : counts) {
            runs.push_back({at, count, tones.size()});
            for (size_t i = 0; i < count; ++i)
                tones.push_back(std::uint8_t(Next(seed) % toneCount));
            // Every other run touches the next one.
            at += count + (runs.size() % 2) * 3;
        }

        std::vector<std::uint32_t> pixels = before;
        MaskPixelRuns(pixels.data(), runs, tones.data(), keep.data(), set.data(), toneCount);

        std::vector<std::uint32_t> expected = before;
        for (const MaskRun& run : runs) {
            for (size_t i = 0; i < run.count; ++i) {
                const std::uint8_t tone = tones[run.first + i];
                expected[run.at + i] = (before[run.at + i] & keep[tone]) | set[tone];
            }
        }
        ASSERT_EQ(pixels, expected) << toneCount << " tones";
    }
}

}
