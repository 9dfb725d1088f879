#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Math.h"
#include "core/ReflectTraits.h"
#include "engine/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture with a pivot, placed in the world at pixelsPerUnit. Sprites are shared
// by shared_ptr (UI images and sprite renderers hold them); a sprite keeps its texture alive.
class Sprite : public Object {
public:
    Sprite() = default;

    // rect in texture pixels (from the lower-left corner), pivot normalised within the rect
    // ((0.5, 0.5) is the centre). Throws std::invalid_argument when the rect does not lie
    // within the texture or pixelsPerUnit is not positive. A null texture is allowed (a
    // placeholder sprite of the given rect).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          const core::Rect& rect,
                                          const core::Vector2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture,
                                               float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const core::Rect& rect() const { return rect_; }
    // Normalised pivot, and the pivot in pixels from the rect's lower-left corner.
    const core::Vector2& normalizedPivot() const { return pivot_; }
    core::Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Size in world units (rect size / pixelsPerUnit), and the local bounds around the pivot.
    core::Vector2 size() const {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }
    core::Bounds bounds() const;
    // The rect in UV space of the texture (0..1); zero for a sprite without texture.
    core::Rect uvRect() const;

    // Borders for sliced drawing, in pixels: left, bottom, right, top.
    core::Vector4 border;

private:
    std::shared_ptr<Texture2D> texture_;
    core::Rect rect_;
    core::Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine

namespace core {
// Scene fields: an Object value; the text name of a picture (the whole texture, pivot at the
// centre); or a table {"texture": name, "rect": [x, y, w, h], "pivot": [x, y],
// "pixelsPerUnit": n, "border": [l, b, r, t]}; without "texture" a "size": [w, h] makes a
// placeholder sprite with no picture.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::Sprite>);
}  // namespace core
