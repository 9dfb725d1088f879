/*
 * Builds sprites and works out their geometry. Create checks its input before it makes the object,
 * and FromTexture goes through it too, so bounds() and uvRect() can divide by pixelsPerUnit and
 * trust the rect without checking again.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const core::Rect& rect,
                                       const core::Vector2& pivot, float pixelsPerUnit,
                                       std::string name) {
    // Written as !(x > 0) so that NaN, which fails every comparison, is rejected as well.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        throw std::invalid_argument("sprite pixels per unit must be positive");
    }
    if (!(rect.width >= 0.0f) || !(rect.height >= 0.0f) || !std::isfinite(rect.x) ||
        !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height)) {
        throw std::invalid_argument("sprite rect must have a finite, non-negative size");
    }
    // Without a texture there is nothing to fit into, so a placeholder may have any finite rect.
    if (texture) {
        if (rect.x < 0.0f || rect.y < 0.0f ||
            rect.x + rect.width > static_cast<float>(texture->width()) ||
            rect.y + rect.height > static_cast<float>(texture->height())) {
            throw std::invalid_argument("sprite rect lies outside its texture '" + texture->name() +
                                        "'");
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    // Reads texture_ because the parameter has been moved from by now. An empty name takes the
    // texture's name.
    sprite->SetName(name.empty() && sprite->texture_ ? sprite->texture_->name() : std::move(name));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture,
                                            float pixelsPerUnit) {
    core::Rect rect;
    if (texture) {
        rect = core::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                          static_cast<float>(texture->height()));
    }
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

core::Bounds Sprite::bounds() const {
    const core::Vector2 s = size();
    // The origin is the pivot: a 2 x 1 sprite with pivot (0, 0) has its centre at (1, 0.5).
    const core::Vector3 centre((0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0.0f);
    return core::Bounds(centre, core::Vector3(s.x, s.y, 0.0f));
}

core::Rect Sprite::uvRect() const {
    // A 0 x 0 texture would make the divisions below 0 / 0.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) {
        return core::Rect();
    }
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    // In a texture 64 wide, a rect with x 16 and width 32 gives u 0.25 and width 0.5.
    return core::Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace engine
