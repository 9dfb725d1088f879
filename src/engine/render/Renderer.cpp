/*
 * Keeps each renderer in an ActiveSet between OnEnable and OnDisable, and gives it a private
 * material on demand. It also holds the process-wide list of sorting layer names, where a name's
 * position is its draw order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "core/Statics.h"
#include "engine/Transform.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/MediaSystems.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::material() {
    if (!ownsMaterial_) {
        // Copies at most once; with no shared material a new one is created, so the result is not
        // tied to other renderers.
        sharedMaterial = sharedMaterial ? Material::CopyOf(*sharedMaterial) : Material::Create();
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    // Marked as owned so that material() hands back m itself and not a copy.
    ownsMaterial_ = true;
}

core::Bounds Renderer::bounds() const {
    return core::Bounds(transform()->position(), core::Vector3());
}

void Renderer::OnEnable() {
    MediaSystems::EnsureHooks();
    ActiveSet<Renderer>::Add(this);
}

void Renderer::OnDisable() {
    ActiveSet<Renderer>::Remove(this);
}

namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    static const bool registered = [] {
        // Registered once, on first use, to put the list back to "Default" alone.
        core::Statics::Register("engine::SortingLayers", [] { layers = {"Default"}; });
        return true;
    }();
    (void)registered;
    return layers;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // "Default" is kept in the list: {"Back", "Front"} becomes {"Default", "Back", "Front"}.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

int32_t SortingLayers::IndexOf(const std::string& name) {
    const auto& layers = Layers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    // An unknown name gives the list's length, one past the last layer.
    return static_cast<int32_t>(it - layers.begin());
}

}  // namespace engine
