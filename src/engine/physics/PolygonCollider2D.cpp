/*
 * Holds an outline of points and, when shapes are built, hands it to the sink, which splits it
 * into convex pieces. SetPoints checks the whole list before replacing the old one, so a refused
 * call leaves the collider as it was.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : points_{{-50.0f, -50.0f}, {50.0f, -50.0f}, {50.0f, 50.0f}, {-50.0f, 50.0f}} {}

void PolygonCollider2D::SetPoints(std::vector<core::Vector2> points) {
    if (points.size() > kMaxPoints) {
        core::Log::Error("physics", "a polygon takes at most " + std::to_string(kMaxPoints) +
                                        " points ('" + name() + "')");
        return;
    }
    if (!std::all_of(points.begin(), points.end(),
                     [](core::Vector2 p) { return detail::Finite(p); })) {
        core::Log::Error("physics", "polygon points must be finite ('" + name() + "')");
        return;
    }
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const detail::ShapeFrame& frame,
                                    detail::ShapeSink& sink) const {
    std::vector<b2Vec2> outline;
    outline.reserve(points_.size());
    // The offset is added in object space, before the frame maps the point, so it goes through the
    // same mapping as the outline.
    for (core::Vector2 p : points_) {
        outline.push_back(frame.Point(p + offset()));
    }
    sink.AddPolygon(std::move(outline));
}

}  // namespace engine
