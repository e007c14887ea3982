#pragma once

#include "platform/gdi/Types.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The pixel kernels of block transfers and stamps. With TAVELO_SIMD they use SSE2;
// without it, plain loops that give the same pixels on any target.

// Copies `count` pixels from `src` to `dst`, which do not overlap. A block
// as large as a canvas is moved in one string move on a processor that
// moves strings fast: its stores then fill whole cache lines without
// reading them first, which vector stores cannot.
void CopyPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count);

// ANDs `count` pixels of `src` into `dst`.
void AndPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count);

// ORs `count` pixels of `src` into `dst`. A picture laid over the canvas is
// mostly black, which changes nothing: its black runs leave the destination
// unread and unwritten.
void OrPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count);

// Sets `count` pixels from indices 0, 1 and 2, which stand for black, `one`
// and `two`, as a stamp of a three-colour drawing is laid down.
void ExpandPixels(std::uint32_t* dst, const std::uint8_t* indices, size_t count, std::uint32_t one, std::uint32_t two);

// A run of pixels on row y, x from left up to but not including right. Six
// bytes, as a stamp's runs are read from memory for every drawing.
struct IndexRun {
    std::int16_t y;
    std::int16_t left;
    std::int16_t right;
};

// ExpandPixels for each of `runCount` runs into the rows of `bits`, each
// `stride` pixels apart, the runs' indices following one another from
// `indices`. A stamp's runs are some twenty pixels each: in one call, the
// colours stay in registers from run to run. On a processor with AVX-512,
// sixteen pixels at a time.
void ExpandPixelRuns(std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount,
                     const std::uint8_t* indices, std::uint32_t one, std::uint32_t two);

// Copies each of `runCount` runs' pixels into the rows of `bits`, each
// `stride` pixels apart, the runs' pixels following one another from
// `pixels`, as a stamp in colours is laid down. On a processor with
// AVX-512, sixteen pixels a store: the canvas's rows a stamp writes are
// mostly not in the cache, and fewer, wider stores keep more of them on
// their way at once.
void CopyPixelRuns(std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount,
                   const std::uint32_t* pixels);

// Gives each of `count` pixels whose index is not 0 the colour
// `colors[index]`, and leaves those of index 0 as they are. Every index is
// below `colorCount`. On a processor with AVX-512, tables of up to 32
// colours are looked up sixteen pixels at a time.
void LookUpPixels(std::uint32_t* dst, const std::uint8_t* indices, size_t count, const std::uint32_t* colors,
                  size_t colorCount);

// Sets a point whose whole is read back right away, as a line reads the
// position the last call set: in one store, that read is served straight
// from the store rather than stalling until two separate halves reach the
// cache. Two stores where the layout does not allow one.
inline void SetPoint(CPoint& point, int x, int y)
{
    if constexpr (sizeof(CPoint) == sizeof(std::uint64_t) && std::endian::native == std::endian::little) {
        const std::uint64_t whole = std::uint64_t(std::uint32_t(x)) | std::uint64_t(std::uint32_t(y)) << 32;
        std::memcpy(&point, &whole, sizeof whole);
    } else {
        point.x = x;
        point.y = y;
    }
}
