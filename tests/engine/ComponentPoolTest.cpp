/*
 * Checks the component pool at two levels: raw blocks allocated and freed by size, and components
 * that live on game objects through frames and destruction. Both compare the number of blocks in
 * use with a count taken at the start, so blocks held elsewhere do not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ComponentPool.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::detail::ComponentPoolAllocate;
using engine::detail::ComponentPoolBlocksInUse;
using engine::detail::ComponentPoolFree;

class Counter : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(ComponentPool, BlocksOfAClassAreLaidOutInOrderAndReusedOnceFreed) {
    const size_t before = ComponentPoolBlocksInUse();
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(ComponentPoolAllocate(40));
    }
    EXPECT_EQ(ComponentPoolBlocksInUse(), before + 100);
    // Rounded up to 48 bytes and carved one after the other (a chunk holds far more than 100).
    size_t adjacent = 0;
    // 100 blocks have 99 gaps. At least 90 must be exactly 48 bytes, which leaves room for a few
    // blocks that do not follow their predecessor.
    for (size_t i = 1; i < blocks.size(); ++i) {
        const auto gap =
            reinterpret_cast<uintptr_t>(blocks[i]) - reinterpret_cast<uintptr_t>(blocks[i - 1]);
        adjacent += gap == 48 ? 1 : 0;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % alignof(std::max_align_t), 0u);
    }
    EXPECT_GE(adjacent, 90u);
    void* last = blocks.back();
    ComponentPoolFree(last, 40);
    // 33 bytes also round up to 48, so this request falls in the same class as the freed 40. It
    // hands `last` out again, which keeps the loop below from freeing that block twice.
    EXPECT_EQ(ComponentPoolAllocate(33), last) << "a freed block of the class comes back first";
    for (void* block : blocks) {
        ComponentPoolFree(block, 40);
    }
    EXPECT_EQ(ComponentPoolBlocksInUse(), before);
}

class ComponentPoolFixture : public testsupport::EngineFixture {};

TEST_F(ComponentPoolFixture, ComponentsLiveInThePoolAndLeaveItWhenDestroyed) {
    const size_t before = ComponentPoolBlocksInUse();
    std::vector<Counter*> counters;
    for (int i = 0; i < 50; ++i) {
        counters.push_back(engine::GameObject::Create("c")->AddComponent<Counter>());
    }
#if ARENA_COMPONENT_POOL
    // Exactly one block per object: the Transform that comes with each object takes none.
    EXPECT_EQ(ComponentPoolBlocksInUse(), before + 50);
#endif
    Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    for (Counter* c : counters) {
        EXPECT_EQ(c->updates, 2);
    }
    for (Counter* c : counters) {
        engine::Object::Destroy(c->gameObject());
    }
    // Destroy is deferred, so the blocks return once this frame has ended.
    Step(1.0 / 60.0);
    EXPECT_EQ(ComponentPoolBlocksInUse(), before);
}

}  // namespace
