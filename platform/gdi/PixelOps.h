#pragma once

#include "platform/gdi/Types.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The pixel kernels of block transfers. With TAVELO_SIMD they use SSE2;
// without it, plain loops that give the same pixels on any target.

// ANDs `count` pixels of `src` into `dst`.
void AndPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count);

// ORs `count` pixels of `src` into `dst`. A picture laid over the canvas is
// mostly black, which changes nothing: its black runs leave the destination
// unread and unwritten.
void OrPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count);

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
