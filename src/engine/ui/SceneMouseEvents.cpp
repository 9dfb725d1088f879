/*
 * Turns a batch of input events into mouse hooks on scene objects. Process filters the batch down
 * to the primary pointer, finds the object under each event, and sends exit and enter before the
 * down or up that the same event brings. The hovered object, the pressed object and the held flag
 * live in one static state, so a press in one call can be dragged and released in later ones.
 */
#include "engine/ui/SceneMouseEvents.h"

#include <exception>
#include <string>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

struct MouseState {
    Ref<GameObject> over;
    Ref<GameObject> pressed;
    bool held = false;
    int32_t pointerId = kMouseLeftId;
};

MouseState& State() {
    static MouseState state;
    static const bool registered = [] {
        // Registered once, on first use; running it forgets hover, press and primary touch.
        core::Statics::Register("engine.SceneMouseEvents", [] { State() = MouseState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The scene object under the point, unless the UI takes it.
GameObject* SceneObjectAt(core::Vector2 p) {
    if (!GraphicRaycaster::RaycastAll(p).empty())
        return nullptr;
    const std::vector<RaycastResult> hits = EventSystem::RaycastScene(p);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

void Send(GameObject* go, void (Behaviour::*hook)()) {
    if (go == nullptr || !go->activeInHierarchy())
        return;
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
        if (!b->isActiveAndEnabled())
            continue;
        // A handler that throws a std::exception is logged, and the remaining behaviours still get
        // the hook.
        try {
            (b->*hook)();
        } catch (const std::exception& e) {
            core::Log::Error("ui", "mouse handler on '" + go->name() + "' failed: " + e.what());
        }
    }
}

bool IsPrimary(MouseState& s, const InputEvent& e) {
    if (e.pointerId == kMouseLeftId)
        return true;
    if (e.pointerId < 0)
        return false;
    // The first touch that goes down while nothing is held becomes the primary one.
    if (e.type == InputEvent::Type::PointerDown && !s.held)
        s.pointerId = e.pointerId;
    // With touch 3 held, touch 4 going down does not take over, and its later events stay ignored
    // until it goes down anew with nothing held.
    return e.pointerId == s.pointerId;
}

}  // namespace

void SceneMouseEvents::Process(const std::vector<InputEvent>& events) {
    MouseState& s = State();
    if (!EventSystem::HasSceneRaycaster())
        return;
    for (const InputEvent& e : events) {
        const bool pointer =
            e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
            e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::PointerCancel;
        if (!pointer || !IsPrimary(s, e))
            continue;
        GameObject* under = SceneObjectAt(e.position);
        if (under != s.over.get()) {
            Send(s.over.get(), &Behaviour::OnMouseExit);
            s.over = under;
            Send(under, &Behaviour::OnMouseEnter);
        }
        if (e.type == InputEvent::Type::PointerDown) {
            s.held = true;
            s.pressed = under;
            Send(under, &Behaviour::OnMouseDown);
        } else if (e.type == InputEvent::Type::PointerUp ||
                   e.type == InputEvent::Type::PointerCancel) {
            s.held = false;
            GameObject* pressed = s.pressed.get();
            s.pressed = nullptr;
            Send(pressed, &Behaviour::OnMouseUp);
            // A cancel gets the up hook but does not count as a click, nor does a release over
            // another object.
            if (e.type == InputEvent::Type::PointerUp && pressed != nullptr && pressed == under) {
                Send(pressed, &Behaviour::OnMouseUpAsButton);
            }
        }
    }
    // Runs after the whole batch, so several moves give one drag, and a press released within the
    // same batch gives none.
    if (s.held)
        Send(s.pressed.get(), &Behaviour::OnMouseDrag);
}

}  // namespace engine
