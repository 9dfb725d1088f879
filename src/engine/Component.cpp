/*
 * Forwards a component's name, tag, transform and messages to the GameObject it is attached to.
 * Each call also works while gameObject_ is null, using a local name, a default tag, a null
 * transform or no action.
 */
#include "engine/Component.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

Behaviour* Component::AsBehaviour() const {
    // The flag set by Behaviour's constructor makes the static_cast valid without a runtime type
    // check.
    return isBehaviour_ ? static_cast<Behaviour*>(const_cast<Component*>(this)) : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ != nullptr ? gameObject_->name() : name_;
}

void Component::SetName(std::string name) {
    // While attached, this renames the whole object, so its other components report the new name
    // too.
    if (gameObject_ != nullptr) {
        gameObject_->SetName(std::move(name));
    } else {
        name_ = std::move(name);
    }
}

const std::string& Component::tag() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string untagged = GameObject::kUntagged;
    return gameObject_ != nullptr ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return this->tag() == tag;
}

void Component::SendMessage(std::string_view method, SendMessageOptions options) const {
    if (gameObject_ != nullptr) {
        gameObject_->SendMessage(method, options);
    }
}

void Component::SendMessage(std::string_view method, const core::Value& arg,
                            SendMessageOptions options) const {
    if (gameObject_ != nullptr) {
        gameObject_->SendMessage(method, arg, options);
    }
}

}  // namespace engine
