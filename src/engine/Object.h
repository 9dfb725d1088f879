#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Reflectable.h"

namespace engine {

class GameObject;
class Runtime;
namespace detail {
class ObjectRegistry;
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

// Base of everything the engine can destroy and hand out weak handles to (GameObjects,
// components, assets). Engine objects are always owned by a shared_ptr (the runtime owns
// GameObjects, a GameObject owns its components); Ref<T> rides on weak_from_this().
class Object : public core::Reflectable, public std::enable_shared_from_this<Object> {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its GameObject's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    int32_t GetInstanceID() const { return instanceId_; }

    // True once the object has really been destroyed (end of frame for Destroy, at once for
    // DestroyImmediate). Refs read null from then on.
    bool IsDestroyed() const { return destroyed_; }
    // True from Destroy() until the end of the frame that carries it out.
    bool IsDestroyPending() const { return destroyPending_; }
    // True once its destruction has begun (its OnDisable and OnDestroy hooks are running).
    bool IsTearingDown() const { return tearingDown_; }

    // Destroys at the end of the frame (or once t seconds of scaled time have passed). A
    // GameObject goes with its children; a component goes alone. Null is ignored.
    static void Destroy(Object* obj, float t = 0.0f);
    // Destroys now: OnDisable/OnDestroy run before this returns. Do not call it on the object
    // whose code is running (use Destroy there).
    static void DestroyImmediate(Object* obj);
    // Moves the object's GameObject (it must be a root) to the runtime's persistent scene.
    static void DontDestroyOnLoad(Object* obj);

    // First component of type T on an active GameObject, walking the loaded scenes (persistent
    // scene last) in hierarchy order.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    std::string name_;

private:
    // Calls visit(component) over every component of the loaded scenes in hierarchy order
    // until it returns false.
    static void VisitComponents(bool includeInactive, const std::function<bool(Object*)>& visit);

private:
    friend class Runtime;
    friend class GameObject;
    friend class Behaviour;
    friend class detail::ObjectRegistry;
    friend class detail::Lifecycle;
    friend class detail::RoutineScheduler;
    int32_t instanceId_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool tearingDown_ = false;  // its destruction has begun (hooks running)
};

// Free forms for code outside engine classes.
inline void Destroy(Object* obj, float t = 0.0f) {
    Object::Destroy(obj, t);
}
inline void DestroyImmediate(Object* obj) {
    Object::DestroyImmediate(obj);
}
inline void DontDestroyOnLoad(Object* obj) {
    Object::DontDestroyOnLoad(obj);
}

}  // namespace engine

namespace engine {

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitComponents(includeInactive, [&found](Object* c) {
        found = dynamic_cast<T*>(c);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> all;
    VisitComponents(includeInactive, [&all](Object* c) {
        if (auto* t = dynamic_cast<T*>(c)) {
            all.push_back(t);
        }
        return true;
    });
    return all;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Object::FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Object::FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
