/*
 * Stores a material's named floats and colours in two separate lists, each searched from the
 * front. Setting an unknown name adds it, while reading one gives 0 or the clear colour and adds
 * nothing. Integers share the float list.
 */
#include "engine/render/Material.h"

#include "core/Mathf.h"

namespace engine {

namespace {

// The pointer leads into the list itself and may dangle once an entry is added, so callers read it
// at once.
template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (const auto& [key, value] : list) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

// Overwriting a match in place keeps each name at most once per list.
template <class V>
void SetIn(std::vector<std::pair<std::string, V>>& list, std::string_view name, const V& value) {
    for (auto& [key, current] : list) {
        if (key == name) {
            current = value;
            return;
        }
    }
    list.emplace_back(std::string(name), value);
}

}  // namespace

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    auto material = std::make_shared<Material>(std::move(shaderName));
    // Reads the name back from shader_, because shaderName has already been moved from.
    material->SetName(material->shader_);
    return material;
}

// Members are carried over one by one, so a new one must be added here or copies will lose it.
std::shared_ptr<Material> Material::CopyOf(const Material& other) {
    auto material = std::make_shared<Material>(other.shader_);
    material->SetName(other.name());
    material->floats_ = other.floats_;
    material->colors_ = other.colors_;
    material->mainTexture = other.mainTexture;
    material->renderQueue = other.renderQueue;
    return material;
}

bool Material::HasFloat(std::string_view name) const {
    return FindIn(floats_, name) != nullptr;
}
bool Material::HasColor(std::string_view name) const {
    return FindIn(colors_, name) != nullptr;
}
bool Material::HasProperty(std::string_view name) const {
    return HasFloat(name) || HasColor(name);
}

float Material::GetFloat(std::string_view name) const {
    const float* v = FindIn(floats_, name);
    return v ? *v : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    SetIn(floats_, name, value);
}

core::Color Material::GetColor(std::string_view name) const {
    const core::Color* v = FindIn(colors_, name);
    return v ? *v : core::Color::clear();
}

void Material::SetColor(std::string_view name, const core::Color& value) {
    SetIn(colors_, name, value);
}

int32_t Material::GetInt(std::string_view name) const {
    // Rounds rather than cuts off: a stored 2.6 reads as 3.
    return core::Mathf::RoundToInt(GetFloat(name));
}

void Material::SetInt(std::string_view name, int32_t value) {
    // A float holds whole numbers exactly up to 16777216; larger ones may read back changed.
    SetFloat(name, static_cast<float>(value));
}

}  // namespace engine
