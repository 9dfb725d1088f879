#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

// A material for a camera's image filter: the engine material's float and colour properties
// plus the vector and texture parameters that filter programs take ("_PixelParam",
// "_CRTTex"...). There is no shader pipeline here: the parameters are kept for a presenter
// that runs filter programs, and read back by tests.
class PostEffectMaterial : public engine::Material {
public:
    using engine::Material::Material;

    bool HasVector(std::string_view name) const;
    // Unset vectors read zero.
    core::Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const core::Vector4& value);

    // Unset textures read null.
    std::shared_ptr<engine::Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<engine::Texture2D> texture);

    const std::vector<std::pair<std::string, core::Vector4>>& vectors() const { return vectors_; }

private:
    std::vector<std::pair<std::string, core::Vector4>> vectors_;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Texture2D>>> textures_;
};
