#pragma once

// Engine-internal: owns the GameObjects, keeps the behaviours in creation order for the frame,
// the pending Starts and the destroy queue, and carries out destruction.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

namespace detail {

class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    int32_t NextInstanceId() { return ++lastInstanceId_; }
    int32_t lastInstanceId() const { return lastInstanceId_; }

    GameObject* Adopt(std::shared_ptr<GameObject> go);
    int32_t objectCount() const { return static_cast<int32_t>(objects_.size()); }

    void AddBehaviour(Behaviour& b);
    void RemoveBehaviour(Behaviour& b);
    int32_t behaviourCount() const { return liveBehaviours_; }

    // Calls fn on every started, active and enabled behaviour whose class overrides `hook`, in
    // creation order. Behaviours added meanwhile are not visited; removed ones are skipped.
    template <class F>
    void ForEachRunningWith(FrameHook hook, F&& fn);
    // Calls fn on every active and enabled behaviour (started or not).
    template <class F>
    void ForEachLive(F&& fn);

    // Calls fn on every registered behaviour.
    template <class F>
    void ForEachAll(F&& fn) {
        for (Behaviour* b : behaviours_) {
            if (b != nullptr) {
                fn(*b);
            }
        }
    }

    void QueueStart(Behaviour& b);
    // Runs the pending Starts, including those queued by a Start.
    void RunStarts();

    // Destroy(obj, delay): due at that scaled time (0 = this frame's end).
    void ScheduleDestroy(Object& obj, double dueTime);
    // The scaled clock was moved by this amount: delayed destroys keep their remaining delay.
    void ShiftDelayedDestroys(double timeShift);
    // End of frame: carries out every destroy due by now, and those they cause.
    void ProcessDestroys(double now);
    void DestroyNow(Object& obj);

    // Frees everything without callbacks (runtime teardown).
    void Clear();

private:
    struct Delayed {
        Ref<Object> obj;
        double due;
    };

    // The index in hookSlots_ of one of the three frame hooks.
    static size_t HookIndex(FrameHook hook) {
        return hook == kFixedUpdateHook ? 0 : hook == kUpdateHook ? 1 : 2;
    }
    void NoteHookSlots(const Behaviour& b);

    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void Release(GameObject& go);
    void Compact();

    int32_t lastInstanceId_ = 0;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // null where one was removed
    // For each frame hook (FixedUpdate, Update, LateUpdate), the slots of the behaviours whose
    // class overrides it, ascending: a frame's walk for a hook visits those alone, not the
    // thousands of behaviours (texts, images, colliders' owners) that override none.
    std::array<std::vector<int32_t>, 3> hookSlots_;
    size_t firstHole_ = SIZE_MAX;  // the lowest slot emptied since the last compaction
    int32_t liveBehaviours_ = 0;
    int iterating_ = 0;
    bool needsCompact_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Delayed> delayed_;
};

}  // namespace detail
}  // namespace engine

#include "engine/Behaviour.h"

namespace engine::detail {

template <class F>
void ObjectRegistry::ForEachRunningWith(FrameHook hook, F&& fn) {
    if (iterating_ == 0 && needsCompact_) {
        Compact();
    }
    ++iterating_;
    const std::vector<int32_t>& slots = hookSlots_[HookIndex(hook)];
    // Behaviours added meanwhile are appended past n; the list is re-read at every index
    // because it may grow (and move) under the walk.
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[static_cast<size_t>(slots[i])];
        if (b != nullptr && b->started_ && b->live_) {
            fn(*b);
        }
    }
    --iterating_;
}

template <class F>
void ObjectRegistry::ForEachLive(F&& fn) {
    if (iterating_ == 0 && needsCompact_) {
        Compact();
    }
    ++iterating_;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->live_) {
            fn(*b);
        }
    }
    --iterating_;
}

}  // namespace engine::detail
