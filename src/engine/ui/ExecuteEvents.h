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
    go->ForEachComponent([&handlers](Component* c) {
        if (auto* h = FastCast<H>(c); h != nullptr && Receives(c))
            handlers.push_back(h);
    });
    return handlers;
}

// Pointer events reach their handlers every frame while a finger drags: the handlers are found
// and called over a snapshot of the components, which does not allocate.
template <class H, class D>
bool ExecuteEvents::Execute(GameObject* target, D& eventData, void (H::*method)(D&)) {
    if (target == nullptr || target->IsDestroyed() || !target->activeInHierarchy())
        return false;
    // The handlers when the event is sent; the others are dropped from the snapshot.
    ComponentSnapshot handlers(target);
    bool any = false;
    for (size_t i = 0; i < handlers.size(); ++i) {
        Component* c = handlers[i];
        if (c != nullptr && FastCast<H>(c) != nullptr && Receives(c))
            any = true;
        else
            handlers.Forget(i);
    }
    for (size_t i = 0; i < handlers.size(); ++i) {
        // An earlier handler may have destroyed or switched off a later one.
        Component* c = handlers[i];
        if (c == nullptr || !Receives(c))
            continue;
        try {
            (FastCast<H>(c)->*method)(eventData);
        } catch (const std::exception& e) {
            LogHandlerError(target, e.what());
        }
    }
    return any;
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
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy())
        return false;
    bool found = false;
    go->ForEachComponent(
        [&found](Component* c) { found = found || (FastCast<H>(c) != nullptr && Receives(c)); });
    return found;
}

}  // namespace engine
