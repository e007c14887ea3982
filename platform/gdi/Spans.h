#pragma once

#include <cstdint>
#include <span>
#include <vector>

// One run of covered pixels on a row: x from left up to but not including right.
struct Span {
    int y;
    int left;
    int right;

    friend constexpr bool operator==(const Span&, const Span&) = default;
};

// A set of pixels as spans sorted by row, then by left; the spans of one row
// neither overlap nor touch.
using SpanList = std::vector<Span>;

// Set operations writing into `out` (cleared first, and never one of the
// inputs), so that callers can keep its storage from one call to the next.
namespace Spans {

// The pixels with x from left up to but not including right, moved by dx and
// dy; the moved spans must lie within the int range.
void ClipAndMove(std::span<const Span> spans, std::int64_t left, std::int64_t right, std::int64_t dx, std::int64_t dy, SpanList& out);
void Intersect(std::span<const Span> a, std::span<const Span> b, SpanList& out);
void Subtract(std::span<const Span> a, std::span<const Span> b, SpanList& out);

}
