/*
 * Computes a sprite renderer's world bounds from its sprite or size, and lets animation read and
 * write its colour.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

core::Bounds SpriteRenderer::bounds() const {
    core::Bounds local;
    if (drawMode != SpriteDrawMode::Simple) {
        // Sliced and tiled drawing take their area from size, centred on the object, so the
        // sprite's pivot plays no part.
        local = core::Bounds(core::Vector3(), core::Vector3(size.x, size.y, 0.0f));
    } else if (sprite) {
        local = sprite->bounds();
    }
    const core::Vector3 scale = transform()->lossyScale();
    const core::Vector3 centre = transform()->TransformPoint(local.center);
    // A negative scale mirrors the sprite but must not give a negative size: width 2 at scale -1.5
    // gives 3.
    const core::Vector3 extent(std::fabs(local.size().x * scale.x),
                               std::fabs(local.size().y * scale.y), 0.0f);
    return core::Bounds(centre, extent);
}

bool SpriteRenderer::TryGetAnimated(std::string_view property, float& value) const {
    return AnimatedColor::TryGet(color, property, value);
}

bool SpriteRenderer::TrySetAnimated(std::string_view property, float value) {
    return AnimatedColor::TrySet(color, property, value);
}

}  // namespace engine
