/*
 * Tests PageRange's text form, the rule that from never exceeds to, overlap, combining, ordering
 * and adjacency. Each setter refuses a from after to by throwing and leaves the range as it was.
 */
#include <gtest/gtest.h>

#include "pdcore/datamodel/specialpages/PageRange.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;

TEST(PageRangeTest, TextShowsOnePageOnceAndARangeWithADash) {
    EXPECT_EQ(PageRange(3, 3).GetRange(), CKString("3"));
    EXPECT_EQ(PageRange(1, 4).GetRange(), CKString("1-4"));
    // The full unsigned range prints both ends in decimal with no overflow.
    EXPECT_EQ(PageRange(0, 4294967295u).GetRange(), CKString("0-4294967295"));
}

TEST(PageRangeTest, FromAfterToIsRefusedAndTheRangeKept) {
    try {
        // The exception thrown from the constructor names SetRange, so the constructor goes
        // through that setter.
        PageRange(7, 3);
        FAIL() << "no exception";
    } catch (const ExceptionFromGreaterThanToRange& failure) {
        EXPECT_EQ(failure.GetFunctionName(), CKString("PageRange::SetRange"));
    }
    PageRange range(2, 5);
    EXPECT_THROW(range.SetFrom(6), ExceptionFromGreaterThanToRange);
    EXPECT_THROW(range.SetTo(1), ExceptionFromGreaterThanToRange);
    EXPECT_THROW(range.SetRange(9, 8), ExceptionFromGreaterThanToRange);
    // None of the three refused setters changed the range.
    EXPECT_EQ(range, PageRange(2, 5));
    // The order matters here: SetTo(9) first widens to 2-9, so SetFrom(9) is allowed; the other
    // way round, SetFrom(9) against to 5 would throw.
    range.SetTo(9);
    range.SetFrom(9);
    EXPECT_EQ(range, PageRange(9, 9));
}

TEST(PageRangeTest, OverlapsWhenTheyShareAPage) {
    const struct {
        PageRange a;
        PageRange b;
        bool overlaps;
    } cases[] = {
        {{1, 4}, {4, 9}, true}, {{1, 3}, {4, 9}, false}, {{4, 9}, {1, 3}, false}, {{2, 8}, {3, 4}, true},
        {{3, 4}, {2, 8}, true}, {{5, 5}, {5, 5}, true},  {{5, 5}, {6, 6}, false},
    };
    // Ranges are inclusive, so 1-4 and 4-9 share page 4, and the test runs in both directions to
    // show overlap is symmetric.
    for (const auto& test : cases) {
        EXPECT_EQ(test.a.Overlaps(test.b), test.overlaps) << test.a.GetRange().str() << " " << test.b.GetRange().str();
    }
}

TEST(PageRangeTest, CombineSpansBothAndOrderIsByFromThenTo) {
    // Combine spans from the smallest from to the largest to, even across a gap: 1-2 and 7-8 give
    // 1-8.
    EXPECT_EQ(PageRange(5, 9).Combine(PageRange(1, 6)), PageRange(1, 9));
    EXPECT_EQ(PageRange(1, 2).Combine(PageRange(7, 8)), PageRange(1, 8));
    // Order compares from first, so 1-9 comes before 2-3, and only then to.
    EXPECT_TRUE(PageRange(1, 9) < PageRange(2, 3));
    EXPECT_TRUE(PageRange(2, 3) < PageRange(2, 4));
    EXPECT_FALSE(PageRange(2, 4) < PageRange(2, 4));
    // IsFollowedBy holds only when the next from is exactly one past this to: 3 then 4, not 5.
    EXPECT_TRUE(PageRange(3, 3).IsFollowedBy(PageRange(4, 6)));
    EXPECT_FALSE(PageRange(3, 3).IsFollowedBy(PageRange(5, 6)));
    // The top page is not followed by page 0, so the check does not wrap around.
    EXPECT_FALSE(PageRange(1, 4294967295u).IsFollowedBy(PageRange(0, 0)));
}
