#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A polygon outline in the object's space (points in order, either winding; concave allowed,
// not crossing itself). Box2D takes convex pieces of at most 8 points: the outline is split.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr size_t kMaxPoints = 1024;

    PolygonCollider2D();

    const std::vector<core::Vector2>& points() const { return points_; }
    // Refused (logged) with a non-finite point or more than kMaxPoints points. Fewer than 3
    // usable points give no shape.
    void SetPoints(std::vector<core::Vector2> points);

    void BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const override;

private:
    std::vector<core::Vector2> points_;
};

}  // namespace engine
