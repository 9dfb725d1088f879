#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

// Where a clip's curve writes: an object under the animated root (by path, "" for the root)
// and one float channel of it:
//   "position.x|y|z", "scale.x|y|z", "rotation.x|y|z" (local, degrees), "anchoredPosition.x|y",
//   "sizeDelta.x|y" (RectTransform), "active" (above 0.5 is active), "enabled" (the named
//   component, above 0.5 is enabled), or any channel an AnimatedProperties component accepts
//   ("color.a", "alpha", "intensity", ...). `component` names the component (its registered
//   name) when the object has more than one candidate; empty takes the first that accepts.
struct PropertyPath {
    std::string path;
    std::string component;
    std::string property;
};

// A PropertyPath resolved against a root: what it found is kept as weak handles, so a
// binding whose object went reads as unbound.
class PropertyBinding {
public:
    PropertyBinding() = default;
    // Unbound (IsBound() false) when the object or the channel is missing.
    static PropertyBinding Resolve(GameObject* root, const PropertyPath& path);

    bool IsBound() const;
    bool Get(float& value) const;
    bool Set(float value) const;
    // True for "active" and "enabled": such channels are stepped, never blended.
    bool IsDiscrete() const { return kind_ == Kind::Active || kind_ == Kind::Enabled; }

private:
    enum class Kind : uint8_t {
        None,
        Position,
        Scale,
        Rotation,
        AnchoredPosition,
        SizeDelta,
        Active,
        Enabled,
        Custom
    };

    Kind kind_ = Kind::None;
    int32_t axis_ = 0;
    std::string property_;
    Ref<GameObject> object_;
    Ref<Component> component_;
};

}  // namespace engine
