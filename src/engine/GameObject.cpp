/*
 * Builds game objects, attaches their components and walks them. The creation functions go through
 * Make, which hands the object to the registry and then has Place attach the transform and link it
 * to a parent or to a scene's roots. A behaviour added later is registered and then synced with
 * the lifecycle, whereas a new transform takes over the slot and links of the current one, so the
 * transform stays first in the list. Links between transforms, objects and scenes are raw
 * pointers; the component list holds shared ones.
 */
#include "engine/GameObject.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/Behaviour.h"
#include "engine/Lifecycle.h"
#include "engine/ObjectRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Used for a root with no scene given. After creating a scene it asks for the active one again, so
// it counts on CreateScene making the new scene active.
Scene* SceneForNewRoot() {
    Runtime& rt = Runtime::Get();
    if (rt.activeScene() == nullptr) {
        rt.CreateScene("Untitled");
    }
    return rt.activeScene();
}

}  // namespace

GameObject* GameObject::Make(std::string name, std::shared_ptr<Transform> transform,
                             Transform* parent, Scene* scene) {
    auto owned = std::make_shared<GameObject>(Token{}, std::move(name));
    GameObject* go = Runtime::Get().registry().Adopt(std::move(owned));
    return go->Place(std::move(transform), parent, scene);
}

GameObject::GameObject(Token, std::string name) {
    name_ = std::move(name);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Make(std::move(name), std::make_shared<Transform>(), parent, nullptr);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Make(std::move(name), std::make_shared<RectTransform>(), parent, nullptr);
}

GameObject* GameObject::CreateInScene(std::string name, Scene& scene) {
    if (!scene.isLoaded()) {
        core::Log::Error(
            "engine", "cannot create '" + name + "' in the unloaded scene '" + scene.name() + "'");
        // The caller still gets an object: with no scene passed on, Place puts it at the root of
        // the active scene.
        return Make(std::move(name), std::make_shared<Transform>(), nullptr, nullptr);
    }
    return Make(std::move(name), std::make_shared<Transform>(), nullptr, &scene);
}

GameObject* GameObject::Place(std::shared_ptr<Transform> transform, Transform* parent,
                              Scene* scene) {
    AttachTransform(std::move(transform));
    // A refused parent does not stop the creation: the object becomes a root, in the given scene
    // or else the active one. A live parent decides the scene itself, and the scene argument is
    // then ignored.
    if (parent != nullptr && (parent->IsDestroyed() || parent->gameObject() == nullptr)) {
        core::Log::Error("engine", "cannot create '" + name_ + "' under a destroyed parent");
        parent = nullptr;
    }
    if (parent != nullptr) {
        GameObject* p = parent->gameObject();
        scene_ = p->scene_;
        transform_->parent_ = parent;
        parent->children_.push_back(transform_);
        activeInHierarchy_ = p->activeInHierarchy_;
    } else {
        scene_ = scene != nullptr ? scene : SceneForNewRoot();
        scene_->roots_.push_back(this);
        activeInHierarchy_ = true;
    }
    return this;
}

Component* GameObject::AttachTransform(std::shared_ptr<Transform> t) {
    t->gameObject_ = this;
    Transform* fresh = t.get();
    if (transform_ == nullptr) {
        components_.insert(components_.begin(), std::move(t));
        transform_ = fresh;
        return fresh;
    }
    // Swap the Transform kind in place: same placement, parent, children and sibling slot.
    Transform* old = transform_;
    fresh->CopyPlacementFrom(*old);
    fresh->parent_ = old->parent_;
    fresh->children_ = std::move(old->children_);
    // A moved-from vector has no promised content. The old transform must not keep links to
    // children that now belong to the new one.
    old->children_.clear();
    for (Transform* child : fresh->children_) {
        child->parent_ = fresh;
    }
    if (fresh->parent_ != nullptr) {
        for (Transform*& slot : fresh->parent_->children_) {
            if (slot == old) {
                slot = fresh;
            }
        }
    }
    old->parent_ = nullptr;
    old->destroyed_ = true;
    transform_ = fresh;
    // Holds the old transform until the function returns, so that it is released only after the
    // list and the links name the new one. It is found at the front because the first transform
    // was inserted there.
    std::shared_ptr<Component> keep = std::move(components_.front());
    components_.front() = std::move(t);
    return fresh;
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component) {
        core::Log::Error("engine", "AddComponent with no component on '" + name_ + "'");
        return nullptr;
    }
    if (component->gameObject_ != nullptr) {
        core::Log::Error("engine", "AddComponent: the component is already attached ('" +
                                       component->name() + "')");
        return nullptr;
    }
    if (destroyed_ || tearingDown_) {
        core::Log::Error("engine", "AddComponent on the destroyed object '" + name_ + "'");
        return nullptr;
    }
    // No behaviour is a Transform: the flag Behaviour's constructor sets spares the deep game
    // classes a failing dynamic_cast each (a scene adds thousands of components).
    if (component->AsBehaviour() == nullptr) {
        // A transform passed in here replaces the current one even if it is of the same kind,
        // whereas the template returns an existing match.
        if (auto t = std::dynamic_pointer_cast<Transform>(component)) {
            return AttachTransform(std::move(t));
        }
    }
    component->gameObject_ = this;
    // Taken now because the move below leaves component empty.
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (Behaviour* b = raw->AsBehaviour()) {
        physicsHooksHeard_ |= b->frameHooks_ & detail::kAllPhysicsHooks;
        Runtime::Get().registry().AddBehaviour(*b);
        // Comes last, when the list, the hook bits and the registry already include the behaviour.
        detail::Lifecycle::Sync(*b);
    }
    return raw;
}

Component* GameObject::AddComponent(std::string_view registeredClassName) {
    const core::ReflectClass* cls = core::Reflect::Find(registeredClassName);
    if (cls == nullptr || !cls->CanCreate()) {
        core::Log::Error("engine", "no component class '" + std::string(registeredClassName) +
                                       "' can be created (on '" + name_ + "')");
        return nullptr;
    }
    std::unique_ptr<core::Reflectable> made;
    try {
        made = cls->CreateUnique();
    } catch (const std::exception& e) {
        core::Log::Error("engine", "creating '" + cls->Name() + "' failed: " + e.what());
        return nullptr;
    }
    // The cast comes before the release: if it fails, made still owns the new object and frees it
    // on return.
    auto* component = dynamic_cast<Component*>(made.get());
    if (component == nullptr) {
        core::Log::Error("engine", "'" + cls->Name() + "' is not a component (on '" + name_ + "')");
        return nullptr;
    }
    static_cast<void>(made.release());  // ownership moves to the shared_ptr below
    return AddComponent(std::shared_ptr<Component>(component));
}

void GameObject::SetLayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        core::Log::Error("engine",
                         "layer " + std::to_string(layer) + " is out of 0..31 ('" + name_ + "')");
        return;
    }
    if (layer_ != layer) {
        layer_ = layer;
        // Moves only on a real change, so setting the same layer again does not look like one to
        // readers.
        ++layerGeneration_;
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) {
        return;
    }
    activeSelf_ = value;
    detail::Lifecycle::RefreshActive(*this);
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& c : components_) {
        all.push_back(c.get());
    }
    return all;
}

ComponentSnapshot::ComponentSnapshot(const GameObject* go) {
    if (go == nullptr) {
        return;
    }
    owner_ = const_cast<GameObject*>(go);
    count_ = go->components_.size();
    // With 20 components, 16 go inline and 4 in the overflow, where entry 18 is overflow_[2]. Up
    // to 16, nothing is allocated.
    if (count_ > kInline) {
        overflow_.reserve(count_ - kInline);
    }
    for (size_t i = 0; i < count_; ++i) {
        Component* c = go->components_[i].get();
        if (i < kInline) {
            inline_[i] = c;
        } else {
            overflow_.push_back(c);
        }
    }
}

Component* ComponentSnapshot::operator[](size_t i) const {
    Component* c = i < count_ ? Slot(i) : nullptr;
    if (c == nullptr) {
        return nullptr;
    }
    const GameObject* go = owner_.get();
    if (go == nullptr) {
        return nullptr;
    }
    // Destroying a component takes it out of its object's list before it is freed.
    for (const auto& attached : go->components_) {
        // Until the live list is found to hold it, c is only compared as an address, since reading
        // through it could touch freed memory. Each read scans the list, so callers should keep
        // the result of one step instead of asking twice.
        if (attached.get() == c) {
            return c->IsDestroyed() ? nullptr : c;
        }
    }
    return nullptr;
}

void GameObject::VisitInParents(bool includeInactive,
                                const std::function<bool(Component*)>& visit) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent_) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_) {
            // Skips this object but goes on upwards: one that is switched off itself can still
            // have active ancestors.
            continue;
        }
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (!visit(go->components_[i].get())) {
                return;
            }
        }
    }
}

void GameObject::VisitInChildren(bool includeInactive,
                                 const std::function<bool(Component*)>& visit) const {
    // The stack holds raw pointers, so visit must not destroy an object that is still waiting on
    // it.
    std::vector<const Transform*> stack{transform_};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject* go = t->gameObject();
        // Below an inactive object everything is inactive.
        if (!includeInactive && !go->activeInHierarchy_) {
            continue;
        }
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (!visit(go->components_[i].get())) {
                return;
            }
        }
        // The stack gives back the last one pushed, so children A, B, C go on as C, B, A and are
        // visited as A, B, C, each with its subtree before the next.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) {
            stack.push_back(*it);
        }
    }
}

}  // namespace engine
