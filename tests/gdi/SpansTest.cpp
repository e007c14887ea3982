#include "platform/gdi/Spans.h"

#include <gtest/gtest.h>

namespace {

TEST(SpansTest, NormalizedSortsMergesAndDropsEmpty)
{
    const SpanList spans = Spans::Normalized({{2, 5, 8}, {1, 0, 3}, {2, 0, 5}, {2, 10, 12}, {3, 4, 4}, {2, 11, 15}});
    EXPECT_EQ(spans, (SpanList{{1, 0, 3}, {2, 0, 8}, {2, 10, 15}}));
}

TEST(SpansTest, IntersectAndSubtractRowByRow)
{
    const SpanList a{{0, 0, 10}, {1, 0, 4}, {1, 6, 10}, {3, 2, 5}};
    const SpanList b{{0, 3, 5}, {0, 7, 12}, {1, 2, 8}, {2, 0, 9}};
    EXPECT_EQ(Spans::Intersect(a, b), (SpanList{{0, 3, 5}, {0, 7, 10}, {1, 2, 4}, {1, 6, 8}}));
    EXPECT_EQ(Spans::Subtract(a, b), (SpanList{{0, 0, 3}, {0, 5, 7}, {1, 0, 2}, {1, 8, 10}, {3, 2, 5}}));
}

TEST(SpansTest, OffsetMovesEverySpan)
{
    EXPECT_EQ(Spans::Offset(SpanList{{0, 1, 3}, {4, -2, 0}}, 5, -1), (SpanList{{-1, 6, 8}, {3, 3, 5}}));
}

TEST(SpansTest, ContainsIsHalfOpen)
{
    const SpanList spans{{0, 2, 4}, {0, 6, 7}, {1, -3, -1}};
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case& c : {Case{2, 0, true}, Case{3, 0, true}, Case{4, 0, false}, Case{5, 0, false}, Case{6, 0, true},
                          Case{7, 0, false}, Case{1, 0, false}, Case{-3, 1, true}, Case{-1, 1, false}, Case{2, 1, false},
                          Case{2, -1, false}, Case{2, 2, false}})
        EXPECT_EQ(Spans::Contains(spans, c.x, c.y), c.inside) << c.x << "," << c.y;
}

}
