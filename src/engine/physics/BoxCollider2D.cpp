/*
 * Keeps a checked box size and hands the sink one four-cornered convex shape, its corners placed
 * through the frame.
 */
#include "engine/physics/BoxCollider2D.h"

#include "core/Log.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

void BoxCollider2D::SetSize(core::Vector2 size) {
    if (!detail::Finite(size) || size.x < 0.0f || size.y < 0.0f) {
        core::Log::Error("physics", "box size must be finite and >= 0 ('" + name() + "')");
        return;
    }
    size_ = size;
    ShapeChanged();
}

// Corners run in order around the outline: size 100 x 100 at offset (10, 0) goes (-40, -50), (60,
// -50), (60, 50), (-40, 50).
void BoxCollider2D::BuildShapes(const detail::ShapeFrame& frame, detail::ShapeSink& sink) const {
    const core::Vector2 h = size_ * 0.5f;
    const core::Vector2 o = offset();
    sink.AddConvex(
        {frame.Point(o + core::Vector2(-h.x, -h.y)), frame.Point(o + core::Vector2(h.x, -h.y)),
         frame.Point(o + core::Vector2(h.x, h.y)), frame.Point(o + core::Vector2(-h.x, h.y))});
}

}  // namespace engine
