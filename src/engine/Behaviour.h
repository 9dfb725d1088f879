#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Value.h"
#include "engine/Component.h"
#include "engine/ComponentPool.h"
#include "engine/MethodTable.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
class ObjectRegistry;
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

class Collision2D;
class Collider2D;

// A component with an enabled flag and the per-frame hooks. Game scripts derive from it and
// override the hooks they need. Lifecycle:
//  - Awake once, when the component is added to an active object or its object first becomes
//    active (whether or not the behaviour is enabled);
//  - OnEnable each time it becomes enabled on an active object, OnDisable when it stops being;
//  - Start once, at the start-up step of the first frame in which it is active and enabled,
//    before its first FixedUpdate/Update;
//  - OnDestroy when destroyed, if it was awoken.
// Deactivating the object stops its routines; disabling the behaviour alone does not.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an active object and not yet destroyed.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    // Physics callbacks, called by the physics step (after it, never inside Box2D).
    virtual void OnCollisionEnter2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }

    // Pointer over this object's collider (scene input, after the UI had its turn).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    // The class overrides OnMouseDown, OnMouseUp or OnMouseUpAsButton (true for a behaviour not
    // made knowing its class).
    bool HandlesPress() const { return (frameHooks_ & detail::kPressHook) != 0; }
    // The class overrides the physics callback of that bit (a detail::FrameHook; true for
    // a behaviour not made knowing its class).
    bool Hears(uint16_t physicsHook) const { return (frameHooks_ & physicsHook) != 0; }

    // The class's methods callable by name; override to add entries (see MethodTable).
    virtual const MethodTable& Methods() const { return MethodTable::Empty(); }

    // Starts a routine hosted by this behaviour; its first step runs before this returns.
    // Fails (logged error, empty handle) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    // Starts the routine registered under that name in Methods(); logs an error when there is
    // none.
    Coroutine StartCoroutine(std::string_view name);
    Coroutine StartCoroutine(std::string_view name, const core::Value& arg);
    void StopCoroutine(const Coroutine& routine);
    // Stops every routine of this behaviour started by that name.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    // Number of routines of this behaviour still running.
    int RunningCoroutineCount() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend class detail::ObjectRegistry;
    friend class detail::Lifecycle;
    friend class detail::RoutineScheduler;
    template <class T>
    friend void detail::NoteFrameHooks(T& behaviour);

    Coroutine StartTask(Routine routine, std::string name);
    void ForgetTask(detail::RoutineTask* task);

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not since
    bool started_ = false;
    bool startQueued_ = false;
    int32_t slot_ = -1;  // index in the runtime's behaviour list
    // Hooks the class overrides; all of them unless the behaviour was made knowing its class.
    uint16_t frameHooks_ = detail::kAllFrameHooks | detail::kPressHook | detail::kAllPhysicsHooks;
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
};

namespace detail {

// True unless T is known to inherit Behaviour's own empty hook: a class that declares the hook
// (or an overload, or hides it from here) counts as overriding it.
#define ARENA_INHERITS_EMPTY_HOOK_OF(T, hook, Args)                           \
    requires {                                                                \
        requires std::is_same_v<decltype(&T::hook), void(Behaviour::*) Args>; \
    }
#define ARENA_INHERITS_EMPTY_HOOK(T, hook) ARENA_INHERITS_EMPTY_HOOK_OF(T, hook, ())

template <class T>
void NoteFrameHooks(T& behaviour) {
    uint16_t hooks = 0;
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK(T, FixedUpdate)) {
        hooks |= kFixedUpdateHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK(T, Update)) {
        hooks |= kUpdateHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK(T, LateUpdate)) {
        hooks |= kLateUpdateHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK(T, OnMouseDown) ||
                  !ARENA_INHERITS_EMPTY_HOOK(T, OnMouseUp) ||
                  !ARENA_INHERITS_EMPTY_HOOK(T, OnMouseUpAsButton)) {
        hooks |= kPressHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK_OF(T, OnCollisionEnter2D, (Collision2D&))) {
        hooks |= kCollisionEnterHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK_OF(T, OnCollisionStay2D, (Collision2D&))) {
        hooks |= kCollisionStayHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK_OF(T, OnCollisionExit2D, (Collision2D&))) {
        hooks |= kCollisionExitHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK_OF(T, OnTriggerEnter2D, (Collider2D*))) {
        hooks |= kTriggerEnterHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK_OF(T, OnTriggerStay2D, (Collider2D*))) {
        hooks |= kTriggerStayHook;
    }
    if constexpr (!ARENA_INHERITS_EMPTY_HOOK_OF(T, OnTriggerExit2D, (Collider2D*))) {
        hooks |= kTriggerExitHook;
    }
    static_cast<Behaviour&>(behaviour).frameHooks_ = hooks;
}

#undef ARENA_INHERITS_EMPTY_HOOK
#undef ARENA_INHERITS_EMPTY_HOOK_OF

}  // namespace detail
}  // namespace engine
