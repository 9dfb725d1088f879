#pragma once

#include <cstdint>
#include <string>

#include "core/ReflectTraits.h"
#include "core/Value.h"

namespace engine {

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

// Flags; combine with | (FreezePosition = X | Y, FreezeAll = everything).
enum class RigidbodyConstraints2D : int32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// Continuous detection keeps a fast body from passing through other moving bodies in one step
// (against static geometry Box2D is always continuous).
enum class CollisionDetectionMode2D : int32_t { Discrete = 0, Continuous = 1 };

enum class RigidbodySleepMode2D : int32_t { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

// Force: mass x units / s^2, applied over the next step. Impulse: mass x units / s, at once.
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

enum class CapsuleDirection2D : int32_t { Vertical = 0, Horizontal = 1 };

// Whether a query reports trigger colliders: as Physics2D::queriesHitTriggers says, or always,
// or never.
enum class QueryTriggers : int32_t { UseGlobal = 0, Collide = 1, Ignore = 2 };

namespace detail {
// Scene files may give these enums by number or by name ("Kinematic", "FreezeRotation").
int32_t PhysicsEnumFromValue(const core::Value& v, const char* typeName, const char* const* names,
                             const int32_t* values, int count);
core::Value PhysicsEnumToValue(int32_t v);
}  // namespace detail

}  // namespace engine

#define ENGINE_PHYSICS_ENUM_TRAITS(E)                     \
    template <>                                           \
    struct core::ReflectTraits<engine::E> {               \
        static core::Value ToValue(const engine::E& e);   \
        static engine::E FromValue(const core::Value& v); \
        static std::string TypeName() { return #E; }      \
    }

ENGINE_PHYSICS_ENUM_TRAITS(RigidbodyType2D);
ENGINE_PHYSICS_ENUM_TRAITS(RigidbodyConstraints2D);
ENGINE_PHYSICS_ENUM_TRAITS(CollisionDetectionMode2D);
ENGINE_PHYSICS_ENUM_TRAITS(RigidbodySleepMode2D);
ENGINE_PHYSICS_ENUM_TRAITS(CapsuleDirection2D);

#undef ENGINE_PHYSICS_ENUM_TRAITS
