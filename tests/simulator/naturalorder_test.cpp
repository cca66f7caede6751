/*
 * Checks StreamNameLess both as the comparison of a std::sort and pair by pair in both directions,
 * so an order that holds one way only is caught.
 */
#include "simulator/naturalorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(StreamNameOrder, NumbersByValueThenDigitLedThenOthers)
{
    std::vector<CString> names = {"10", "9", "1a", "1", "abc", "", "2b"};
    std::sort(names.begin(), names.end(), StreamNameLess);
    const std::vector<CString> expected = {"1", "9", "10", "1a", "2b", "", "abc"};
    EXPECT_EQ(names, expected);

    struct Pair
    {
        const char* before;
        const char* after;
    };
    // The last pair lies beyond 64 bits, so converting to a machine integer could not order it.
    for (const Pair& pair : {Pair{"9z", "10b"}, Pair{"3ab", "3b"}, Pair{"12", "12A"}, Pair{"12A", "A12"},
                             Pair{"99999999999999999999", "100000000000000000000"}}) {
        EXPECT_TRUE(StreamNameLess(pair.before, pair.after)) << pair.before << " < " << pair.after;
        EXPECT_FALSE(StreamNameLess(pair.after, pair.before)) << pair.after << " > " << pair.before;
    }
    // Neither is less: leading zeros leave such names equivalent.
    for (const char* same : {"07", "007"}) {
        EXPECT_FALSE(StreamNameLess("7", same)) << same;
        EXPECT_FALSE(StreamNameLess(same, "7")) << same;
    }
}
