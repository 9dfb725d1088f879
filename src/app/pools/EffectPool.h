#pragma once

#include <cstdint>
#include <functional>

#include "engine/GameObject.h"

// Where pooled effect objects go back when they are done: the application's pools register
// their release here (category = the pool key). Until one is registered a released object is
// switched off, which is how a pool keeps its idle objects.
class EffectPool {
public:
    using Releaser = std::function<void(engine::GameObject* object, int32_t category)>;

    static void ReleaseGO(engine::GameObject* object, int32_t category);
    // Null goes back to switching objects off. Reset with the statics.
    static void SetReleaser(Releaser releaser);
};
