#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UITypes.h"

namespace engine {

// A sprite drawn in its rectangle. Filled images show fillAmount of it along fillMethod. Its
// preferred size is the sprite's size in canvas units (the sprite's pixels at the canvas's
// reference pixels per unit); sliced and tiled images prefer the size of their borders. With
// alphaHitTestMinimumThreshold above 0, raycasts hit only where the sprite is at least that
// opaque.
class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    std::shared_ptr<Sprite> sprite;
    // Shown instead of sprite while set (sprite-swap transitions use it).
    std::shared_ptr<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.0f;
    float alphaHitTestMinimumThreshold = 0.0f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);  // clamped to 0..1

    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(core::Vector2 screenPoint) override;

    bool TryGetAnimated(std::string_view property, float& value) const override;
    bool TrySetAnimated(std::string_view property, float value) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
