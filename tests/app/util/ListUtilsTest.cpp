/*
 * Checks the in-place shuffle and the subset test on lists. The shuffle is proved by replaying the
 * same seeded draws by hand, so both the order of the draws and their bounds are part of what is
 * fixed here.
 */
#include "app/util/ListUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Random.h"

namespace {

TEST(ListUtilsTest, ShuffleSwapsEachIndexWithOneAtOrAfterIt) {
    std::vector<int> list(20);
    for (int i = 0; i < 20; ++i) {
        list[static_cast<size_t>(i)] = i;
    }
    core::Random random(42);
    ListUtils::Shuffle(list, random);

    // The same draws, replayed by hand: j in [i, count).
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) {
        expected[static_cast<size_t>(i)] = i;
    }
    // A second generator with the same seed gives the same draws, as long as the shuffle takes one
    // draw per index in rising order. The last draw, Range(19, 20), can only give 19, a swap with
    // itself.
    core::Random replay(42);
    for (int i = 0; i < 20; ++i) {
        const int j = replay.Range(i, 20);
        ASSERT_GE(j, i);
        std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(j)]);
    }
    EXPECT_EQ(list, expected);

    // Sorting must give 0 to 19 again, which shows that no element was lost or doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
    }
}

TEST(ListUtilsTest, ShuffleUsesTheSharedGeneratorByDefault) {
    std::vector<std::string> a = {"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> b = a;
    core::Random::Shared().Seed(7);
    ListUtils::Shuffle(a);
    // Seeded again because the first shuffle has moved the shared generator on.
    core::Random::Shared().Seed(7);
    ListUtils::Shuffle(b);
    EXPECT_EQ(a, b);

    std::vector<int> empty;
    ListUtils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ListUtilsTest, ContainsAll) {
    struct Case {
        std::vector<int> into, search;
        bool expected;
    };
    // Membership counts, not the number of copies: {2, 2, 2} is contained in {1, 2}.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {3, 1}, true}, {{1, 2}, {2, 2, 2}, true}, {{1}, {1, 4}, false}, {{}, {}, true},
        {{1, 2}, {}, true},        {{}, {1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListUtils::ContainsAll(c.into, c.search), c.expected);
    }
    EXPECT_TRUE(
        ListUtils::ContainsAll(std::vector<std::string>{"x", "y"}, std::vector<std::string>{"y"}));
}

}  // namespace
