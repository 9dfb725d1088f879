/*
 * Converts the physics enums to and from scene values: they are written as numbers and read from
 * either a number or a name. One macro generates the ToValue and FromValue pair for each enum, and
 * both hand over to two shared functions that work on plain int32_t. Each enum needs a list of
 * names and a list of values in the same order, since a name is matched to its value by position
 * alone.
 */
#include "engine/physics/PhysicsTypes.h"

#include <cmath>
#include <string>

namespace engine::detail {

// Looks v up in two parallel arrays of count entries and returns the matching value. Text must
// match a name exactly, case included; unknown names and numbers throw ReflectError.
int32_t PhysicsEnumFromValue(const core::Value& v, const char* typeName, const char* const* names,
                             const int32_t* values, int count) {
    if (v.IsText()) {
        for (int i = 0; i < count; ++i) {
            if (v.AsText() == names[i]) {
                return values[i];
            }
        }
        throw core::ReflectError(std::string("unknown ") + typeName + " '" + v.AsText() + "'");
    }
    if (v.IsNumber()) {
        // Compared as doubles, so 1.5 matches nothing and is refused, not cut down to 1.
        const double d = v.ToDouble();
        for (int i = 0; i < count; ++i) {
            if (d == static_cast<double>(values[i])) {
                return values[i];
            }
        }
        throw core::ReflectError(std::string("no ") + typeName + " has the value " +
                                 std::to_string(d));
    }
    core::detail::ThrowReflectValue(typeName, v);
}

// Always writes the number, so a value read by name is written back as a number.
core::Value PhysicsEnumToValue(int32_t v) {
    return core::Value(v);
}

}  // namespace engine::detail

// The raw array is filled by kCount, which counts the values, so the name list must have at least
// as many entries.
#define ENGINE_PHYSICS_ENUM_IMPL(E, ...)                                               \
    core::Value core::ReflectTraits<engine::E>::ToValue(const engine::E& e) {          \
        return engine::detail::PhysicsEnumToValue(static_cast<int32_t>(e));            \
    }                                                                                  \
    engine::E core::ReflectTraits<engine::E>::FromValue(const core::Value& v) {        \
        using enum engine::E;                                                          \
        static const engine::E kValues[] = {__VA_ARGS__};                              \
        static const char* const kNames[] = {ENGINE_PHYSICS_NAMES_##E};                \
        constexpr int kCount = static_cast<int>(sizeof(kValues) / sizeof(kValues[0])); \
        int32_t raw[kCount];                                                           \
        for (int i = 0; i < kCount; ++i)                                               \
            raw[i] = static_cast<int32_t>(kValues[i]);                                 \
        return static_cast<engine::E>(                                                 \
            engine::detail::PhysicsEnumFromValue(v, #E, kNames, raw, kCount));         \
    }

#define ENGINE_PHYSICS_NAMES_RigidbodyType2D "Dynamic", "Kinematic", "Static"
// Eight names cover every combination of the three flags. The two "AndRotation" names have no
// enumerator of their own and stand for 1 | 4 = 5 and 2 | 4 = 6.
#define ENGINE_PHYSICS_NAMES_RigidbodyConstraints2D                                   \
    "None", "FreezePositionX", "FreezePositionY", "FreezePosition", "FreezeRotation", \
        "FreezePositionXAndRotation", "FreezePositionYAndRotation", "FreezeAll"
#define ENGINE_PHYSICS_NAMES_CollisionDetectionMode2D "Discrete", "Continuous"
#define ENGINE_PHYSICS_NAMES_RigidbodySleepMode2D "NeverSleep", "StartAwake", "StartAsleep"
#define ENGINE_PHYSICS_NAMES_CapsuleDirection2D "Vertical", "Horizontal"

// Used at global scope, because the generated members belong to core::ReflectTraits. The values
// must follow the order of the name list above.
ENGINE_PHYSICS_ENUM_IMPL(RigidbodyType2D, Dynamic, Kinematic, Static)
ENGINE_PHYSICS_ENUM_IMPL(RigidbodyConstraints2D, None, FreezePositionX, FreezePositionY,
                         FreezePosition, FreezeRotation, FreezePositionX | FreezeRotation,
                         FreezePositionY | FreezeRotation, FreezeAll)
ENGINE_PHYSICS_ENUM_IMPL(CollisionDetectionMode2D, Discrete, Continuous)
ENGINE_PHYSICS_ENUM_IMPL(RigidbodySleepMode2D, NeverSleep, StartAwake, StartAsleep)
ENGINE_PHYSICS_ENUM_IMPL(CapsuleDirection2D, Vertical, Horizontal)
