#pragma once

#include <string_view>

#include "core/Color.h"

namespace engine {

// What a component exposes to animation clips and tweens beyond the transform: named float
// channels such as "color.r" .. "color.a", "alpha" (same as "color.a"), "intensity", "fillAmount".
// A UI graphic implements it to let clips drive its colour:
//
//   bool TryGetAnimated(std::string_view p, float& v) const override {
//       return engine::AnimatedColor::TryGet(color, p, v);
//   }
//   bool TrySetAnimated(std::string_view p, float v) override {
//       return engine::AnimatedColor::TrySet(color, p, v);   // then mark the graphic dirty
//   }
class AnimatedProperties {
public:
    virtual ~AnimatedProperties() = default;
    // False when the component has no such property.
    virtual bool TryGetAnimated(std::string_view property, float& value) const = 0;
    virtual bool TrySetAnimated(std::string_view property, float value) = 0;
};

// The colour channels every coloured component shares: "color.r", "color.g", "color.b",
// "color.a" and "alpha".
struct AnimatedColor {
    static bool TryGet(const core::Color& color, std::string_view property, float& value);
    static bool TrySet(core::Color& color, std::string_view property, float value);
};

}  // namespace engine
