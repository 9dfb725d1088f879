/*
 * Works out a scale factor from the screen and hands it to the root canvas on the same object.
 * Handle sets the factor before it calls UpdateRootPlacement, because the placement reads it.
 * Disabling puts the factor back to 1 and places the canvas again.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// The object's first canvas, as GetComponent finds it, without a dynamic_cast a component:
// every root canvas is scaled every frame.
Canvas* CanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    ForEachComponentOf<Canvas>(go, [&found](Canvas& c) {
        if (found == nullptr)
            found = &c;
    });
    return found;
}

}  // namespace

float CanvasScaler::ComputeScaleFactor(core::Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize:
            // Twice the default dpi gives 2; a dpi of zero or below counts as unknown and gives 1.
            return dpi > 0.0f ? dpi / Screen::kDefaultDpi : 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // The negated tests also catch NaN, and keep zero sizes out of the divisions and logarithms
    // below.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screen.x > 0.0f) ||
        !(screen.y > 0.0f)) {
        return 1.0f;
    }
    const float wRatio = screen.x / referenceResolution.x;
    const float hRatio = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wRatio, hRatio);
        case ScreenMatchMode::Shrink:
            return std::max(wRatio, hRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float logW = std::log2(wRatio);
    const float logH = std::log2(hRatio);
    // A 1600x600 screen against 800x600 has ratios 2 and 1, so logs 1 and 0. A match of 0.5 blends
    // them to 0.5, and the factor is about 1.41, where a plain average would give 1.5.
    const float blended =
        core::Mathf::LerpUnclamped(logW, logH, core::Mathf::Clamp01(matchWidthOrHeight));
    return std::exp2(blended);
}

void CanvasScaler::Handle() {
    Canvas* canvas = CanvasOf(gameObject());
    // UpdateRootPlacement does nothing for nested or world-space canvases, so their factor is left
    // alone.
    if (canvas == nullptr || !canvas->isRootCanvas() ||
        canvas->renderMode == RenderMode::WorldSpace)
        return;
    const core::Vector2 screen(static_cast<float>(Screen::width()),
                               static_cast<float>(Screen::height()));
    canvas->SetScaleFactor(ComputeScaleFactor(screen, Screen::dpi()));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    canvas->UpdateRootPlacement();
}

void CanvasScaler::OnEnable() {
    Handle();
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1.0f);
        canvas->UpdateRootPlacement();
    }
}

}  // namespace engine
