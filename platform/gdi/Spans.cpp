/*
 * Clips, intersects and subtracts pixel sets in single forward passes over sorted spans. Intersect
 * and Subtract share a walk that pairs up equal rows and leaves each pair to a lambda. Output is
 * appended in input order, so a result is sorted again and can feed the next operation.
 */
#include "platform/gdi/Spans.h"

#include <algorithm>

namespace {

// The end of the row that starts at `from`.
std::span<const Span>::iterator RowEnd(std::span<const Span>::iterator from, std::span<const Span>::iterator end)
{
    // Reads the first span, so `from` must not be the end.
    const int y = from->y;
    while (from != end && from->y == y)
        ++from;
    return from;
}

// Walks two span lists row by row and hands each row present in `a` (with the
// matching row of `b`, possibly empty) to `combineRow`.
template<typename Combine>
void CombineRows(std::span<const Span> a, std::span<const Span> b, SpanList& out, Combine combineRow)
{
    out.clear();
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end()) {
        const int y = ia->y;
        auto rowA = RowEnd(ia, a.end());
        // Rows found only in `b` are passed over; a row found only in `a` still reaches
        // `combineRow`, which Subtract needs to keep it whole.
        while (ib != b.end() && ib->y < y)
            ++ib;
        auto rowB = ib;
        if (ib != b.end() && ib->y == y)
            rowB = RowEnd(ib, b.end());
        combineRow(std::span<const Span>(ia, rowA), std::span<const Span>(ib, rowB), out);
        ia = rowA;
        ib = rowB;
    }
}

}

namespace Spans {

void ClipAndMove(std::span<const Span> spans, std::int64_t left, std::int64_t right, std::int64_t dx, std::int64_t dy, SpanList& out)
{
    out.clear();
    for (const Span& s : spans) {
        // Compared in 64 bits, and narrowed to int only after clipping and moving.
        const std::int64_t l = std::max<std::int64_t>(s.left, left);
        const std::int64_t r = std::min<std::int64_t>(s.right, right);
        if (l < r)
            out.push_back({int(s.y + dy), int(l + dx), int(r + dx)});
    }
}

void Intersect(std::span<const Span> a, std::span<const Span> b, SpanList& out)
{
    CombineRows(a, b, out, [](std::span<const Span> rowA, std::span<const Span> rowB, SpanList& out) {
        auto ib = rowB.begin();
        for (const Span& s : rowA) {
            // Spans ending by s.left cannot reach later spans of `a` either, so they are dropped
            // for good.
            while (ib != rowB.end() && ib->right <= s.left)
                ++ib;
            // A separate iterator, as one span of `b` may meet several of `a`: 2..8 against 0..4
            // and 6..10 gives 2..4 and 6..8.
            for (auto it = ib; it != rowB.end() && it->left < s.right; ++it) {
                const int left = std::max(s.left, it->left);
                const int right = std::min(s.right, it->right);
                if (left < right)
                    out.push_back({s.y, left, right});
            }
        }
    });
}

void Subtract(std::span<const Span> a, std::span<const Span> b, SpanList& out)
{
    CombineRows(a, b, out, [](std::span<const Span> rowA, std::span<const Span> rowB, SpanList& out) {
        auto ib = rowB.begin();
        for (const Span& s : rowA) {
            while (ib != rowB.end() && ib->right <= s.left)
                ++ib;
            // Where the part of `s` not yet dealt with starts. Taking 2..4 and 6..12 from 0..10
            // emits 0..2 and 4..6, then `left` is 12 and no tail remains.
            int left = s.left;
            for (auto it = ib; it != rowB.end() && it->left < s.right; ++it) {
                if (it->left > left)
                    out.push_back({s.y, left, it->left});
                left = std::max(left, it->right);
            }
            if (left < s.right)
                out.push_back({s.y, left, s.right});
        }
    });
}

}
