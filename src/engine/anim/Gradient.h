#pragma once

#include <vector>

#include "core/Color.h"
#include "core/ReflectTraits.h"
#include "core/Value.h"

namespace engine {

struct GradientColorKey {
    core::Color color;  // alpha ignored
    float time = 0.0f;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// Colour over 0..1 from separate colour and alpha keys. Blend interpolates between the keys
// around t (holding the end keys outside them); Fixed takes the first key at or after t. No
// keys read white, opaque.
class Gradient {
public:
    Gradient() = default;

    core::Color Evaluate(float time) const;

    // Keys are sorted by time; times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

    // {"mode": "Blend"|"Fixed", "colorKeys": [{"color": c, "time": t}],
    //  "alphaKeys": [{"alpha": a, "time": t}]}; throws core::ReflectError.
    static Gradient FromValue(const core::Value& value);
    core::Value ToValue() const;

    static constexpr std::size_t kMaxKeys = 64;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine

namespace core {
CORE_DECLARE_REFLECT_TRAITS(engine::Gradient);
}  // namespace core
