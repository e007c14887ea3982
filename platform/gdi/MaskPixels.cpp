/*
 * Rewrites runs of pixels by looking up a keep mask and a set value for each pixel's tone. The
 * entry point picks a sixteen-lane version when the tones fit one register and the processor
 * allows it, and a plain loop otherwise; both give the same pixels.
 */
#include "platform/gdi/MaskPixels.h"

#include "platform/gdi/Processor.h"

#if TAVELO_SIMD
#include <immintrin.h>

#include <algorithm>
#endif

namespace {

// With keep 0x00FF0000 and set 0x000000FF, pixel 0x00123456 becomes 0x001200FF.
void MaskPixelRunsPlain(std::uint32_t* pixels, std::span<const MaskRun> runs, const std::uint8_t* tones,
                        const std::uint32_t* keep, const std::uint32_t* set)
{
    for (const MaskRun& run : runs) {
        std::uint32_t* dst = pixels + run.at;
        const std::uint8_t* tone = tones + run.first;
        for (std::size_t i = 0; i < run.count; ++i)
            dst[i] = (dst[i] & keep[tone[i]]) | set[tone[i]];
    }
}

#if TAVELO_SIMD

// One 512-bit register holds sixteen 32-bit table entries.
constexpr std::size_t WideTones = 16;

// Sixteen lanes pick their pairs from the two tables in one permute each;
// a run's last pixels are loaded and stored under a mask.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void
MaskPixelRunsWide(std::uint32_t* pixels, std::span<const MaskRun> runs, const std::uint8_t* tones,
                  const std::uint32_t* keep, const std::uint32_t* set)
{
    // Reads 64 bytes from each table whatever the number of tones, so the caller must pass full
    // sixteen-entry tables.
    const __m512i keeps = _mm512_loadu_si512(keep);
    const __m512i sets = _mm512_loadu_si512(set);
    for (const MaskRun& run : runs) {
        std::uint32_t* dst = pixels + run.at;
        const std::uint8_t* tone = tones + run.first;
        for (std::size_t i = 0; i < run.count; i += 16) {
            // With 5 pixels left the mask is (1 << 5) - 1 = 0x1F. Longer remainders take the other
            // branch, as shifting by 32 or more is undefined.
            const __mmask16 lanes = run.count - i >= 16 ? 0xFFFF : __mmask16((1u << (run.count - i)) - 1);
            // Bytes outside the mask are not read, so the last step may start close to the end of
            // the tones.
            const __m512i t = _mm512_maskz_cvtepu8_epi32(0xFFFF, _mm_maskz_loadu_epi8(lanes, tone + i));
            const __m512i kept = _mm512_maskz_permutexvar_epi32(0xFFFF, t, keeps);
            const __m512i laid = _mm512_maskz_permutexvar_epi32(0xFFFF, t, sets);
            // 0xEA: (pixel & keep) | set.
            const __m512i pixel = _mm512_maskz_loadu_epi32(lanes, dst + i);
            _mm512_mask_storeu_epi32(dst + i, lanes, _mm512_ternarylogic_epi32(pixel, kept, laid, 0xEA));
        }
    }
}

#endif

}

void MaskPixelRuns(std::uint32_t* pixels, std::span<const MaskRun> runs, const std::uint8_t* tones,
                   const std::uint32_t* keep, const std::uint32_t* set, [[maybe_unused]] std::size_t toneCount)
{
#if TAVELO_SIMD
    if (toneCount <= WideTones && HasAvx512Bytes()) {
        // `keep` and `set` need hold only `toneCount` entries; the zero-filled copies give the
        // wide version its sixteen.
        std::uint32_t keepTable[WideTones] {};
        std::uint32_t setTable[WideTones] {};
        std::copy_n(keep, toneCount, keepTable);
        std::copy_n(set, toneCount, setTable);
        MaskPixelRunsWide(pixels, runs, tones, keepTable, setTable);
        return;
    }
#endif
    MaskPixelRunsPlain(pixels, runs, tones, keep, set);
}
