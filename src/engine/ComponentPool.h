#pragma once

// Engine-internal: where components live. A frame walks the behaviours in creation order; when
// each sits in its own heap block among game objects, transforms and names, a walk over
// thousands of them misses the caches at every step. Components are instead carved in creation
// order from large chunks, one size class per 16 bytes, so that the walk reads memory the
// processor can stream ahead of it.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/FrameHooks.h"

#if defined(__SANITIZE_ADDRESS__)
#define ARENA_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_COMPONENT_POOL 0
#endif
#endif
#ifndef ARENA_COMPONENT_POOL
#define ARENA_COMPONENT_POOL 1
#endif

namespace engine::detail {

// Blocks up to this size come from the pool; larger ones from operator new.
inline constexpr size_t kComponentPoolMaxBlock = 1024;

void* ComponentPoolAllocate(size_t bytes);
void ComponentPoolFree(void* block, size_t bytes);
// Blocks handed out and not yet freed (for tests).
size_t ComponentPoolBlocksInUse();

template <class T>
struct ComponentAllocator {
    using value_type = T;

    ComponentAllocator() = default;
    template <class U>
    ComponentAllocator(const ComponentAllocator<U>&) {}  // NOLINT: rebinding

    static constexpr bool kPooled =
        sizeof(T) <= kComponentPoolMaxBlock && alignof(T) <= alignof(std::max_align_t);

    T* allocate(size_t n) {
        if (kPooled && n == 1) {
            return static_cast<T*>(ComponentPoolAllocate(sizeof(T)));
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (kPooled && n == 1) {
            ComponentPoolFree(p, sizeof(T));
        } else {
            std::allocator<T>().deallocate(p, n);
        }
    }

    template <class U>
    bool operator==(const ComponentAllocator<U>&) const {
        return true;
    }
};

// A new default-constructed component (and its shared-pointer count) in one pooled block.
// Under the address sanitizer each component keeps a heap block of its own, so that a use
// after destruction is still caught.
template <class T>
std::shared_ptr<T> MakeComponent() {
#if ARENA_COMPONENT_POOL
    std::shared_ptr<T> component = std::allocate_shared<T>(ComponentAllocator<T>());
#else
    std::shared_ptr<T> component = std::make_shared<T>();
#endif
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        NoteFrameHooks(*component);
    }
    return component;
}

}  // namespace engine::detail
