#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class Light2DType : int32_t {
    Parametric = 0,
    Freeform = 1,
    Sprite = 2,
    Point = 3,
    Global = 4
};

// A 2D light: its settings are kept for a presenter that draws lights (and for the game to
// read and animate: "color.*", "alpha", "intensity", "pointLightOuterRadius",
// "pointLightInnerRadius", "falloffIntensity", "shadowIntensity").
class Light2D : public Behaviour, public AnimatedProperties {
public:
    Light2DType lightType = Light2DType::Point;
    core::Color color = core::Color::white();
    float intensity = 1.0f;
    float pointLightInnerRadius = 0.0f;
    float pointLightOuterRadius = 1.0f;
    float pointLightInnerAngle = 360.0f;
    float pointLightOuterAngle = 360.0f;
    float falloffIntensity = 0.5f;
    float shadowIntensity = 0.0f;
    float volumeIntensity = 0.0f;
    int32_t blendStyleIndex = 0;
    int32_t lightOrder = 0;
    std::vector<std::string> targetSortingLayers{"Default"};
    std::shared_ptr<Sprite> lightCookieSprite;
    std::vector<core::Vector3> shapePath;  // Freeform outline, local

    bool shadowsEnabled() const { return shadowIntensity > 0.0f; }

    bool TryGetAnimated(std::string_view property, float& value) const override;
    bool TrySetAnimated(std::string_view property, float value) override;
};

// Marks its object as casting 2D shadows from the lights above.
class ShadowCaster2D : public Behaviour {
public:
    bool castsShadows = true;
    bool selfShadows = false;
    bool useRendererSilhouette = true;
    std::vector<core::Vector3> shapePath;
};

}  // namespace engine
