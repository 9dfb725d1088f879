/*
 * Keeps a checked radius and hands the sink one circle, its centre placed and its radius scaled by
 * the frame; a refused radius leaves the old one in force.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "core/Log.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        core::Log::Error("physics", "circle radius must be a finite value >= 0 ('" + name() + "')");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const {
    sink.AddCircle(frame.Point(offset()), frame.Radius(radius_));
}

}  // namespace engine
