/*
 * Works out the canvas sizes, fill amount and alpha hit test of a sprite image. The sizes and the
 * hit test read activeSprite, so an override sprite changes them all at once, and without a sprite
 * the preferred sizes are 0, SetNativeSize does nothing and the hit test passes.
 */
#include "engine/ui/Image.h"

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Image::SetFillAmount(float value) {
    fillAmount_ = core::Mathf::Clamp01(value);
}

bool Image::hasBorder() const {
    const auto& s = activeSprite();
    return s && s->border.sqrMagnitude() > 0.0f;
}

// A divisor that turns sprite pixels into canvas units: a sprite of 200 pixels per unit on a
// canvas with reference 100 gives 2, so 64 pixels become 32 units. A multiplier of 0 or less
// counts as 1, and a reference of 0 or less gives 1 instead of a division by zero.
float Image::pixelsPerUnit() const {
    float spritePpu = 100.0f;
    if (const auto& s = activeSprite())
        spritePpu = s->pixelsPerUnit();
    float reference = 100.0f;
    if (const Canvas* c = canvas())
        reference = c->referencePixelsPerUnit;
    const float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    return reference > 0.0f ? spritePpu / reference * multiplier : 1.0f;
}

float Image::preferredWidth() const {
    const auto& s = activeSprite();
    if (!s)
        return 0.0f;
    if (type == ImageType::Sliced || type == ImageType::Tiled)
        return (s->border.x + s->border.z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const auto& s = activeSprite();
    if (!s)
        return 0.0f;
    if (type == ImageType::Sliced || type == ImageType::Tiled)
        return (s->border.y + s->border.w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const auto& s = activeSprite();
    if (rt == nullptr || !s)
        return;
    const float ppu = pixelsPerUnit();
    // Joins the anchors first, so that the size delta is the whole size and not an addition to a
    // stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

bool Image::IsRaycastLocationValid(core::Vector2 screenPoint) {
    if (alphaHitTestMinimumThreshold <= 0.0f)
        return true;
    if (alphaHitTestMinimumThreshold > 1.0f)
        return false;
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    // With no texture to sample, the image is hit as a plain rectangle.
    if (!s || !s->texture() || rt == nullptr)
        return true;
    core::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, local))
        return false;
    const core::Rect r = RectTransformUtility::GetRect(*rt);
    if (r.width <= 0.0f || r.height <= 0.0f)
        return false;
    // Point within the rectangle -> texel of the sprite's part of the texture.
    const float nx = (local.x - r.x) / r.width;
    const float ny = (local.y - r.y) / r.height;
    // The sprite may cover only part of its texture. With r.x = -50, width 100 and local.x = 25,
    // nx is 0.75; a uv rectangle at 0.5 of width 0.25 then gives u = 0.6875.
    const core::Rect uv = s->uvRect();
    const float u = uv.x + nx * uv.width;
    const float v = uv.y + ny * uv.height;
    return s->texture()->GetPixelBilinear(u, v).a >= alphaHitTestMinimumThreshold;
}

bool Image::TryGetAnimated(std::string_view property, float& value) const {
    if (property == "fillAmount") {
        value = fillAmount_;
        return true;
    }
    return Graphic::TryGetAnimated(property, value);
}

bool Image::TrySetAnimated(std::string_view property, float value) {
    // Goes through the setter, so an animated 1.2 is stored as 1.
    if (property == "fillAmount") {
        SetFillAmount(value);
        return true;
    }
    return Graphic::TrySetAnimated(property, value);
}

}  // namespace engine
