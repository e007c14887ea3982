#include "render/PieceInset.h"

#include "platform/gdi/Processor.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#if TAVELO_SIMD
// GCC 12's AVX-512 headers start some results from an undefined value that
// its uninitialised-use check then reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace render {

namespace {

// Floors in double precision; the clamp keeps a far-off intersection from
// overflowing the conversion.
int FloorToInt(double value)
{
    return static_cast<int>(std::clamp(std::floor(value), double(INT_MIN), double(INT_MAX)));
}

// An edge's line a·x + b·y + c = 0 moved inward by the edge's width to
// a·x + b·y = d.
struct InsetLine {
    double a;
    double b;
    double d;
};

InsetLine InsetLineOf(CPoint from, CPoint to, int width)
{
    double a = double(to.y) - from.y;
    double b = double(from.x) - to.x;
    double c = -(a * from.x + b * from.y);
    return {a, b, -c - width * std::sqrt(a * a + b * b)};
}

// Where the moved lines of the edge ending at a vertex (k) and the edge
// starting there (i) meet.
CPoint Meet(const InsetLine& i, const InsetLine& k, CPoint centroid)
{
    double det = i.a * k.b - k.a * i.b;
    if (det == 0)
        return centroid;
    return {FloorToInt((i.d * k.b - k.d * i.b) / det), FloorToInt((i.a * k.d - k.a * i.d) / det)};
}

// Every corner where the moved lines of its two edges meet, one corner per vertex.
void MeetCorners(std::span<const CPoint> v, std::span<const int> widths, CPoint centroid, std::span<CPoint> w)
{
    const size_t n = v.size();
    std::array<InsetLine, Tile::MaxVertices> lines;
    for (size_t i = 0; i < n; ++i)
        lines[i] = InsetLineOf(v[i], v[i + 1 < n ? i + 1 : 0], widths[i]);
    for (size_t i = 0; i < n; ++i)
        w[i] = Meet(lines[i], lines[i == 0 ? n - 1 : i - 1], centroid);
}

#if TAVELO_SIMD

// FloorToInt, lane by lane.
__attribute__((target("avx512f"))) inline __m256i FloorToIntWide(__m512d value)
{
    const __m512d floored = _mm512_roundscale_pd(value, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m512d clamped =
        _mm512_min_pd(_mm512_max_pd(floored, _mm512_set1_pd(double(INT_MIN))), _mm512_set1_pd(double(INT_MAX)));
    return _mm512_cvttpd_epi32(clamped);
}

// MeetCorners with all corners at once, a lane each. The same operations in
// the same order, each rounded as the plain code rounds it, give the same
// corners: a piece's square roots and divisions then run side by side
// rather than one after another.
__attribute__((target("avx512f"))) void MeetCornersWide(std::span<const CPoint> v, std::span<const int> widths,
                                                        CPoint centroid, std::span<CPoint> w)
{
    const unsigned n = unsigned(v.size());
    const __mmask8 lanes = __mmask8((1u << n) - 1);
    const __m512i points = _mm512_maskz_loadu_epi32(__mmask16((1u << (2 * n)) - 1), v.data());
    // x of each vertex in the low half, y in the high half.
    const __m512i apart = _mm512_permutexvar_epi32(
        _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15), points);
    const __m512d fromX = _mm512_cvtepi32_pd(_mm512_castsi512_si256(apart));
    const __m512d fromY = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(apart, 1));
    const __m512d width =
        _mm512_cvtepi32_pd(_mm512_castsi512_si256(_mm512_maskz_loadu_epi32(__mmask16(lanes), widths.data())));

    // The next vertex of each, and the edge before each, wrapping at n.
    const __m512i index = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i last = _mm512_set1_epi64(n - 1);
    const __m512i next = _mm512_mask_blend_epi64(_mm512_cmpeq_epi64_mask(index, last),
                                                 _mm512_add_epi64(index, one), _mm512_setzero_si512());
    const __m512i previous = _mm512_mask_blend_epi64(_mm512_cmpeq_epi64_mask(index, _mm512_setzero_si512()),
                                                     _mm512_sub_epi64(index, one), last);

    const __m512d toX = _mm512_permutexvar_pd(next, fromX);
    const __m512d toY = _mm512_permutexvar_pd(next, fromY);
    const __m512d a = _mm512_sub_pd(toY, fromY);
    const __m512d b = _mm512_sub_pd(fromX, toX);
    // d = -c - width * |(a, b)|, where -c = a x + b y exactly.
    const __m512d minusC = _mm512_add_pd(_mm512_mul_pd(a, fromX), _mm512_mul_pd(b, fromY));
    const __m512d length = _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(a, a), _mm512_mul_pd(b, b)));
    const __m512d d = _mm512_sub_pd(minusC, _mm512_mul_pd(width, length));

    const __m512d ka = _mm512_permutexvar_pd(previous, a);
    const __m512d kb = _mm512_permutexvar_pd(previous, b);
    const __m512d kd = _mm512_permutexvar_pd(previous, d);
    const __m512d det = _mm512_sub_pd(_mm512_mul_pd(a, kb), _mm512_mul_pd(ka, b));
    const __m512d x = _mm512_div_pd(_mm512_sub_pd(_mm512_mul_pd(d, kb), _mm512_mul_pd(kd, b)), det);
    const __m512d y = _mm512_div_pd(_mm512_sub_pd(_mm512_mul_pd(a, kd), _mm512_mul_pd(ka, d)), det);
    // Parallel lines meet nowhere: those corners take the centroid, whole
    // numbers that flooring keeps.
    const __mmask8 parallel = _mm512_cmp_pd_mask(det, _mm512_setzero_pd(), _CMP_EQ_OQ);
    const __m256i cornerX = FloorToIntWide(_mm512_mask_blend_pd(parallel, x, _mm512_set1_pd(centroid.x)));
    const __m256i cornerY = FloorToIntWide(_mm512_mask_blend_pd(parallel, y, _mm512_set1_pd(centroid.y)));
    const __m512i corners = _mm512_permutexvar_epi32(
        _mm512_setr_epi32(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15),
        _mm512_inserti64x4(_mm512_castsi256_si512(cornerX), cornerY, 1));
    _mm512_mask_storeu_epi32(w.data(), __mmask16((1u << (2 * n)) - 1), corners);
}

#endif

// An inset edge is inverted when it runs against its edge: compared on y,
// or on x for a horizontal edge.
bool IsInverted(CPoint from, CPoint to, CPoint insetFrom, CPoint insetTo)
{
    if (to.y != from.y)
        return static_cast<long long>(insetTo.y - insetFrom.y) * (to.y - from.y) < 0;
    return static_cast<long long>(insetTo.x - insetFrom.x) * (to.x - from.x) < 0;
}

// The point where the line through p1, p2 crosses the line through q1, q2;
// the midpoint of p2 and q1 when the lines are parallel.
CPoint CrossingOrMidpoint(CPoint p1, CPoint p2, CPoint q1, CPoint q2)
{
    double a1 = double(p2.y) - p1.y;
    double b1 = double(p1.x) - p2.x;
    double c1 = p1.x * a1 + p1.y * b1;
    double a2 = double(q2.y) - q1.y;
    double b2 = double(q1.x) - q2.x;
    double c2 = q1.x * a2 + q1.y * b2;
    double det = a1 * b2 - a2 * b1;
    if (det == 0)
        return {(p2.x + q1.x) / 2, (p2.y + q1.y) / 2};
    return {FloorToInt((c1 * b2 - c2 * b1) / det), FloorToInt((a1 * c2 - a2 * c1) / det)};
}

}

CPoint Centroid(std::span<const CPoint> vertices)
{
    long long x = 0;
    long long y = 0;
    for (CPoint v : vertices) {
        x += v.x;
        y += v.y;
    }
    long long n = static_cast<long long>(vertices.size());
    if (n == 0)
        return {0, 0};
    return {static_cast<int>(x / n), static_cast<int>(y / n)};
}

void InsetCorners(std::span<const CPoint> v, std::span<const int> widths, CPoint centroid, std::span<CPoint> w)
{
    size_t n = v.size();
    // Wrapped by subtraction: a division for every neighbour costs more than
    // the rest of a corner's arithmetic.
    auto next = [n](size_t i, size_t step) {
        size_t j = i + step;
        while (j >= n)
            j -= n;
        return j;
    };
    auto prev = [n](size_t i) { return i == 0 ? n - 1 : i - 1; };

#if TAVELO_SIMD
    if (n != 0 && n <= Tile::MaxVertices && HasAvx512())
        MeetCornersWide(v, widths, centroid, w);
    else
        MeetCorners(v, widths, centroid, w);
#else
    MeetCorners(v, widths, centroid, w);
#endif

    // The flags all come from the unrepaired corners.
    std::array<bool, Tile::MaxVertices> inverted {};
    for (size_t i = 0; i < n; ++i)
        inverted[i] = IsInverted(v[i], v[next(i, 1)], w[i], w[next(i, 1)]);

    // Repairs run in order and see the corners that earlier repairs moved.
    for (size_t i = 0; i < n; ++i) {
        size_t k = prev(i);
        size_t j = next(i, 1);
        size_t m = next(i, 2);
        if (!inverted[k] && inverted[i] && !inverted[j]) {
            // An inverted edge between two sound ones shrinks to the point
            // where its neighbours' inset edges meet.
            CPoint meet = CrossingOrMidpoint(w[k], w[i], w[j], w[m]);
            w[i] = meet;
            w[j] = meet;
        } else if (inverted[i] && inverted[j]) {
            CPoint mean {(w[i].x + w[j].x + w[m].x) / 3, (w[i].y + w[j].y + w[m].y) / 3};
            w[i] = mean;
            w[j] = mean;
            w[m] = mean;
        }
    }
}

}
