#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class PhysicsMaterial2D;

namespace detail {
struct BodyBinding;
class PhysicsWorld;
}  // namespace detail

// A body of the 2D physics world, moved by the simulation and moving its object (and the
// colliders on it and below it). Units: scene units, seconds, degrees; forces in mass x
// units / s^2, impulses in mass x units / s. The mass is set, never derived from the shapes;
// centre of mass and inertia follow the attached shapes.
//
// The body follows its transform: moving the object by code (or any ancestor) moves the body
// before the next step; the step writes position and rotation back. Disabling the component
// (or deactivating the object) takes the body out of the simulation like simulated = false.
class Rigidbody2D : public Behaviour {
public:
    static constexpr float kMinimumMass = 0.0001f;

    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Switchable at any time; velocity is kept, except that a static body stops.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    core::Vector2 velocity() const;
    void SetVelocity(core::Vector2 unitsPerSecond);
    float angularVelocity() const;  // degrees / s, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    float mass() const { return mass_; }
    // Values at or below 0 become kMinimumMass.
    void SetMass(float mass);
    float drag() const { return drag_; }  // linear damping, 1/s
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float inertia() const;  // mass x units^2
    core::Vector2 worldCenterOfMass() const;

    RigidbodyConstraints2D constraints() const { return constraints_; }
    // Frozen axes keep their value; a body frozen entirely is neither pushed nor turned.
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    bool simulated() const { return simulated_; }
    // false: no motion, no contacts, not seen by queries.
    void SetSimulated(bool simulated);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    // Used by attached colliders that have no material of their own.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The body's placement; setting it moves the body and its object at once.
    core::Vector2 position() const;
    void SetPosition(core::Vector2 position);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    // Moves (turns) to the target during the next step, colliding on the way; the velocity is
    // the same afterwards as before.
    void MovePosition(core::Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(core::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(core::Vector2 force, core::Vector2 position,
                            ForceMode2D mode = ForceMode2D::Force);
    // Force: mass x units^2 / s^2 (radian measure); Impulse: mass x units^2 / s.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    int32_t attachedColliderCount() const;
    std::vector<Collider2D*> GetAttachedColliders() const;
    // Any attached collider touches other (or one of the layers).
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int32_t layerMask = -1) const;

    // Engine-internal.
    detail::BodyBinding& physicsBinding() const { return *binding_; }
    // The Box2D body type in effect (a dynamic body frozen entirely runs as kinematic).
    int32_t InternalBodyType() const;
    // Creates the Box2D body in world (placed at the transform) or destroys it.
    void CreateBody(detail::PhysicsWorld& world);
    void DestroyBody();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyEnabled();
    void ApplyType();
    void ApplyFlags();
    void ApplyDamping();
    bool FrozenEntirely() const;
    void SyncFromBody();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    core::Vector2 velocity_;        // kept while there is no Box2D body
    float angularVelocity_ = 0.0f;  // degrees / s
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial_;
    std::unique_ptr<detail::BodyBinding> binding_;
};

}  // namespace engine
