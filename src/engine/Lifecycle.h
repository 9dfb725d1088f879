#pragma once

// Engine-internal: the calls of the behaviour hooks and the state changes behind them.

#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Transform;

namespace detail {

class Lifecycle {
public:
    // Calls a hook of b, logging (domain "engine") an exception escaping it.
    template <class F>
    static void CallHook(Behaviour& b, const char* hook, F&& call) {
        try {
            call();
        } catch (...) {
            LogHookException(b, hook);
        }
    }
    static void LogHookException(Behaviour& b, const char* hook);

    // Brings b in line with its object and flag: Awake once the object is active, then
    // OnEnable/OnDisable as "active and enabled" changes (queuing its Start when it first
    // goes live).
    static void Sync(Behaviour& b);

    // Recomputes activeInHierarchy below and including go, then syncs the behaviours of every
    // object whose flag changed (parents first); objects that went inactive lose their
    // routines.
    static void RefreshActive(GameObject& go);

    // The subtree of go, parents first (depth-first, children in order).
    static std::vector<GameObject*> Subtree(GameObject& go);
    // The same into lists the caller keeps (stack is working space).
    static void SubtreeInto(GameObject& go, std::vector<GameObject*>& out,
                            std::vector<Transform*>& stack);

    static void StopRoutines(Behaviour& b);
};

}  // namespace detail
}  // namespace engine
