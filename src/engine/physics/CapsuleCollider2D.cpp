/*
 * Builds a capsule from two end circles and a box between them, or from one circle when the
 * straight part is negligible. BuildShapes passes the collider's own settings and world scale to
 * the static AddCapsule, which uses no collider state and so serves other callers too.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/Transform.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

void CapsuleCollider2D::SetSize(core::Vector2 size) {
    if (!detail::Finite(size) || size.x < 0.0f || size.y < 0.0f) {
        core::Log::Error("physics", "capsule size must be finite and >= 0 ('" + name() + "')");
        return;
    }
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::AddCapsule(detail::ShapeSink& sink, const detail::ShapeFrame& frame,
                                   core::Vector2 center, core::Vector2 size,
                                   CapsuleDirection2D direction, core::Vector2 scale) {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    // Measured in the world: the ends stay round under a non-uniform scale.
    const float sAlong = std::max(std::fabs(vertical ? scale.y : scale.x), 1.0e-6f);
    // The floor on both scales keeps the divisions below finite when an axis is scaled to 0; fabs
    // lets a mirrored object keep positive lengths.
    const float sAcross = std::max(std::fabs(vertical ? scale.x : scale.y), 1.0e-6f);
    const float radius = 0.5f * (vertical ? size.x : size.y) * sAcross;
    const float halfLength = std::max(0.0f, 0.5f * (vertical ? size.y : size.x) * sAlong - radius);
    const core::Vector2 along = vertical ? core::Vector2(0.0f, 1.0f) : core::Vector2(1.0f, 0.0f);
    const core::Vector2 across = vertical ? core::Vector2(1.0f, 0.0f) : core::Vector2(0.0f, 1.0f);
    // Points go through the frame, which applies the scale, so world lengths are divided by it
    // first. A vertical 50 x 100 capsule at scale (1, 2) has radius 25 and halfLength 100 - 25 =
    // 75, giving a = (0, 37.5) and r = (25, 0).
    const core::Vector2 a = along * (halfLength / sAlong);
    const core::Vector2 r = across * (radius / sAcross);
    const float worldRadius = detail::ToMeters(radius);
    // A box this short would be degenerate, so the circle alone stands for the capsule.
    if (detail::ToMeters(halfLength) < detail::kMinHalfExtent) {
        sink.AddCircle(frame.Point(center), worldRadius);
        return;
    }
    sink.AddCircle(frame.Point(center + a), worldRadius);
    sink.AddCircle(frame.Point(center - a), worldRadius);
    sink.AddConvex({frame.Point(center - a - r), frame.Point(center + a - r),
                    frame.Point(center + a + r), frame.Point(center - a + r)});
}

void CapsuleCollider2D::BuildShapes(const detail::ShapeFrame& frame,
                                    detail::ShapeSink& sink) const {
    const core::Vector3 scale = transform()->lossyScale();
    AddCapsule(sink, frame, offset(), size_, direction_, core::Vector2(scale));
}

}  // namespace engine
