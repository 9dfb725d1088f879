#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of size (full width and height) centred on the offset, turned and scaled with
// its object.
class BoxCollider2D : public Collider2D {
public:
    core::Vector2 size() const { return size_; }
    // Negative or non-finite sizes are refused (logged). A box without area has no shape.
    void SetSize(core::Vector2 size);

    void BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const override;

private:
    core::Vector2 size_{100.0f, 100.0f};
};

}  // namespace engine
