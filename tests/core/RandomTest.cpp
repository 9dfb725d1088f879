/*
 * Pins down the contract of core::Random: which bounds a range includes, what a seed guarantees,
 * and how the two global generators relate. Seeds are fixed, so the statistical checks give the
 * same outcome on each run. The global generators, Shared and Visual, keep separate states, and
 * Statics::ResetAll returns both to the default seed.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Random.h"
#include "core/Statics.h"

namespace {

TEST(Random, IntRangeExcludesMaxAndReachesEveryValue) {
    core::Random random(1);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 5u);
    for (const auto& [value, count] : seen) {
        // The standard deviation of a count is about 40, so 1700 leaves a wide margin while still
        // catching a skewed mapping.
        EXPECT_GT(count, 1700) << value;  // roughly 2000 each
    }
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    // The span here is 2^32 - 1, which does not fit in an int, so the width has to be computed in
    // a wider or unsigned type.
    const int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    core::Random random(2);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Reversed float bounds still give a value between the two, unlike the integer overload.
        const float swapped = random.Range(1.0f, 0.5f);
        ASSERT_GE(swapped, 0.5f);
        ASSERT_LE(swapped, 1.0f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    core::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
    }
    // The mapping is ours, so the numbers are fixed for a seed whatever the library.
    core::Random c(5489);
    EXPECT_EQ(c.NextUInt(), 3499211612u);  // the first word of mt19937 at its default seed
}

TEST(Random, SharedAndVisualAreReseededByResetAll) {
    for (core::Random* random : {&core::Random::Shared(), &core::Random::Visual()}) {
        // Seeding and drawing first moves the state off the default, so the match below depends on
        // the reset.
        random->Seed(3);
        random->Range(0, 100);
        core::Statics::ResetAll();
        core::Random fresh(core::Random::DefaultSeed);
        EXPECT_EQ(random->Range(0, 1000000), fresh.Range(0, 1000000));
    }
}

TEST(Random, VisualDrawsLeaveTheSharedSequenceAlone) {
    EXPECT_NE(&core::Random::Visual(), &core::Random::Shared());
    core::Random::Shared().Seed(9);
    core::Random expected(9);
    for (int i = 0; i < 5; ++i) {
        core::Random::Visual().Value();
        EXPECT_EQ(core::Random::Shared().Value(), expected.Value()) << i;
    }
}

}  // namespace
