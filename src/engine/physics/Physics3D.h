#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

// A half-line in world space.
struct Ray {
    core::Vector3 origin;
    core::Vector3 direction{0.0f, 0.0f, 1.0f};
};

// One collider along a ray.
struct RaycastHit {
    Ref<GameObject> gameObject;  // the object carrying the collider
    core::Vector3 point;
    float distance = 0.0f;
};

// The 3D physics queries that UI code may ask. The engine simulates only 2D physics (see
// Physics2D): there are no 3D colliders, so every query finds nothing. A 3D backend, or a test
// that needs hits, plugs in through SetRaycastProvider; core::Statics removes it again.
class Physics3D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int32_t kAllLayers = -1;

    // Every collider hit along the ray within maxDistance on the masked layers, in the order
    // the provider reports them (nearest first by convention). Empty without a provider.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int32_t layerMask = kAllLayers);

    using RaycastProvider =
        std::function<std::vector<RaycastHit>(const Ray& ray, float maxDistance, int32_t mask)>;
    static void SetRaycastProvider(RaycastProvider provider);
    static bool HasRaycastProvider();
};

}  // namespace engine
