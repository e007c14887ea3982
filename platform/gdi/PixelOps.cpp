/*
 * Bulk operations on rows and runs of 32-bit pixels: copying, combining with OR and AND, and
 * turning byte indices into colours. The SIMD build uses SSE2 and, where the processor has it,
 * AVX-512; the other build has plain loops with the same results. The run functions take their
 * source packed: the data of one run follows directly on that of the run before, so the source
 * pointer moves on by each run's length while the destination is found from the run's row and left
 * edge.
 */
#include "platform/gdi/PixelOps.h"

#include "platform/gdi/Processor.h"

#if TAVELO_SIMD
#include <immintrin.h>
#endif

#include <algorithm>

#if TAVELO_SIMD

namespace {

// Below this, a string move's start-up costs more than the lines it spares.
constexpr size_t StringMoveBytes = 256 * 1024;

}

// The threshold equals 65536 pixels. Both ways copy forward without regard to overlap, so the two
// ranges must not overlap.
void CopyPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count)
{
    size_t bytes = count * sizeof *dst;
    if (bytes < StringMoveBytes || !MovesStringsFast()) {
        std::memcpy(dst, src, bytes);
        return;
    }
    // The instruction moves both pointers and counts `bytes` down to 0, so all three are in-out
    // operands. The memory clobber tells the compiler that pixels were read and written behind its
    // back.
    asm volatile("rep movsb" : "+D"(dst), "+S"(src), "+c"(bytes) : : "memory");
}

// Sixteen source pixels that are all 0 would change nothing, so such a block is skipped without
// reading or writing `dst`. This pays off for sources that are mostly empty.
void OrPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count)
{
    const auto load = [](const std::uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const auto store = [](std::uint32_t* at, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); };
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i a = load(src + i);
        const __m128i b = load(src + i + 4);
        const __m128i c = load(src + i + 8);
        const __m128i d = load(src + i + 12);
        const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        // The compare sets each zero byte to 0xFF and movemask gathers one bit per byte, so 0xFFFF
        // means that all 16 bytes of the combined value are 0.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF)
            continue;
        store(dst + i, _mm_or_si128(load(dst + i), a));
        store(dst + i + 4, _mm_or_si128(load(dst + i + 4), b));
        store(dst + i + 8, _mm_or_si128(load(dst + i + 8), c));
        store(dst + i + 12, _mm_or_si128(load(dst + i + 12), d));
    }
    // The up to 15 pixels left over from the blocks.
    for (; i < count; ++i)
        dst[i] |= src[i];
}

namespace {

// Four pixels from the four indices at `i`.
void ExpandFour(std::uint32_t* dst, const std::uint8_t* indices, size_t i, __m128i one, __m128i two)
{
    std::uint32_t packed;
    // The copy reads exactly four bytes at an address that need not be aligned.
    std::memcpy(&packed, indices + i, sizeof packed);
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zero twice widens each index byte to a 32-bit lane: 02 becomes 0002, then
    // 00000002.
    const __m128i index = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(packed)), zero), zero);
    // Each compare gives a lane of all ones or all zeros, which keeps or drops the colour. An
    // index that is neither 1 nor 2 gives pixel 0, and that 0 is stored: nothing here is left
    // transparent.
    const __m128i pixels = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi32(index, _mm_set1_epi32(1)), one),
                                        _mm_and_si128(_mm_cmpeq_epi32(index, _mm_set1_epi32(2)), two));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), pixels);
}

// A stamp's runs are mostly a few dozen pixels: four at a time, the last
// four ending at the run's end and so setting some pixels twice to the same
// value, rather than a loop for the rest.
void ExpandRun(std::uint32_t* dst, const std::uint8_t* indices, size_t count, std::uint32_t one,
                std::uint32_t two, __m128i ones, __m128i twos)
{
    // The closing step reaches back four pixels from the end, so a shorter run would make `count -
    // 4` wrap round.
    if (count < 4) {
        for (size_t i = 0; i < count; ++i)
            dst[i] = (indices[i] == 1 ? one : 0u) | (indices[i] == 2 ? two : 0u);
        return;
    }
    // The strict comparison leaves at least one pixel to the closing step. For 10 pixels the loop
    // writes 0 to 7 and the last step 6 to 9; for 8 it writes 0 to 3 and the last step 4 to 7.
    for (size_t i = 0; i + 4 < count; i += 4)
        ExpandFour(dst, indices, i, ones, twos);
    ExpandFour(dst, indices, count - 4, ones, twos);
}

}

void ExpandPixels(std::uint32_t* dst, const std::uint8_t* indices, size_t count, std::uint32_t one, std::uint32_t two)
{
    ExpandRun(dst, indices, count, one, two, _mm_set1_epi32(int(one)), _mm_set1_epi32(int(two)));
}

namespace {

// Up to sixteen pixels, those of `lanes`, from their indices.
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline void ExpandSixteen(
    std::uint32_t* dst, const std::uint8_t* indices, __mmask16 lanes, __m512i ones, __m512i twos)
{
    // Index bytes outside `lanes` are not read, so a short run at the very end of the indices does
    // not read past them.
    const __m512i index = _mm512_maskz_cvtepu8_epi32(lanes, _mm_maskz_loadu_epi8(lanes, indices));
    const __m512i pixels =
        _mm512_or_si512(_mm512_maskz_mov_epi32(_mm512_cmpeq_epi32_mask(index, _mm512_set1_epi32(1)), ones),
                        _mm512_maskz_mov_epi32(_mm512_cmpeq_epi32_mask(index, _mm512_set1_epi32(2)), twos));
    _mm512_mask_storeu_epi32(dst, lanes, pixels);
}

// Sixteen pixels a step where the processor has AVX-512: a run of some
// twenty pixels takes two steps rather than five. The last step ends at the
// run's end, setting some pixels twice to the same value; only a run
// shorter than a step is stored through a mask, as masked stores cost more
// than whole ones.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void ExpandPixelRunsWide(
    std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount, const std::uint8_t* indices,
    std::uint32_t one, std::uint32_t two)
{
    const __m512i ones = _mm512_set1_epi32(int(one));
    const __m512i twos = _mm512_set1_epi32(int(two));
    for (const IndexRun* run = runs; run != runs + runCount; ++run) {
        std::uint32_t* dst = bits + size_t(run->y) * stride + size_t(run->left);
        // `right` is exclusive and must not be less than `left`, as a negative difference would
        // turn into a huge count.
        const size_t count = size_t(run->right - run->left);
        // An empty run gets mask 0 and stores nothing; 5 pixels get 0x1F.
        if (count < 16) {
            ExpandSixteen(dst, indices, __mmask16((1u << count) - 1), ones, twos);
        } else {
            // For 20 pixels the loop writes 0 to 15 and the closing step 4 to 19.
            for (size_t i = 0; i + 16 < count; i += 16)
                ExpandSixteen(dst + i, indices + i, 0xFFFF, ones, twos);
            ExpandSixteen(dst + count - 16, indices + count - 16, 0xFFFF, ones, twos);
        }
        indices += count;
    }
}

}

// The processor is checked once for the whole list rather than for each run. The wide version
// loads bytes under a mask, which takes more than the AVX-512 foundation set, hence HasAvx512Bytes
// here where the copy below asks for HasAvx512.
void ExpandPixelRuns(std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount,
                     const std::uint8_t* indices, std::uint32_t one, std::uint32_t two)
{
    if (HasAvx512Bytes()) {
        ExpandPixelRunsWide(bits, stride, runs, runCount, indices, one, two);
        return;
    }
    const __m128i ones = _mm_set1_epi32(int(one));
    const __m128i twos = _mm_set1_epi32(int(two));
    for (const IndexRun* run = runs; run != runs + runCount; ++run) {
        const size_t count = size_t(run->right - run->left);
        ExpandRun(bits + size_t(run->y) * stride + size_t(run->left), indices, count, one, two, ones, twos);
        indices += count;
    }
}

namespace {

// As ExpandPixelRunsWide, from pixels.
__attribute__((target("avx512f"))) void CopyPixelRunsWide(std::uint32_t* bits, size_t stride, const IndexRun* runs,
                                                           size_t runCount, const std::uint32_t* pixels)
{
    for (const IndexRun* run = runs; run != runs + runCount; ++run) {
        std::uint32_t* dst = bits + size_t(run->y) * stride + size_t(run->left);
        const size_t count = size_t(run->right - run->left);
        // Below sixteen pixels the closing step would start before the run, so one masked load and
        // store covers it.
        if (count < 16) {
            const __mmask16 lanes = __mmask16((1u << count) - 1);
            _mm512_mask_storeu_epi32(dst, lanes, _mm512_maskz_loadu_epi32(lanes, pixels));
        } else {
            for (size_t i = 0; i + 16 < count; i += 16)
                _mm512_storeu_si512(dst + i, _mm512_loadu_si512(pixels + i));
            // Pixels copied twice come out the same because `pixels` is not changed by the stores;
            // it must not overlap the destination.
            _mm512_storeu_si512(dst + count - 16, _mm512_loadu_si512(pixels + count - 16));
        }
        pixels += count;
    }
}

// A run of a few pixels in 16-byte pieces from both ends, rather than a
// call to memcpy.
void CopyRun(std::uint32_t* to, const std::uint32_t* from, size_t count)
{
    if (count < 4) {
        for (size_t i = 0; i < count; ++i)
            to[i] = from[i];
        return;
    }
    // The fixed size of 16 lets the compiler turn each memcpy into a single load and store.
    for (size_t i = 0; i + 4 < count; i += 4)
        std::memcpy(to + i, from + i, 16);
    // For 6 pixels this copies 2 to 5 after the loop has copied 0 to 3.
    std::memcpy(to + count - 4, from + count - 4, 16);
}

}

// The runs take their pixels from `pixels` in list order, so reordering the runs without the
// pixels would mix up their contents.
void CopyPixelRuns(std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount,
                   const std::uint32_t* pixels)
{
    if (HasAvx512()) {
        CopyPixelRunsWide(bits, stride, runs, runCount, pixels);
        return;
    }
    for (const IndexRun* run = runs; run != runs + runCount; ++run) {
        const size_t count = size_t(run->right - run->left);
        CopyRun(bits + size_t(run->y) * stride + size_t(run->left), pixels, count);
        pixels += count;
    }
}

namespace {

// Two registers of sixteen entries each.
constexpr size_t WideTableSize = 32;

// Sixteen indices widen to sixteen lanes that pick from the two halves of
// the table in one permute; the store skips the lanes of index 0.
__attribute__((target("avx512f"))) void LookUpPixelsWide(std::uint32_t* dst, const std::uint8_t* indices,
                                                          size_t count, const std::uint32_t* table)
{
    // Both loads are unconditional, so `table` must have all 32 entries.
    const __m512i low = _mm512_loadu_si512(table);
    const __m512i high = _mm512_loadu_si512(table + 16);
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i index =
            _mm512_maskz_cvtepu8_epi32(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i)));
        const __mmask16 drawn = _mm512_test_epi32_mask(index, index);
        // The low four bits of an index pick the entry and the fifth picks the half: index 18
        // takes entry 2 of `high`.
        _mm512_mask_storeu_epi32(dst + i, drawn, _mm512_permutex2var_epi32(low, index, high));
    }
    for (; i < count; ++i) {
        if (indices[i] != 0)
            dst[i] = table[indices[i]];
    }
}

}

// Index 0 leaves the destination pixel as it was, whatever colors[0] holds. The other indices must
// be below `colorCount`, since the plain loop reads `colors` without a check.
void LookUpPixels(std::uint32_t* dst, const std::uint8_t* indices, size_t count, const std::uint32_t* colors,
                  size_t colorCount)
{
    if (colorCount <= WideTableSize && HasAvx512()) {
        // `colors` may be shorter than 32 entries; the zero-filled copy lets the wide version load
        // the full table.
        std::uint32_t table[WideTableSize] {};
        std::copy_n(colors, colorCount, table);
        LookUpPixelsWide(dst, indices, count, table);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        if (indices[i] != 0)
            dst[i] = colors[indices[i]];
    }
}

#else

void CopyPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count)
{
    std::memcpy(dst, src, count * sizeof *dst);
}

// The count is unnamed because this version has no table to size.
void LookUpPixels(std::uint32_t* dst, const std::uint8_t* indices, size_t count, const std::uint32_t* colors,
                  size_t)
{
    for (size_t i = 0; i < count; ++i) {
        if (indices[i] != 0)
            dst[i] = colors[indices[i]];
    }
}

void ExpandPixels(std::uint32_t* dst, const std::uint8_t* indices, size_t count, std::uint32_t one, std::uint32_t two)
{
    for (size_t i = 0; i < count; ++i)
        dst[i] = (indices[i] == 1 ? one : 0u) | (indices[i] == 2 ? two : 0u);
}

// Each run goes through ExpandPixels, so index 0 writes pixel 0 here too.
void ExpandPixelRuns(std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount,
                     const std::uint8_t* indices, std::uint32_t one, std::uint32_t two)
{
    for (const IndexRun* run = runs; run != runs + runCount; ++run) {
        const size_t count = size_t(run->right - run->left);
        ExpandPixels(bits + size_t(run->y) * stride + size_t(run->left), indices, count, one, two);
        indices += count;
    }
}

void CopyPixelRuns(std::uint32_t* bits, size_t stride, const IndexRun* runs, size_t runCount,
                   const std::uint32_t* pixels)
{
    for (const IndexRun* run = runs; run != runs + runCount; ++run) {
        const size_t count = size_t(run->right - run->left);
        std::copy_n(pixels, count, bits + size_t(run->y) * stride + size_t(run->left));
        pixels += count;
    }
}

// Works in the same blocks of sixteen as the SIMD version, with the same skipping of empty ones.
void OrPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count)
{
    constexpr size_t kBlock = 16;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        std::uint32_t any = 0;
        // Folding the block into one value lets a single test stand for sixteen.
        for (size_t k = 0; k < kBlock; ++k)
            any |= src[i + k];
        if (any == 0)
            continue;
        for (size_t k = 0; k < kBlock; ++k)
            dst[i + k] |= src[i + k];
    }
    for (; i < count; ++i)
        dst[i] |= src[i];
}

#endif

// Shared by both builds. There is no skipping here: a source pixel of 0 clears the destination, so
// an empty block still has work to do.
void AndPixels(std::uint32_t* dst, const std::uint32_t* src, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        dst[i] &= src[i];
}
