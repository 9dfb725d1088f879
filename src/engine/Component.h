#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
namespace detail {
class ObjectRegistry;
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Something attached to a GameObject. Created only through GameObject::AddComponent; the
// GameObject owns it.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // This component as a Behaviour, or null: for per-step walks (event delivery) that would
    // otherwise pay a dynamic_cast per component.
    Behaviour* AsBehaviour() const;

    // Name, tag and layer are the GameObject's.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Forward to the GameObject (see GameObject::SendMessage).
    void SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view method, const core::Value& arg,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Runtime;
    friend class detail::ObjectRegistry;
    friend class detail::Lifecycle;
    friend class detail::RoutineScheduler;
    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;  // set by Behaviour's constructor
};

}  // namespace engine

#include "engine/GameObject.h"
