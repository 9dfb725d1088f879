#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; its world radius is radius x the larger absolute world scale of its object.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // Changeable at any time; negative or non-finite values are refused (logged).
    void SetRadius(float radius);

    void BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const override;

private:
    float radius_ = 50.0f;
};

}  // namespace engine
