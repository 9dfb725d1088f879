#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/FastCast.h"

namespace engine {

// Sends a UI event to the components of an object that implement the handler interface.
// A component receives it when it is an enabled behaviour on an active object (or a non-
// behaviour component of an active object). A handler that throws is logged and the others
// still run.
class ExecuteEvents {
public:
    // Calls method on every handler of target; true when there was one.
    template <class H, class D>
    static bool Execute(GameObject* target, D& eventData, void (H::*method)(D&));

    // Walks from root up through its parents and executes on the first object that has a
    // handler; returns that object (null when none had one).
    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& eventData, void (H::*method)(D&));

    // The first object from root upwards that has a handler of kind H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);
    template <class H>
    static bool CanHandleEvent(GameObject* go);

    // The handlers of kind H on go, in component order.
    template <class H>
    static std::vector<H*> GetHandlers(GameObject* go);

    static void LogHandlerError(const GameObject* target, const char* what);

private:
    static bool Receives(const Component* c);
};

template <class H>
std::vector<H*> ExecuteEvents::GetHandlers(GameObject* go) {
    std::vector<H*> handlers;
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy())
        return handlers;
    for (Component* c : go->components()) {
        if (auto* h = FastCast<H>(c); h != nullptr && Receives(c))
            handlers.push_back(h);
    }
    return handlers;
}

template <class H, class D>
bool ExecuteEvents::Execute(GameObject* target, D& eventData, void (H::*method)(D&)) {
    const std::vector<H*> handlers = GetHandlers<H>(target);
    std::vector<Ref<Component>> alive;
    alive.reserve(handlers.size());
    for (H* h : handlers)
        alive.emplace_back(FastCast<Component>(h));
    for (size_t i = 0; i < handlers.size(); ++i) {
        // An earlier handler may have destroyed or switched off a later one.
        Component* c = alive[i].get();
        if (c == nullptr || !Receives(c))
            continue;
        try {
            (handlers[i]->*method)(eventData);
        } catch (const std::exception& e) {
            LogHandlerError(target, e.what());
        }
    }
    return !handlers.empty();
}

template <class H, class D>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, D& eventData, void (H::*method)(D&)) {
    GameObject* handler = GetEventHandler<H>(root);
    if (handler != nullptr)
        Execute(handler, eventData, method);
    return handler;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (CanHandleEvent<H>(t->gameObject()))
            return t->gameObject();
    }
    return nullptr;
}

template <class H>
bool ExecuteEvents::CanHandleEvent(GameObject* go) {
    return !GetHandlers<H>(go).empty();
}

}  // namespace engine
