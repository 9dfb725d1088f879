/*
 * Owns the GameObjects, numbers the behaviours, and runs queued Starts and destroys. Behaviours
 * sit in slots that the per-hook lists refer to; removal leaves a hole, and Compact later closes
 * the holes and renumbers. Destroy requests wait in delayed_ until due, then in destroyQueue_, and
 * end in DestroyNow, which calls OnDisable and OnDestroy before anything is unlinked. Hooks may
 * call back in at these points, so queues are moved out before they are walked and flags are set
 * before hooks run.
 */
#include "engine/ObjectRegistry.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine::detail {

namespace {
// Slack for rounding when due times are compared: with now at 2.0, a destroy due at 2.0000005 goes
// in this pass instead of waiting for the next.
constexpr double kTimeEpsilon = 1e-6;

template <class T>
void EraseFirst(std::vector<T*>& v, const T* item) {
    // Erasing keeps the order of the rest, which is the sibling or root order. A missing item is
    // ignored.
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) {
        v.erase(it);
    }
}
}  // namespace

ObjectRegistry::~ObjectRegistry() {
    Clear();
}

GameObject* ObjectRegistry::Adopt(std::shared_ptr<GameObject> go) {
    // The slot is the object's index in objects_, which lets Release find it without a search. It
    // must be kept right whenever an object moves.
    go->registrySlot_ = static_cast<int32_t>(objects_.size());
    objects_.push_back(std::move(go));
    return objects_.back().get();
}

void ObjectRegistry::Release(GameObject& go) {
    const int32_t slot = go.registrySlot_;
    // Checks that the slot really holds this object, so releasing one that was not adopted, or was
    // already released, does nothing.
    if (slot < 0 || slot >= static_cast<int32_t>(objects_.size()) ||
        objects_[static_cast<size_t>(slot)].get() != &go) {
        return;
    }
    go.registrySlot_ = -1;
    std::shared_ptr<GameObject> owned = std::move(objects_[static_cast<size_t>(slot)]);
    // The last object fills the gap, so release takes constant time but does not keep the order.
    // With four objects, releasing slot 1 moves the one in slot 3 to slot 1; releasing slot 3
    // moves nothing.
    if (static_cast<size_t>(slot) + 1 != objects_.size()) {
        objects_[static_cast<size_t>(slot)] = std::move(objects_.back());
        objects_[static_cast<size_t>(slot)]->registrySlot_ = slot;
    }
    objects_.pop_back();
    // `owned` goes here: the object and its components are freed unless someone still holds
    // them for the length of a call.
}

void ObjectRegistry::AddBehaviour(Behaviour& b) {
    b.slot_ = static_cast<int32_t>(behaviours_.size());
    behaviours_.push_back(&b);
    NoteHookSlots(b);
    ++liveBehaviours_;
}

// Adds b's slot to the list of each frame hook in its mask: slot 4 with the update and late-update
// bits goes into two lists. Slots must arrive in ascending order, since Compact does a binary
// search on these lists.
void ObjectRegistry::NoteHookSlots(const Behaviour& b) {
    static constexpr FrameHook kHooks[] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook};
    for (FrameHook hook : kHooks) {
        if ((b.frameHooks_ & hook) != 0) {
            hookSlots_[HookIndex(hook)].push_back(b.slot_);
        }
    }
}

void ObjectRegistry::RemoveBehaviour(Behaviour& b) {
    const int32_t slot = b.slot_;
    if (slot < 0 || slot >= static_cast<int32_t>(behaviours_.size()) ||
        behaviours_[static_cast<size_t>(slot)] != &b) {
        return;
    }
    // A hole instead of an erase: the other behaviours keep their slots, so the hook lists stay
    // valid until Compact. Until then the lists may still name this slot, which reads null.
    behaviours_[static_cast<size_t>(slot)] = nullptr;
    firstHole_ = std::min(firstHole_, static_cast<size_t>(slot));
    b.slot_ = -1;
    --liveBehaviours_;
    needsCompact_ = true;
}

void ObjectRegistry::Compact() {
    // The slots below the first hole keep their places, and so do their hook lists' entries
    // (ascending, so those are a prefix): the newest behaviours, which come and go most, are
    // the only ones moved.
    const size_t from = std::min(firstHole_, behaviours_.size());
    // With slots A, null, C, null, E the first hole is 1: list entries from 1 up are dropped, C
    // moves to 1 and E to 2, both are noted again, and the size becomes 3.
    for (std::vector<int32_t>& slots : hookSlots_) {
        slots.erase(std::lower_bound(slots.begin(), slots.end(), static_cast<int32_t>(from)),
                    slots.end());
    }
    size_t out = from;
    for (size_t i = from; i < behaviours_.size(); ++i) {
        if (Behaviour* b = behaviours_[i]) {
            b->slot_ = static_cast<int32_t>(out);
            behaviours_[out++] = b;
            NoteHookSlots(*b);
        }
    }
    behaviours_.resize(out);
    // No hole is left; the largest value lets the next removal win the min in RemoveBehaviour.
    firstHole_ = SIZE_MAX;
    needsCompact_ = false;
}

void ObjectRegistry::QueueStart(Behaviour& b) {
    // Disabling and enabling again before the Starts run adds no second entry.
    if (!b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.emplace_back(&b);
    }
}

void ObjectRegistry::RunStarts() {
    while (!startQueue_.empty()) {
        // A Start may enable other behaviours and so queue more. They go into the emptied queue
        // and run in the next round of this same call.
        std::vector<Ref<Behaviour>> batch = std::move(startQueue_);
        startQueue_.clear();
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.get();
            if (b == nullptr) {
                continue;
            }
            b->startQueued_ = false;
            // A behaviour disabled meanwhile is queued again by its next OnEnable.
            if (!b->started_ && b->live_) {
                // Set before the call, so that switching itself off and on inside Start does not
                // queue another one.
                b->started_ = true;
                Lifecycle::CallHook(*b, "Start", [b] { b->Start(); });
            }
        }
    }
}

void ObjectRegistry::ScheduleDestroy(Object& obj, double dueTime) {
    if (obj.destroyed_) {
        return;
    }
    // An object already due goes into the queue once, guarded by destroyPending_. Later ones wait
    // in delayed_, where an object may have several entries; the earliest wins, and the others
    // read null afterwards and are dropped.
    if (dueTime <= Runtime::Get().time().time) {
        if (!obj.destroyPending_) {
            obj.destroyPending_ = true;
            destroyQueue_.emplace_back(&obj);
        }
        return;
    }
    delayed_.push_back(Delayed{Ref<Object>(&obj), dueTime});
}

// Moves the due times along with a shift of the clock so that the remaining waits stay the same:
// at time 100 with a destroy due at 103, a shift of -100 leaves it due at 3.
void ObjectRegistry::ShiftDelayedDestroys(double timeShift) {
    for (Delayed& d : delayed_) {
        d.due += timeShift;
    }
}

void ObjectRegistry::ProcessDestroys(double now) {
    if (!delayed_.empty()) {
        std::vector<Delayed> later;
        for (Delayed& d : delayed_) {
            Object* o = d.obj.get();
            if (o == nullptr) {
                continue;
            }
            if (d.due <= now + kTimeEpsilon) {
                if (!o->destroyPending_) {
                    o->destroyPending_ = true;
                    destroyQueue_.push_back(d.obj);
                }
            } else {
                later.push_back(std::move(d));
            }
        }
        // Replaced before any hook runs, so a delayed destroy requested by OnDestroy lands in the
        // new list and waits for a later call.
        delayed_ = std::move(later);
    }
    // OnDestroy may destroy more: those go in this same pass.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<Object>& ref : batch) {
            if (Object* o = ref.get()) {
                DestroyNow(*o);
            }
        }
    }
}

void ObjectRegistry::DestroyNow(Object& obj) {
    // tearingDown_ also stops recursion: a hook that destroys its own object again returns here.
    if (obj.destroyed_ || obj.tearingDown_) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        DestroyComponentNow(*c);
    } else {
        // Assets and other plain objects: their owner frees them; handles read null from now.
        obj.destroyed_ = true;
        obj.destroyPending_ = false;
    }
}

void ObjectRegistry::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c) != nullptr) {
        core::Log::Error("engine", "a Transform cannot be destroyed; destroy its GameObject ('" +
                                       c.name() + "')");
        c.destroyPending_ = false;
        return;
    }
    // Erasing c from components_ below may drop its last owner, so this reference keeps it alive
    // until the function returns.
    std::shared_ptr<const Object> keep = c.shared_from_this();
    GameObject* go = c.gameObject();
    c.tearingDown_ = true;
    if (Behaviour* b = c.AsBehaviour()) {
        if (b->live_) {
            // Cleared before the hook, so a nested Sync sees b as already off; tearingDown_ keeps
            // it from being switched on again.
            b->live_ = false;
            Lifecycle::CallHook(*b, "OnDisable", [b] { b->OnDisable(); });
        }
        Lifecycle::StopRoutines(*b);
        // OnDestroy is paired with Awake: a behaviour that was not woken gets neither.
        if (b->awoken_) {
            Lifecycle::CallHook(*b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        Lifecycle::StopRoutines(*b);  // OnDestroy may have started one
        RemoveBehaviour(*b);
    }
    c.destroyed_ = true;
    c.destroyPending_ = false;
    if (go != nullptr && !go->destroyed_) {
        auto& list = go->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == &c) {
                list.erase(it);
                break;
            }
        }
    }
}

void ObjectRegistry::DestroyGameObjectNow(GameObject& root) {
    std::shared_ptr<const Object> keepRoot = root.shared_from_this();
    std::vector<std::shared_ptr<GameObject>> doomed;
    // Hooks may add children to the doomed tree: go round until no new object appears.
    while (true) {
        std::vector<GameObject*> fresh;
        // The whole tree is walked in each round, but objects from earlier rounds are already
        // marked, so just the newly added ones remain.
        for (GameObject* o : Lifecycle::Subtree(root)) {
            if (!o->tearingDown_) {
                fresh.push_back(o);
            }
        }
        if (fresh.empty()) {
            break;
        }
        std::vector<Ref<Behaviour>> behaviours;
        for (GameObject* o : fresh) {
            // The whole round is marked before its first hook, so a hook that destroys another
            // object of the round has no effect, and Sync wakes or enables none of them.
            o->tearingDown_ = true;
            doomed.push_back(std::static_pointer_cast<GameObject>(o->shared_from_this()));
            for (const auto& c : o->components_) {
                c->tearingDown_ = true;
                if (auto* b = c->AsBehaviour()) {
                    behaviours.emplace_back(b);
                }
            }
        }
        // Each step covers the whole round before the next one starts, so all OnDisable calls of a
        // round come before its first OnDestroy.
        for (const Ref<Behaviour>& ref : behaviours) {
            if (Behaviour* b = ref.get(); b != nullptr && b->live_) {
                b->live_ = false;
                Lifecycle::CallHook(*b, "OnDisable", [b] { b->OnDisable(); });
            }
        }
        for (const Ref<Behaviour>& ref : behaviours) {
            if (Behaviour* b = ref.get()) {
                Lifecycle::StopRoutines(*b);
            }
        }
        for (const Ref<Behaviour>& ref : behaviours) {
            if (Behaviour* b = ref.get(); b != nullptr && b->awoken_) {
                Lifecycle::CallHook(*b, "OnDestroy", [b] { b->OnDestroy(); });
            }
        }
        // OnDestroy may have started new routines, which must not outlive their behaviour.
        for (const Ref<Behaviour>& ref : behaviours) {
            if (Behaviour* b = ref.get()) {
                Lifecycle::StopRoutines(*b);
            }
        }
    }
    // Unlink every doomed object whose parent survives (the root, and any that a hook moved
    // out of the tree); links inside the doomed set go with it.
    for (auto& o : doomed) {
        Transform* t = o->transform();
        Transform* parent = t->parent_;
        if (parent == nullptr) {
            if (o->scene_ != nullptr) {
                EraseFirst(o->scene_->roots_, o.get());
            }
        } else if (!parent->gameObject()->tearingDown_) {
            EraseFirst(parent->children_, t);
        }
    }
    for (auto& o : doomed) {
        for (const auto& c : o->components_) {
            if (auto* b = c->AsBehaviour()) {
                RemoveBehaviour(*b);
            }
            c->destroyed_ = true;
            c->destroyPending_ = false;
        }
        o->destroyed_ = true;
        o->destroyPending_ = false;
        o->scene_ = nullptr;
        o->transform_->parent_ = nullptr;
        o->transform_->children_.clear();
    }
    // Drops the registry's ownership. The objects still live in doomed until this function
    // returns, by which time their flags are set and their links cleared.
    for (auto& o : doomed) {
        Release(*o);
    }
}

// Empties the registry without calling hooks. Objects are marked destroyed before any is freed, so
// Refs read null while the destructors run.
void ObjectRegistry::Clear() {
    // Routines first, while every object they may point at still exists.
    for (Behaviour* b : behaviours_) {
        if (b != nullptr) {
            for (auto& t : b->tasks_) {
                t->Abandon();
            }
            b->tasks_.clear();
        }
    }
    for (auto& o : objects_) {
        o->destroyed_ = true;
        for (const auto& c : o->components_) {
            c->destroyed_ = true;
        }
    }
    behaviours_.clear();
    for (std::vector<int32_t>& slots : hookSlots_) {
        slots.clear();
    }
    firstHole_ = SIZE_MAX;
    liveBehaviours_ = 0;
    startQueue_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    // Moved to a local list first, so that objects_ is already empty while the objects are being
    // freed.
    std::vector<std::shared_ptr<GameObject>> objects = std::move(objects_);
    objects_.clear();
    objects.clear();
}

}  // namespace engine::detail
