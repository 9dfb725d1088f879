#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ReflectTraits.h"
#include "core/Reflectable.h"
#include "core/Value.h"

namespace engine {

// Surface of a collider: friction (0 = ice) and bounciness (0 = no bounce, 1 = elastic). Two
// touching colliders combine as Box2D does: friction = sqrt(f1 x f2), bounciness = max(b1, b2).
// Colliders hold materials by shared_ptr: one material may serve many colliders (changing it
// changes all of them, touching contacts included), or a collider may get one of its own.
class PhysicsMaterial2D : public core::Reflectable {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string name, float friction, float bounciness);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float friction() const { return friction_; }
    // Negative or non-finite values are refused (logged).
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // A stamp taken afresh at every change, unique across all materials of the process:
    // colliders compare it to notice a change or another material in the same place.
    uint64_t version() const { return version_; }

    // Named materials shared across scenes (core::Statics empties the table). Define makes or
    // updates the named material and returns it; Find returns null for an unknown name.
    static std::shared_ptr<PhysicsMaterial2D> Define(const std::string& name, float friction,
                                                     float bounciness);
    static std::shared_ptr<PhysicsMaterial2D> Find(std::string_view name);

private:
    std::string name_;
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
    uint64_t version_ = NextVersion();

    static uint64_t NextVersion();
};

}  // namespace engine

// Scene fields of material type take: null; the name of a defined material ("Hero"); or an
// object {"name": "Hero", "friction": 0.2, "bounciness": 0.9} that defines the named material
// (or, without a name, makes a material for that field alone). Copies of live objects share
// the material.
template <>
struct core::ReflectTraits<std::shared_ptr<engine::PhysicsMaterial2D>> {
    static core::Value ToValue(const std::shared_ptr<engine::PhysicsMaterial2D>& m);
    static std::shared_ptr<engine::PhysicsMaterial2D> FromValue(const core::Value& v);
    static std::string TypeName() { return "PhysicsMaterial2D"; }
};
