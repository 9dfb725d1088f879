#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/Math.h"
#include "engine/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a query. Converts to true when something was hit.
struct RaycastHit2D {
    core::Vector2 point;     // on the surface of the collider hit
    core::Vector2 normal;    // of that surface, pointing back towards the query
    core::Vector2 centroid;  // where the cast shape's centre was at the hit
    float distance = 0.0f;   // along the cast, scene units; 0 for shapes overlapping at the start
    float fraction = 0.0f;   // distance / cast length
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;

    Transform* transform() const;
    explicit operator bool() const { return collider.get() != nullptr; }
};

// The 2D physics of the running runtime: settings, the layer collision matrix and the queries.
// Positions and lengths are in scene units; Box2D works in metres inside (kUnitsPerMeter scene
// units to the metre), so that launch speeds of thousands of units per second stay well within
// its per-step limit (2 m per step: 10000 units / s at the default fixed step). Angles are in
// degrees. The world steps once per fixed step of the engine's frame (Time::fixedDeltaTime);
// the collision and trigger callbacks raised by a step are called right after it.
//
// Queries see the scene as it is when they are made (moved transforms are pushed to Box2D
// first). Each takes a layer mask (objects on other layers are not seen) and a trigger policy.
class Physics2D {
public:
    static constexpr float kUnitsPerMeter = 100.0f;
    static constexpr int32_t kAllLayers = -1;
    static constexpr int32_t kIgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Longer casts are cut to this length.
    static constexpr float kMaxCastDistance = 1.0e6f;

    // Settings (core::Statics puts them back to these defaults).
    static core::Vector2 gravity();  // (0, 0)
    static void SetGravity(core::Vector2 unitsPerSecondSquared);
    static int32_t velocityIterations();           // 8
    static void SetVelocityIterations(int32_t n);  // 1..100
    static int32_t positionIterations();           // 3
    static void SetPositionIterations(int32_t n);  // 1..100
    static bool queriesHitTriggers();              // true: what QueryTriggers::UseGlobal means
    static void SetQueriesHitTriggers(bool value);
    static bool queriesStartInColliders();  // true: shapes around a query's start count
    static void SetQueriesStartInColliders(bool value);
    static float velocityThreshold();  // 100 units / s: slower impacts do not bounce
    static void SetVelocityThreshold(float unitsPerSecond);

    // The layer collision matrix (symmetric; all layers meet by default).
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    // The mask of layers that meet layer.
    static int32_t GetLayerCollisionMask(int32_t layer);
    static void SetLayerCollisionMask(int32_t layer, int32_t mask);

    // Pushes moved transforms into the bodies now (queries and steps do it themselves).
    static void SyncTransforms();
    // Runs one step of dt seconds outside the frame, callbacks included (tools, benchmarks).
    static void Simulate(float dt);

    // The nearest hit along the ray, or an empty hit.
    static RaycastHit2D Raycast(core::Vector2 origin, core::Vector2 direction,
                                float distance = kInfinity,
                                int32_t layerMask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray crosses, nearest first (one hit per collider).
    static std::vector<RaycastHit2D> RaycastAll(core::Vector2 origin, core::Vector2 direction,
                                                float distance = kInfinity,
                                                int32_t layerMask = kDefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A circle swept along direction: the nearest hit, or every hit nearest first. Colliders
    // that the circle overlaps at its start are hits at distance 0 (unless
    // queriesStartInColliders is off).
    static RaycastHit2D CircleCast(core::Vector2 origin, float radius, core::Vector2 direction,
                                   float distance = kInfinity,
                                   int32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit2D> CircleCastAll(
        core::Vector2 origin, float radius, core::Vector2 direction, float distance = kInfinity,
        int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Colliders overlapping a point or a shape. The single forms return the collider nearest to
    // the query's centre (null when none); the All forms every one, nearest first.
    static Collider2D* OverlapPoint(core::Vector2 point, int32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapPointAll(
        core::Vector2 point, int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static Collider2D* OverlapCircle(core::Vector2 point, float radius,
                                     int32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapCircleAll(
        core::Vector2 point, float radius, int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same into a list the caller keeps (cleared first): for per-frame callers, which then
    // allocate nothing once the list has grown.
    static void OverlapCircleAll(core::Vector2 point, float radius, std::vector<Collider2D*>& out,
                                 int32_t layerMask = kDefaultRaycastLayers,
                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    // size: full width and height; angle in degrees.
    static Collider2D* OverlapBox(core::Vector2 point, core::Vector2 size, float angle,
                                  int32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapBoxAll(
        core::Vector2 point, core::Vector2 size, float angle,
        int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // size: full width and height of the capsule standing along direction, then turned by angle.
    static Collider2D* OverlapCapsule(core::Vector2 point, core::Vector2 size,
                                      CapsuleDirection2D direction, float angle,
                                      int32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapCapsuleAll(
        core::Vector2 point, core::Vector2 size, CapsuleDirection2D direction, float angle,
        int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace engine
