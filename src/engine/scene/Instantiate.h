#pragma once

#include <string_view>
#include <type_traits>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

// Builds the template assets/templates/<name>.json at run time: under parent (null: a root of
// the active scene) with its authored local placement, or, with worldPositionStays, with that
// placement taken as world placement. The new objects wake (Awake, OnEnable) before this
// returns, with every reference of the template already resolved. Throws SceneLoadError.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// The same, placed at a world position and rotation.
GameObject* Instantiate(std::string_view templateName, const core::Vector3& position,
                        const core::Quaternion& rotation, Transform* parent = nullptr);

// Copies an object with its children, components (through their registered fields) and
// placement. References between objects of the copied tree point into the copy; others are kept.
// A component that is not registered cannot be copied: SceneLoadError names it. The copy keeps
// the original's names.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const core::Vector3& position,
                        const core::Quaternion& rotation, Transform* parent = nullptr);

// Copies the component's object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> &&
    (!std::is_same_v<T, GameObject>)T* Instantiate(const T* original, Transform* parent = nullptr,
                                                   bool worldPositionStays = false) {
    if (original == nullptr)
        return nullptr;
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    // The copy's components sit in the same order as the original's.
    const auto from = source->components();
    const auto to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i] == original)
            return dynamic_cast<T*>(to[i]);
    }
    return nullptr;
}

}  // namespace engine
