#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Value.h"
#include "engine/Component.h"
#include "engine/ComponentPool.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class Transform;
namespace detail {
class ObjectRegistry;
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

// A named node of a scene: tag, layer, active flag, one Transform (or RectTransform) and its
// components. Created only through Create/CreateUI; the runtime owns it. Pointers handed out
// are non-owning: keep a Ref<GameObject> across frames.
class GameObject final : public Object {
    struct Token {};

public:
    static constexpr const char* kUntagged = "Untagged";

    // New object at the root of the active scene, or as the last child of parent (in the
    // parent's scene). CreateUI gives it a RectTransform.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    // New root object in the given (loaded) scene.
    static GameObject* CreateInScene(std::string name, Scene& scene);

    GameObject(Token, std::string name);
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // 0..31; anything else is refused with an error.
    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer);
    // Counts the changes of any object's layer, so that a reader can tell that none changed.
    static uint64_t LayerGeneration() { return layerGeneration_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable on the subtree's enabled behaviours and stops their
    // routines; activating calls Awake (first time) and OnEnable.
    void SetActive(bool value);

    Scene* scene() const { return scene_; }

    // Adds a new T (default-constructed). Adding a Transform kind replaces the current
    // Transform, keeping placement, parent and children.
    template <class T>
    T* AddComponent();
    // Attaches a component made elsewhere (e.g. by the reflection registry). Returns it, or
    // null (logged) when it is null or already attached.
    Component* AddComponent(std::shared_ptr<Component> component);
    // Creates the component through core::Reflect by its registered class name; null (logged)
    // when the class is unknown or not a component.
    Component* AddComponent(std::string_view registeredClassName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then ancestors; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Self first, then descendants depth-first; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Components in order (the Transform first), as a copy: for code that keeps the list.
    // Per-frame walks use ForEachComponent or a ComponentSnapshot, which do not allocate.
    std::vector<Component*> components() const;
    size_t componentCount() const { return components_.size(); }
    // The i-th component (the Transform first); null past the end.
    Component* componentAt(size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }
    // The physics hooks (detail::kTriggerEnterHook ...) that some behaviour attached to this
    // object may hear: every one that does is in it (a behaviour removed since may still count),
    // so an object without the bit has no receiver for that hook.
    uint16_t physicsHooksHeard() const { return physicsHooksHeard_; }
    // Calls visit(Component*) on each component in order, over the live list, for walks that
    // only read. The list is re-read at each step, so a component added or removed meanwhile
    // never leaves the walk on a freed entry (though it may then skip or repeat one); walks
    // that run outside code take a ComponentSnapshot instead.
    template <class F>
    void ForEachComponent(F&& visit) const {
        for (size_t i = 0; i < components_.size(); ++i) {
            visit(components_[i].get());
        }
    }

    // Active object by name; a name with '/' is a path ("/Root/Child" anchors at a root).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Calls the named method (see Behaviour::Methods) on every behaviour of this object that
    // has it; a named routine is started. Inactive objects receive nothing.
    void SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, const core::Value& arg,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same over this object and all its active descendants.
    void BroadcastMessage(std::string_view method,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const core::Value& arg,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Visitors behind the templates: visit returns false to stop.
    void VisitInParents(bool includeInactive, const std::function<bool(Component*)>& visit) const;
    void VisitInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const;

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    friend class ComponentSnapshot;
    friend class detail::ObjectRegistry;
    friend class detail::Lifecycle;
    friend class detail::RoutineScheduler;

    static GameObject* Make(std::string name, std::shared_ptr<Transform> transform,
                            Transform* parent, Scene* scene);
    GameObject* Place(std::shared_ptr<Transform> transform, Transform* parent, Scene* scene);
    Component* AttachTransform(std::shared_ptr<Transform> transform);
    bool Deliver(std::string_view method, const core::Value& arg);

    std::string tag_ = kUntagged;
    int32_t layer_ = 0;
    inline static uint64_t layerGeneration_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    int32_t registrySlot_ = -1;
    uint16_t physicsHooksHeard_ = 0;
    std::vector<std::shared_ptr<Component>> components_;
};

// The components of an object as they were when the snapshot was taken, in order: one
// destroyed since (or whose object was) reads null. For walks that call outside code, which may
// add, remove or destroy components meanwhile: the guarantees of walking a copy of
// components(), without its dangling pointers. A component is only handed out while it is
// still attached, so a freed one is never touched (were its address reused by a component added
// meanwhile, that one would be handed out instead, which is harmless). The first kInline are
// kept inline and the object is held by one weak handle, so the walks of a frame neither
// allocate nor pay a reference count per component.
class ComponentSnapshot {
public:
    static constexpr size_t kInline = 16;

    explicit ComponentSnapshot(const GameObject* go);
    ComponentSnapshot(const ComponentSnapshot&) = delete;
    ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

    size_t size() const { return count_; }
    // The i-th component, or null once it (or its object) has been destroyed.
    Component* operator[](size_t i) const;
    // Drops the i-th entry (it reads null from then on): for walks that pick some first.
    void Forget(size_t i) { Slot(i) = nullptr; }

private:
    Component*& Slot(size_t i) { return i < kInline ? inline_[i] : overflow_[i - kInline]; }
    Component* Slot(size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }

    Ref<GameObject> owner_;
    std::array<Component*, kInline> inline_{};
    std::vector<Component*> overflow_;
    size_t count_ = 0;
};

}  // namespace engine

#include "engine/Transform.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_)) {
            return existing;
        }
        return static_cast<T*>(AttachTransform(detail::MakeComponent<T>()));
    } else {
        return static_cast<T*>(
            AddComponent(std::shared_ptr<Component>(detail::MakeComponent<T>())));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> all;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            all.push_back(t);
        }
    }
    return all;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    T* found = nullptr;
    VisitInParents(includeInactive, [&found](Component* c) {
        found = dynamic_cast<T*>(c);
        return found == nullptr;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitInChildren(includeInactive, [&found](Component* c) {
        found = dynamic_cast<T*>(c);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> all;
    VisitInChildren(includeInactive, [&all](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) {
            all.push_back(t);
        }
        return true;
    });
    return all;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
