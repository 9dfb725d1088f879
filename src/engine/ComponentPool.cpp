#include "engine/ComponentPool.h"

#include <array>
#include <mutex>
#include <vector>

namespace engine::detail {

namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kClasses = kComponentPoolMaxBlock / kGrain;
constexpr size_t kChunkBytes = 64 * 1024;

// Freed blocks of a class are kept in a list threaded through the blocks themselves and
// reused first; chunks are never given back (components are made again by the next scene).
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> freeLists{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    size_t left = 0;
    size_t inUse = 0;
};

Pool& ThePool() {
    // Never destroyed: blocks may be freed by statics torn down after it.
    static Pool* pool = new Pool();
    return *pool;
}

size_t ClassOf(size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* ComponentPoolAllocate(size_t bytes) {
    Pool& pool = ThePool();
    const size_t cls = ClassOf(bytes);
    const size_t size = (cls + 1) * kGrain;
    std::lock_guard lock(pool.mutex);
    ++pool.inUse;
    if (FreeBlock* block = pool.freeLists[cls]) {
        pool.freeLists[cls] = block->next;
        return block;
    }
    if (pool.left < size) {
        // Not zeroed: every block is constructed over before use, and zeroing 64 KiB a chunk
        // cost more than the scene's components placed in it.
        pool.chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
        pool.cursor = pool.chunks.back().get();
        pool.left = kChunkBytes;
    }
    void* block = pool.cursor;
    pool.cursor += size;
    pool.left -= size;
    return block;
}

void ComponentPoolFree(void* block, size_t bytes) {
    if (block == nullptr) {
        return;
    }
    Pool& pool = ThePool();
    const size_t cls = ClassOf(bytes);
    std::lock_guard lock(pool.mutex);
    --pool.inUse;
    pool.freeLists[cls] = new (block) FreeBlock{pool.freeLists[cls]};
}

size_t ComponentPoolBlocksInUse() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.inUse;
}

}  // namespace engine::detail
