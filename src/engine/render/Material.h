#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/ReflectTraits.h"
#include "engine/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A shader name with named float and colour properties (and an optional main texture). The
// headless presenter only keeps them; game code and tests read them back ("_Color", "_Alpha",
// "_Fill" ...). Properties keep the order in which they were first set.
class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string shaderName);
    // A copy with its own properties (the engine's `new Material(other)`).
    static std::shared_ptr<Material> Create(std::string shaderName = "Default");
    static std::shared_ptr<Material> CopyOf(const Material& other);

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }

    bool HasProperty(std::string_view name) const;  // float or colour
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    // Unset properties read 0 and clear black.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    core::Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const core::Color& value);
    int32_t GetInt(std::string_view name) const;  // a float property, rounded
    void SetInt(std::string_view name, int32_t value);

    // "_Color" and "_MainTex", the properties most code means.
    core::Color color() const { return GetColor("_Color"); }
    void SetColor(const core::Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture2D> mainTexture;

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, core::Color>>& colors() const { return colors_; }

    // Numbers a presenter may sort by.
    int32_t renderQueue = 2000;

private:
    std::string shader_ = "Default";
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, core::Color>> colors_;
};

}  // namespace engine

namespace core {
// Scene fields: an Object value, or a table {"shader": name, "floats": {name: n},
// "colors": {name: colour}, "texture": picture name} making a material of its own.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::Material>);
}  // namespace core
