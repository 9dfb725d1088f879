/*
 * Checks that a scratch stack hands each nesting depth its own storage, empties it when the lease
 * ends and keeps its capacity for the next lease at that depth.
 */
#include "engine/ui/ScratchStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Lists {
    std::vector<int> items;
    int releases = 0;
    void Release() {
        items.clear();
        ++releases;
    }
};

TEST(ScratchStack, NestedLeasesGetTheirOwnStorageAndKeepItForTheNextCall) {
    engine::ScratchStack<Lists> stack;
    Lists* outerSeen = nullptr;
    const int* outerData = nullptr;
    {
        const auto outer = stack.Take();
        outer->items.assign(100, 1);
        // Both raw pointers outlive the outer lease and are only compared, never read through.
        outerSeen = &*outer;
        outerData = outer->items.data();
        {
            const auto inner = stack.Take();
            EXPECT_NE(&*inner, outerSeen);
            inner->items.assign(3, 2);
        }
        EXPECT_EQ(outer->items, std::vector<int>(100, 1)) << "the inner lease left it alone";
    }
    const auto again = stack.Take();
    EXPECT_EQ(&*again, outerSeen);  // the same depth gets the same storage back
    EXPECT_TRUE(again->items.empty());
    // Released once, by the outer lease; the inner one had other storage.
    EXPECT_EQ(again->releases, 1);
    again->items.assign(100, 3);
    EXPECT_EQ(again->items.data(), outerData) << "no new allocation for the same size";
}

TEST(ScratchStack, ATypeWithoutReleaseIsCleared) {
    engine::ScratchStack<std::vector<int>> stack;
    { stack.Take()->assign(5, 7); }
    // The lease above ended with its statement, so its five values must be gone.
    EXPECT_TRUE(stack.Take()->empty());
}

}  // namespace
