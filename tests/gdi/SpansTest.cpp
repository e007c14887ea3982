/*
 * Checks that polygons scan into ordered rows of half-open spans {y, left, right}, and that such
 * lists intersect, subtract, clip and move exactly. Scan turns corner points into a SpanList,
 * while the other tests write their lists by hand, so they do not depend on the scanner. Lists are
 * compared whole, which pins the order and the merging of spans as well as the pixels covered.
 */
#include "platform/gdi/PolygonScan.h"
#include "platform/gdi/Spans.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

SpanList Scan(std::initializer_list<CPoint> points, int mode, int top = INT_MIN, int bottom = INT_MAX)
{
    SpanList spans;
    ScanPolygon(std::span(points.begin(), points.size()), mode, top, bottom, spans);
    return spans;
}

TEST(SpansTest, ScanMergesTouchingSpansAndDropsEmptyRows)
{
    // Two rectangles meeting only at the corner (4, 2), as one polygon.
    const std::initializer_list<CPoint> bow{{0, 0}, {4, 0}, {4, 2}, {8, 2}, {8, 4}, {4, 4}, {4, 2}, {0, 2}};
    EXPECT_EQ(Scan(bow, ALTERNATE), (SpanList{{0, 0, 4}, {1, 0, 4}, {2, 4, 8}, {3, 4, 8}}));
    // Two rectangles sharing the edge x = 3: each row's two halves meet and merge.
    const std::initializer_list<CPoint> joined{{0, 0}, {3, 0}, {3, 2}, {6, 2}, {6, 0}, {3, 0}, {3, 2}, {0, 2}};
    EXPECT_EQ(Scan(joined, WINDING), (SpanList{{0, 0, 6}, {1, 0, 6}}));
}

TEST(SpansTest, ScanKeepsToTheRowsAskedFor)
{
    const std::initializer_list<CPoint> square{{0, 0}, {3, 0}, {3, 5}, {0, 5}};
    // The bottom row is exclusive: 2 to 4 gives rows 2 and 3 of a square that covers rows 0 to 4.
    EXPECT_EQ(Scan(square, ALTERNATE, 2, 4), (SpanList{{2, 0, 3}, {3, 0, 3}}));
    EXPECT_EQ(Scan(square, ALTERNATE, 5, 9), SpanList{});
    EXPECT_EQ(Scan(square, ALTERNATE, 4, 2), SpanList{});
    // Billions of rows tall, yet only the rows asked for are scanned, exactly.
    const std::initializer_list<CPoint> tall{{0, -2000000000}, {2000000000, 2000000000}, {0, 2000000000}};
    // The slanted edge moves half a pixel per row, and its height of 4000000000 is more than an
    // int holds.
    EXPECT_EQ(Scan(tall, WINDING, 0, 2), (SpanList{{0, 0, 1000000000}, {1, 0, 1000000001}}));
}

TEST(SpansTest, IntersectAndSubtractRowByRow)
{
    const SpanList a{{0, 0, 10}, {1, 0, 4}, {1, 6, 10}, {3, 2, 5}};
    const SpanList b{{0, 3, 5}, {0, 7, 12}, {1, 2, 8}, {2, 0, 9}};
    // The stale span shows that Intersect replaces the list instead of adding to it.
    SpanList out{{9, 9, 10}};
    Spans::Intersect(a, b, out);
    EXPECT_EQ(out, (SpanList{{0, 3, 5}, {0, 7, 10}, {1, 2, 4}, {1, 6, 8}}));
    Spans::Subtract(a, b, out);
    EXPECT_EQ(out, (SpanList{{0, 0, 3}, {0, 5, 7}, {1, 0, 2}, {1, 8, 10}, {3, 2, 5}}));
}

TEST(SpansTest, ClipAndMoveCutsToTheWindowThenMoves)
{
    const SpanList spans{{0, 1, 3}, {4, -2, 0}, {5, INT_MIN, INT_MAX}};
    struct Case {
        std::int64_t left, right, dx;
        std::int64_t dy;
        SpanList moved;
    };
    // The window is in coordinates before the move: 2..10 cuts {0, 1, 3} to {0, 2, 3} and drops
    // {4, -2, 0}.
    const Case cases[] = {
        {-10, 10, 5, -1, {{-1, 6, 8}, {3, 3, 5}, {4, -5, 15}}},
        {2, 10, 0, 0, {{0, 2, 3}, {5, 2, 10}}},
        {-1, 1, 0, 2, {{6, -1, 0}, {7, -1, 1}}},
        {INT_MAX, std::int64_t(INT_MAX) + 8, -std::int64_t(INT_MAX), 0, SpanList{}},
        {std::int64_t(INT_MIN) - 4, std::int64_t(INT_MIN) + 2, 4, 0, {{5, INT_MIN + 4, INT_MIN + 6}}},
    };
    for (const Case& c : cases) {
        SpanList out;
        Spans::ClipAndMove(spans, c.left, c.right, c.dx, c.dy, out);
        EXPECT_EQ(out, c.moved) << c.left << ".." << c.right;
    }
}

}
