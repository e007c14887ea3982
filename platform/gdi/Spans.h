#pragma once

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

namespace Spans {

// Sorts arbitrary spans and merges those that overlap or touch on a row.
SpanList Normalized(SpanList spans);

SpanList Offset(std::span<const Span> spans, int dx, int dy);
SpanList Intersect(std::span<const Span> a, std::span<const Span> b);
SpanList Subtract(std::span<const Span> a, std::span<const Span> b);

bool Contains(std::span<const Span> spans, int x, int y);

}
