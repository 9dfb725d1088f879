/*
 * Turns changes of activation into Awake, OnEnable and OnDisable calls. RefreshActive first
 * settles the activeInHierarchy_ flags of a subtree, then hands the behaviours of the changed
 * objects to Sync, which compares the wanted state with awoken_ and live_ and calls the hooks that
 * are due. Start is not called here but queued with the registry. Hooks can re-enter this code, so
 * the state flags change before a hook runs, and the lists read after a hook hold Refs.
 */
#include "engine/Lifecycle.h"

#include <exception>
#include <memory>
#include <string>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ObjectRegistry.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"

namespace engine::detail {

// Must be called from inside a catch handler: the bare throw rethrows the exception being handled
// to learn its type, and with none being handled it would terminate the program.
void Lifecycle::LogHookException(Behaviour& b, const char* hook) {
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    const std::string owner = b.gameObject() != nullptr ? b.gameObject()->name() : std::string();
    core::Log::Error("engine",
                     std::string("exception in ") + hook + " of '" + owner + "': " + what);
}

void Lifecycle::Sync(Behaviour& b) {
    GameObject* go = b.gameObject();
    if (go == nullptr || b.IsDestroyed()) {
        return;
    }
    // Hooks may destroy b (even at once); keep its memory until we are done looking at it.
    std::shared_ptr<const Object> keep = b.shared_from_this();
    if (go->activeInHierarchy() && !b.awoken_ && !b.tearingDown_) {
        // Set before the call, so that a Sync re-entered from Awake does not wake b twice.
        // enabled_ plays no part: a disabled behaviour on an active object still wakes.
        b.awoken_ = true;
        CallHook(b, "Awake", [&b] { b.Awake(); });
        if (b.IsDestroyed()) {
            return;
        }
    }
    // Worked out after Awake, which may itself have changed enabled_ or the object's activity.
    const bool want = b.awoken_ && b.enabled_ && go->activeInHierarchy() && !b.tearingDown_;
    if (want && !b.live_) {
        b.live_ = true;
        CallHook(b, "OnEnable", [&b] { b.OnEnable(); });
        // OnEnable may have switched b off again or destroyed it. Once started_ is set, later
        // enables queue no second Start.
        if (!b.started_ && b.live_ && !b.IsDestroyed()) {
            Runtime::Get().registry().QueueStart(b);
        }
    } else if (!want && b.live_) {
        b.live_ = false;
        CallHook(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

std::vector<GameObject*> Lifecycle::Subtree(GameObject& go) {
    std::vector<GameObject*> out;
    std::vector<Transform*> stack;
    SubtreeInto(go, out, stack);
    return out;
}

void Lifecycle::SubtreeInto(GameObject& go, std::vector<GameObject*>& out,
                            std::vector<Transform*>& stack) {
    out.clear();
    stack.clear();
    stack.push_back(go.transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->gameObject());
        // Pushed in reverse so that the first child is popped first: for A with children B and C,
        // and D under B, the output is A, B, D, C.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) {
            stack.push_back(*it);
        }
    }
}

void Lifecycle::StopRoutines(Behaviour& b) {
    if (b.tasks_.empty()) {
        return;
    }
    // The copy keeps the loop independent of changes to b.tasks_ and holds each task alive while
    // it is stopped.
    std::vector<std::shared_ptr<RoutineTask>> tasks = b.tasks_;
    for (auto& t : tasks) {
        Runtime::Get().scheduler().Stop(*t);
    }
}

namespace {

// The working lists of one RefreshActive call.
struct ActiveBuffers {
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack;
    std::vector<Ref<GameObject>> changed;
    std::vector<Ref<Behaviour>> behaviours;
};

}  // namespace

void Lifecycle::RefreshActive(GameObject& go) {
    // Lists that recycle their rows switch objects on and off every frame: the outermost call
    // reuses its lists so that it allocates nothing once they have grown. Hooks that change
    // activation again run nested, with lists of their own.
    static ActiveBuffers shared;
    // Plain static state without a lock, so calls must come from one thread.
    static bool sharedInUse = false;
    ActiveBuffers nested;
    const bool outermost = !sharedInUse;
    ActiveBuffers& buffers = outermost ? shared : nested;
    struct Release {
        bool outermost;
        ActiveBuffers& buffers;
        ~Release() {
            if (outermost) {
                buffers.changed.clear();  // no handles kept past the call
                buffers.behaviours.clear();
                sharedInUse = false;
            }
        }
    } release{outermost, buffers};
    sharedInUse = true;

    SubtreeInto(go, buffers.subtree, buffers.stack);
    std::vector<Ref<GameObject>>& changed = buffers.changed;
    changed.clear();
    for (GameObject* o : buffers.subtree) {
        Transform* parent = o->transform()->parent();
        // Parents come first in the list, so the parent's flag is already the new one here. Above
        // go, the parent's current flag is taken as it stands.
        const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy_;
        const bool active = o->activeSelf_ && parentActive;
        if (active != o->activeInHierarchy_) {
            o->activeInHierarchy_ = active;
            changed.emplace_back(o);
        }
    }
    for (const Ref<GameObject>& ref : changed) {
        GameObject* o = ref.get();
        if (o == nullptr) {
            continue;
        }
        std::vector<Ref<Behaviour>>& behaviours = buffers.behaviours;
        behaviours.clear();
        // Collected before the first hook runs, because hooks may add or remove components and so
        // upset a loop over components_.
        for (const auto& c : o->components_) {
            if (auto* b = c->AsBehaviour()) {
                behaviours.emplace_back(b);
            }
        }
        for (const Ref<Behaviour>& br : behaviours) {
            if (Behaviour* b = br.get()) {
                Sync(*b);
            }
        }
        if (!o->activeInHierarchy_) {
            for (const Ref<Behaviour>& br : behaviours) {
                if (Behaviour* b = br.get()) {
                    if (!b->gameObject()->activeInHierarchy_) {
                        StopRoutines(*b);
                    }
                }
            }
        }
    }
}

}  // namespace engine::detail
