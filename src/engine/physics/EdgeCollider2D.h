#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through points (object space), solid from both sides, with rounded thickness
// edgeRadius. Lines have no area: on a dynamic body they collide but add no inertia.
class EdgeCollider2D : public Collider2D {
public:
    static constexpr size_t kMaxPoints = 1024;

    EdgeCollider2D();

    const std::vector<core::Vector2>& points() const { return points_; }
    // Refused (logged) with a non-finite point or more than kMaxPoints points.
    void SetPoints(std::vector<core::Vector2> points);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    void BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const override;

private:
    std::vector<core::Vector2> points_;
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
