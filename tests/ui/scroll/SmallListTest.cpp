/*
 * Pins down the growable list through its public array and Count: the array grows in steps, while
 * Count tells how many slots hold entries. The tests check the two apart, since Clear and
 * RemoveEnd lower Count and leave the array allocated, and indexing and searching obey different
 * limits.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/scroll/SmallList.h"

namespace {

TEST(SmallListTest, GrowsTo64ThenDoubles) {
    SmallList<int32_t> list;
    EXPECT_TRUE(list.data.empty());
    list.Add(7);
    EXPECT_EQ(list.data.size(), 64u);
    // With the 7 already in, 63 more adds fill the slots up to index 63; the 65th entry is the
    // first that needs a larger array.
    for (int32_t i = 1; i < 64; ++i) {
        list.Add(i);
    }
    EXPECT_EQ(list.data.size(), 64u);
    list.Add(64);
    EXPECT_EQ(list.data.size(), 128u);
    EXPECT_EQ(list.Count, 65);
    EXPECT_EQ(list[0], 7);
    EXPECT_EQ(list[64], 64);
}

TEST(SmallListTest, ClearKeepsTheArrayAndItsElements) {
    SmallList<float> list;
    list.Add(1.5f);
    list.Add(2.5f);
    const float* storage = list.data.data();
    list.Clear();
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.data.data(), storage);  // refilling after Clear allocates nothing
    EXPECT_FLOAT_EQ(list[1], 2.5f);        // indexing checks the array, not Count
    EXPECT_FALSE(list.Contains(1.5f));     // searches stop at Count
    list.Add(3.5f);
    EXPECT_EQ(list.data.data(), storage);
    EXPECT_EQ(list.GetIndex(3.5f), 0);
}

TEST(SmallListTest, RemoveEndTakesTheLastAndClearsItsSlot) {
    SmallList<int32_t> list;
    EXPECT_EQ(list.RemoveEnd(), 0);  // no array yet
    list.Add(4);
    list.Add(9);
    EXPECT_EQ(list.RemoveEnd(), 9);
    EXPECT_EQ(list.Count, 1);
    // Slot 1 is past Count but inside the 64 slots, so it can be read and shows the cleared value.
    EXPECT_EQ(list[1], 0);
    EXPECT_EQ(list.RemoveEnd(), 4);
    EXPECT_EQ(list.RemoveEnd(), 0);  // empty
    EXPECT_EQ(list.Count, 0);
}

TEST(SmallListTest, SearchFindsTheFirstMatch) {
    SmallList<int32_t> list;
    for (int32_t v : {5, 3, 5, 8}) {
        list.Add(v);
    }
    EXPECT_EQ(list.GetIndex(5), 0);
    EXPECT_EQ(list.GetIndex(8), 3);
    EXPECT_EQ(list.GetIndex(6), -1);
    EXPECT_TRUE(list.Contains(3));
}

TEST(SmallListTest, IndexPastTheArrayThrows) {
    SmallList<int32_t> list;
    EXPECT_THROW((void)list[0], std::out_of_range);
    list.Add(1);
    // One Add makes 64 slots, so 64 is the first index past the end.
    EXPECT_THROW((void)list[64], std::out_of_range);
    EXPECT_THROW((void)list[-1], std::out_of_range);
}

}  // namespace
