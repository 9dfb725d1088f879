/*
 * Declares the renderer for a single sprite, whose drawMode decides whether its area comes from
 * the sprite or from size.
 */
#pragma once

#include <memory>

#include "core/Color.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : int32_t { Simple = 0, Sliced = 1, Tiled = 2 };
enum class SpriteMaskInteraction : int32_t {
    None = 0,
    VisibleInsideMask = 1,
    VisibleOutsideMask = 2
};

class SpriteRenderer : public Renderer, public AnimatedProperties {
public:
    // May be null; in Simple mode bounds() then starts from default bounds.
    std::shared_ptr<Sprite> sprite;
    core::Color color = core::Color::white();
    // Flips are not taken into account by bounds().
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    core::Vector2 size{1.0f, 1.0f};  // for Sliced and Tiled
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The sprite's bounds (or `size` when sliced or tiled) placed by the transform.
    core::Bounds bounds() const override;

    // Both calls pass color to AnimatedColor, so no other field here can be animated through them.
    bool TryGetAnimated(std::string_view property, float& value) const override;
    bool TrySetAnimated(std::string_view property, float value) override;
};

}  // namespace engine
