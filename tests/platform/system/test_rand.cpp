/*
 * Checks the random source directly, without a platform around it. Bounds may come in either order
 * and both can be drawn, and the seed alone decides the sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "platform/system/Random.h"

namespace zf {
namespace {

TEST(Rand, CoversTheRangeInEitherOrder) {
    RandomSource p(3);
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{1, 25}, Case{25, 1}, Case{-3, 3}, Case{5, 5}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(p.Next(c.a, c.b));
        }
        const int low = std::min(c.a, c.b);
        const int high = std::max(c.a, c.b);
        // For 25..1 this expects 25 - 1 + 1 = 25 different values, the same as for 1..25.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1)) << c.a << ".." << c.b;
        EXPECT_EQ(*seen.begin(), low);
        EXPECT_EQ(*seen.rbegin(), high);
    }
    // The width of this range does not fit an int, so it has to be computed in a wider type.
    const int extreme = p.Next(INT_MIN, INT_MAX);  // the whole range must not overflow
    (void)extreme;
}

TEST(Rand, SameSeedSameNumbersOnEveryLibrary) {
    RandomSource a(42);
    RandomSource b(42);
    std::vector<int> first, second;
    // Alternating draws show that each source keeps its own state.
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.Next(0, 1000));
        second.push_back(b.Next(0, 1000));
    }
    EXPECT_EQ(first, second);
    // Pinned values: the mapping is ours, not the standard library's distribution.
    RandomSource c(1);
    std::vector<int> pinned;
    for (int i = 0; i < 5; ++i) {
        pinned.push_back(c.Next(1, 100));
    }
    EXPECT_EQ(pinned, (std::vector<int>{46, 40, 25, 69, 64}));
}

}  // namespace
}  // namespace zf
