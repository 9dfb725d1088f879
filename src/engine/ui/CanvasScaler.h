#pragma once

#include "core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;

// Sets the scale factor of the root canvas on its object from the screen size:
//  - ConstantPixelSize: scaleFactor as given;
//  - ScaleWithScreenSize: against referenceResolution; MatchWidthOrHeight blends the width and
//    height ratios in log space (0 = width, 1 = height), Expand takes the smaller ratio (the
//    whole reference area stays visible), Shrink the larger;
//  - ConstantPhysicalSize: screen dpi / 96 (so a unit is a point of a 96-dpi screen).
// Runs when enabled and at every layout pass, before the canvas is sized.
class CanvasScaler : public UIBehaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    core::Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of that size (pure: used by Handle and by tests).
    float ComputeScaleFactor(core::Vector2 screenSize, float dpi) const;
    // Applies it to the canvas on this object.
    void Handle();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
