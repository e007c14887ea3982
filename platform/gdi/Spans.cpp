#include "platform/gdi/Spans.h"

#include <algorithm>
#include <tuple>

namespace {

bool RowOrder(const Span& a, const Span& b)
{
    return std::tie(a.y, a.left) < std::tie(b.y, b.left);
}

// The end of the row that starts at `from`.
std::span<const Span>::iterator RowEnd(std::span<const Span>::iterator from, std::span<const Span>::iterator end)
{
    const int y = from->y;
    while (from != end && from->y == y)
        ++from;
    return from;
}

// Walks two span lists row by row and hands each row present in `a` (with the
// matching row of `b`, possibly empty) to `combineRow`.
template<typename Combine>
SpanList CombineRows(std::span<const Span> a, std::span<const Span> b, Combine combineRow)
{
    SpanList out;
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end()) {
        const int y = ia->y;
        auto rowA = RowEnd(ia, a.end());
        while (ib != b.end() && ib->y < y)
            ++ib;
        auto rowB = ib;
        if (ib != b.end() && ib->y == y)
            rowB = RowEnd(ib, b.end());
        combineRow(std::span<const Span>(ia, rowA), std::span<const Span>(ib, rowB), out);
        ia = rowA;
        ib = rowB;
    }
    return out;
}

}

namespace Spans {

SpanList Normalized(SpanList spans)
{
    std::erase_if(spans, [](const Span& s) { return s.left >= s.right; });
    std::sort(spans.begin(), spans.end(), RowOrder);
    SpanList out;
    out.reserve(spans.size());
    for (const Span& s : spans) {
        if (!out.empty() && out.back().y == s.y && s.left <= out.back().right)
            out.back().right = std::max(out.back().right, s.right);
        else
            out.push_back(s);
    }
    return out;
}

SpanList Offset(std::span<const Span> spans, int dx, int dy)
{
    SpanList out(spans.begin(), spans.end());
    for (Span& s : out) {
        s.y += dy;
        s.left += dx;
        s.right += dx;
    }
    return out;
}

SpanList Intersect(std::span<const Span> a, std::span<const Span> b)
{
    return CombineRows(a, b, [](std::span<const Span> rowA, std::span<const Span> rowB, SpanList& out) {
        auto ib = rowB.begin();
        for (const Span& s : rowA) {
            while (ib != rowB.end() && ib->right <= s.left)
                ++ib;
            for (auto it = ib; it != rowB.end() && it->left < s.right; ++it) {
                const int left = std::max(s.left, it->left);
                const int right = std::min(s.right, it->right);
                if (left < right)
                    out.push_back({s.y, left, right});
            }
        }
    });
}

SpanList Subtract(std::span<const Span> a, std::span<const Span> b)
{
    return CombineRows(a, b, [](std::span<const Span> rowA, std::span<const Span> rowB, SpanList& out) {
        auto ib = rowB.begin();
        for (const Span& s : rowA) {
            while (ib != rowB.end() && ib->right <= s.left)
                ++ib;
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

bool Contains(std::span<const Span> spans, int x, int y)
{
    // The first span that starts right of x; the one before it is the candidate.
    auto it = std::upper_bound(spans.begin(), spans.end(), Span{y, x, x}, RowOrder);
    if (it == spans.begin())
        return false;
    --it;
    return it->y == y && it->left <= x && x < it->right;
}

}
