/*
 * Turns a textual property path into a direct handle on one float channel, then reads and writes
 * that channel. Resolve does the string work once and records a kind, an axis and weak references;
 * Get and Set then switch on the kind. Both call IsBound first, so a destroyed object or component
 * makes them return false. The casts in Get and Set carry no checks of their own because Resolve
 * picks a kind only after testing the matching type.
 */
#include "engine/anim/PropertyBinding.h"

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// "position.y" -> ("position", 1); -1 when the suffix is not an axis.
int32_t AxisOf(std::string_view property, std::string_view prefix) {
    // The length test comes first so that indexing the dot stays in range. "position.y" has 10
    // characters, the prefix's 8 plus a dot and one axis letter.
    if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
        property[prefix.size()] != '.') {
        return -1;
    }
    switch (property.back()) {
        case 'x':
            return 0;
        case 'y':
            return 1;
        case 'z':
            return 2;
        default:
            return -1;
    }
}

// A component without a registry entry can be matched only by an empty name.
bool NameMatches(const Component& c, const std::string& wanted) {
    if (wanted.empty())
        return true;
    const ComponentRegistry::Entry* entry = ComponentRegistry::FindByObject(c);
    return entry != nullptr && entry->name == wanted;
}

}  // namespace

PropertyBinding PropertyBinding::Resolve(GameObject* root, const PropertyPath& path) {
    PropertyBinding b;
    if (root == nullptr)
        return b;
    GameObject* target = root;
    if (!path.path.empty()) {
        Transform* t = root->transform()->Find(path.path);
        if (t == nullptr)
            return b;
        target = t->gameObject();
    }
    // From here on the object is set, so failures below return a fresh PropertyBinding instead of
    // b.
    b.object_ = Ref<GameObject>(target);
    b.property_ = path.property;
    const std::string_view p = path.property;
    struct Axis {
        const char* prefix;
        Kind kind;
        int32_t maxAxis;
    };
    // The last number is the highest axis allowed. "sizeDelta.z" gives axis 2, above its limit of
    // 1, so it falls through to the components, where one may still accept it as a channel of its
    // own. The component name plays no part for these transform channels.
    for (const Axis& a :
         {Axis{"position", Kind::Position, 2}, Axis{"scale", Kind::Scale, 2},
          Axis{"rotation", Kind::Rotation, 2}, Axis{"anchoredPosition", Kind::AnchoredPosition, 1},
          Axis{"sizeDelta", Kind::SizeDelta, 1}}) {
        const int32_t axis = AxisOf(p, a.prefix);
        if (axis >= 0 && axis <= a.maxAxis) {
            // Get and Set static_cast the transform to RectTransform for these two kinds and
            // depend on this test.
            if ((a.kind == Kind::AnchoredPosition || a.kind == Kind::SizeDelta) &&
                dynamic_cast<RectTransform*>(target->transform()) == nullptr) {
                return PropertyBinding();
            }
            b.kind_ = a.kind;
            b.axis_ = axis;
            return b;
        }
    }
    if (p == "active") {
        b.kind_ = Kind::Active;
        return b;
    }
    for (Component* c : target->GetComponents<Component>()) {
        if (!NameMatches(*c, path.component))
            continue;
        if (p == "enabled") {
            // A matching component that is not a Behaviour is passed over, so a later one can
            // still bind. "enabled" never reaches the custom channels.
            if (dynamic_cast<Behaviour*>(c) != nullptr) {
                b.kind_ = Kind::Enabled;
                b.component_ = Ref<Component>(c);
                return b;
            }
            continue;
        }
        auto* animated = dynamic_cast<AnimatedProperties*>(c);
        // The value read is thrown away; only whether the component accepts the channel matters.
        float probe = 0.0f;
        if (animated != nullptr && animated->TryGetAnimated(p, probe)) {
            b.kind_ = Kind::Custom;
            b.component_ = Ref<Component>(c);
            return b;
        }
    }
    return PropertyBinding();
}

bool PropertyBinding::IsBound() const {
    if (kind_ == Kind::None || !object_)
        return false;
    // Only these kinds store a component. Requiring one for the others would make transform
    // channels read as unbound.
    if (kind_ == Kind::Enabled || kind_ == Kind::Custom)
        return static_cast<bool>(component_);
    return true;
}

bool PropertyBinding::Get(float& value) const {
    if (!IsBound())
        return false;
    Transform* t = object_->transform();
    switch (kind_) {
        case Kind::Position:
            value = t->localPosition()[axis_];
            return true;
        case Kind::Scale:
            value = t->localScale()[axis_];
            return true;
        case Kind::Rotation:
            value = t->localEulerAngles()[axis_];
            return true;
        case Kind::AnchoredPosition:
            value = static_cast<RectTransform*>(t)->anchoredPosition()[axis_];
            return true;
        case Kind::SizeDelta:
            value = static_cast<RectTransform*>(t)->sizeDelta()[axis_];
            return true;
        case Kind::Active:
            value = object_->activeSelf() ? 1.0f : 0.0f;
            return true;
        case Kind::Enabled:
            value = static_cast<Behaviour*>(component_.get())->enabled() ? 1.0f : 0.0f;
            return true;
        case Kind::Custom:
            // The pointer is not tested because Resolve sets Custom only after this same cast
            // succeeded, and IsBound has just confirmed the component is alive.
            return dynamic_cast<const AnimatedProperties*>(component_.get())
                ->TryGetAnimated(property_, value);
        case Kind::None:
            break;
    }
    return false;
}

// Const because only the target changes, not the binding. Vector channels are read whole, changed
// on one axis and written back, so the other axes keep their current values.
bool PropertyBinding::Set(float value) const {
    if (!IsBound())
        return false;
    Transform* t = object_->transform();
    switch (kind_) {
        case Kind::Position: {
            core::Vector3 v = t->localPosition();
            v[axis_] = value;
            t->SetLocalPosition(v);
            return true;
        }
        case Kind::Scale: {
            core::Vector3 v = t->localScale();
            v[axis_] = value;
            t->SetLocalScale(v);
            return true;
        }
        case Kind::Rotation: {
            core::Vector3 v = t->localEulerAngles();
            v[axis_] = value;
            t->SetLocalEulerAngles(v);
            return true;
        }
        case Kind::AnchoredPosition: {
            auto* rt = static_cast<RectTransform*>(t);
            core::Vector2 v = rt->anchoredPosition();
            v[axis_] = value;
            rt->SetAnchoredPosition(v);
            return true;
        }
        case Kind::SizeDelta: {
            auto* rt = static_cast<RectTransform*>(t);
            core::Vector2 v = rt->sizeDelta();
            v[axis_] = value;
            rt->SetSizeDelta(v);
            return true;
        }
        case Kind::Active: {
            // Exactly 0.5 counts as off. SetActive is called only on a change, so a curve that
            // holds 1 for many steps switches the object once. Enabled works the same way.
            const bool active = value > 0.5f;
            if (object_->activeSelf() != active)
                object_->SetActive(active);
            return true;
        }
        case Kind::Enabled: {
            auto* behaviour = static_cast<Behaviour*>(component_.get());
            const bool enabled = value > 0.5f;
            if (behaviour->enabled() != enabled)
                behaviour->SetEnabled(enabled);
            return true;
        }
        case Kind::Custom:
            return dynamic_cast<AnimatedProperties*>(component_.get())
                ->TrySetAnimated(property_, value);
        case Kind::None:
            break;
    }
    return false;
}

}  // namespace engine
