/*
 * Decides which components may receive an event and logs handlers that throw; Execute applies the
 * test while gathering handlers and again before each call.
 */
#include "engine/ui/ExecuteEvents.h"

#include "core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FastCast.h"

namespace engine {

bool ExecuteEvents::Receives(const Component* c) {
    if (c == nullptr || c->IsDestroyed())
        return false;
    // A behaviour answers with its own state; only other components fall through to their
    // object's.
    if (const auto* b = FastCast<Behaviour>(c))
        return b->isActiveAndEnabled();
    return c->gameObject() != nullptr && c->gameObject()->activeInHierarchy();
}

void ExecuteEvents::LogHandlerError(const GameObject* target, const char* what) {
    core::Log::Error("ui", std::string("event handler on '") + (target ? target->name() : "?") +
                               "' failed: " + what);
}

GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

}  // namespace engine
