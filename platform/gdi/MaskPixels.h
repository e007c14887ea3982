#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The kernel of a recorded mask and picture: each pixel a run covers becomes
// (pixel & keep[tone]) | set[tone], its tone picking one of the few
// (keep, set) pairs a pair of pictures gives.

// `count` pixels from pixels[at], their tones from tones[first].
struct MaskRun {
    std::size_t at;
    std::size_t count;
    std::size_t first;
};

// Lays every run over `pixels`. Every tone is below `toneCount`. With
// TAVELO_SIMD, on a processor with AVX-512, up to 16 tones are looked up
// sixteen pixels at a time; otherwise, and for more tones, one pixel at a
// time.
void MaskPixelRuns(std::uint32_t* pixels, std::span<const MaskRun> runs, const std::uint8_t* tones,
                   const std::uint32_t* keep, const std::uint32_t* set, std::size_t toneCount);
