/*
 * Keeps a checked list of points and a radius, and hands the line to the physics shapes one
 * segment at a time. Both setters check before they store, so a refused value leaves the former
 * shape in place, and call ShapeChanged only after storing.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-50.0f, 0.0f}, {50.0f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<core::Vector2> points) {
    if (points.size() > kMaxPoints) {
        core::Log::Error("physics", "an edge takes at most " + std::to_string(kMaxPoints) +
                                        " points ('" + name() + "')");
        return;
    }
    if (!std::all_of(points.begin(), points.end(),
                     [](core::Vector2 p) { return detail::Finite(p); })) {
        core::Log::Error("physics", "edge points must be finite ('" + name() + "')");
        return;
    }
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        core::Log::Error("physics", "edge radius must be a finite value >= 0 ('" + name() + "')");
        return;
    }
    edgeRadius_ = radius;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const {
    // Neighbouring points share an edge: four points give three edges, one or none gives none.
    // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        sink.AddEdge(frame.Point(points_[i] + offset()), frame.Point(points_[i + 1] + offset()),
                     frame.Radius(edgeRadius_));
    }
}

}  // namespace engine
