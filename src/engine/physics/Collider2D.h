#pragma once

#include <cstdint>
#include <memory>

#include "core/Math.h"
#include "engine/Behaviour.h"

namespace engine {

class PhysicsMaterial2D;
class Rigidbody2D;

namespace detail {
struct ColliderBinding;
struct ShapeFrame;
class ShapeSink;
}  // namespace detail

// A 2D shape in the physics world. It belongs to the nearest Rigidbody2D on its object or an
// ancestor; without one it is static. Its world size follows the transform's scale. A trigger
// takes part in no collision but reports overlaps (OnTrigger*2D); a disabled collider (or one
// on an inactive object) is out of the world. Changes take effect at the next physics step or
// query.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Shift of the shape in the object's own space (scene units).
    core::Vector2 offset() const { return offset_; }
    void SetOffset(core::Vector2 offset);

    // The material shared with whoever else holds it (null: the body's, else the default).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // A material of this collider alone: on first use a copy of the one in effect replaces the
    // shared one, so that changing it leaves other colliders alone.
    std::shared_ptr<PhysicsMaterial2D> material();
    // The values in effect (own material, else the body's, else the defaults).
    float friction() const;
    float bounciness() const;

    // The body this collider belongs to (null: static).
    Rigidbody2D* attachedRigidbody() const;
    // World box around the shapes (empty at the object's position while out of the world).
    core::Bounds bounds() const;
    bool OverlapPoint(core::Vector2 point) const;
    // In solid contact, or overlapping as a trigger, at the last physics step.
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int32_t layerMask = -1) const;
    // Box2D fixtures the shape was made of (0 while out of the world).
    int32_t shapeCount() const;

    // Engine-internal.
    detail::ColliderBinding& physicsBinding() const { return *binding_; }
    virtual void BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const = 0;

protected:
    Collider2D();
    // Subclasses call this when a shape setting changes.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isTrigger_ = false;
    core::Vector2 offset_;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial_;
    bool ownsMaterial_ = false;  // sharedMaterial_ was made by material() for this one alone
    std::unique_ptr<detail::ColliderBinding> binding_;
};

}  // namespace engine
