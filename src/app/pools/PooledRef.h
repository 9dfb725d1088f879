#pragma once

#include <cstdint>

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// A hold on one hand-out of a pooled object. The pool reuses its objects, so a plain Ref to one
// stays valid after its user released it and then names whatever the next user placed: this
// handle reads null as soon as the object goes back to the pool (or is destroyed), and stays
// null when the pool hands the same object out again.
class PooledRef {
public:
    PooledRef() = default;

    engine::GameObject* get() const;
    engine::GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        object_.reset();
        generation_ = 0;
    }

private:
    friend class Prefabs_Container;
    PooledRef(engine::GameObject* object, uint64_t generation)
        : object_(object), generation_(generation) {}

    engine::Ref<engine::GameObject> object_;
    uint64_t generation_ = 0;
};
