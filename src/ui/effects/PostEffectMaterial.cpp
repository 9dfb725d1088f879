/*
 * Keeps named vectors and textures in two flat lists, searched from the front by exact name. The
 * setters overwrite an entry that exists and append one that does not, so a name occurs at most
 * once per list and entries stay in the order of their first setting.
 */
#include "ui/effects/PostEffectMaterial.h"

#include <algorithm>

namespace {

// A template so that one search serves both lists, const or not; an absent name gives end().
template <class V>
auto FindNamed(V& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [name](const auto& e) { return e.first == name; });
}

}  // namespace

bool PostEffectMaterial::HasVector(std::string_view name) const {
    return FindNamed(vectors_, name) != vectors_.end();
}

core::Vector4 PostEffectMaterial::GetVector(std::string_view name) const {
    const auto it = FindNamed(vectors_, name);
    return it != vectors_.end() ? it->second : core::Vector4::zero();
}

// The name is copied into an owned string when an entry is added, so the caller's view need not
// outlive the call.
void PostEffectMaterial::SetVector(std::string_view name, const core::Vector4& value) {
    if (auto it = FindNamed(vectors_, name); it != vectors_.end())
        it->second = value;
    else
        vectors_.emplace_back(std::string(name), value);
}

std::shared_ptr<engine::Texture2D> PostEffectMaterial::GetTexture(std::string_view name) const {
    const auto it = FindNamed(textures_, name);
    return it != textures_.end() ? it->second : nullptr;
}

// Storing null keeps the entry, and GetTexture then reads null just as for a name that was never
// set.
void PostEffectMaterial::SetTexture(std::string_view name,
                                    std::shared_ptr<engine::Texture2D> texture) {
    if (auto it = FindNamed(textures_, name); it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace_back(std::string(name), std::move(texture));
}
