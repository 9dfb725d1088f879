#pragma once

#include <memory>
#include <string_view>

#include "core/Math.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Something a canvas draws: a rectangle with a colour and an optional material. It takes part
// in pointer raycasts when raycastTarget is set (see GraphicRaycaster). Selectables tint it
// (tint multiplies colour; transitions are applied at once, the headless UI has no fades).
class Graphic : public UIBehaviour, public AnimatedProperties {
public:
    core::Color color = core::Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;

    // The state colour a selectable or toggle applies on top of color.
    const core::Color& tint() const { return tint_; }
    void CrossFadeColor(const core::Color& target, float duration, bool ignoreTimeScale,
                        bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // color x tint x the alpha of the canvas groups above: what a presenter would draw.
    core::Color displayedColor() const;

    // The nearest enabled canvas.
    Canvas* canvas() const;

    // The hit test after the rectangle test: asks every ICanvasRaycastFilter on this object
    // and above it (canvas groups until one ignores its parents; the walk stops at a canvas
    // that overrides sorting).
    virtual bool Raycast(core::Vector2 screenPoint);

    // Size from the content (sprite, texture); nothing for a plain graphic.
    virtual void SetNativeSize() {}

    // Material the presenter uses: the graphic's own, else none (default UI drawing).
    const std::shared_ptr<Material>& materialForRendering() const { return material; }

    bool TryGetAnimated(std::string_view property, float& value) const override;
    bool TrySetAnimated(std::string_view property, float value) override;

private:
    core::Color tint_ = core::Color::white();
};

}  // namespace engine
