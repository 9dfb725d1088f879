#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A capsule of size (full width and height) standing along direction: a vertical capsule has
// half-circle ends of diameter size.x (a capsule no taller than wide is a circle). Box2D has no
// capsule: it is made of two circles and a box.
class CapsuleCollider2D : public Collider2D {
public:
    core::Vector2 size() const { return size_; }
    void SetSize(core::Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const override;

    // The shapes of such a capsule placed by frame (also used by the capsule query).
    static void AddCapsule(detail::ShapeSink& sink, const detail::ShapeFrame& frame,
                           core::Vector2 center, core::Vector2 size, CapsuleDirection2D direction,
                           core::Vector2 scale);

private:
    core::Vector2 size_{50.0f, 100.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
