#pragma once

#include <cstdint>

#include "app/pools/PoolComponents.h"
#include "data/GDDefinesTestSupport.h"
#include "engine/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace pooltest {

// The pool limits as the server sends them; `kept` is the one the pools keep.
inline void LoadPoolDefines(int32_t prefabsKept, int32_t particlesKept) {
    datatest::LoadDefines({{"POOL_PREFAB_MAX_OBJECTS", "number", prefabsKept + 100},
                           {"POOL_PREFAB_MAX_OBJECTS_ANDROID", "number", prefabsKept},
                           {"POOL_PARTICLES_MAX_OBJECTS", "number", particlesKept + 100},
                           {"POOL_PARTICLES_MAX_OBJECTS_ANDROID", "number", particlesKept}});
}

}  // namespace pooltest
