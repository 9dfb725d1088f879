#pragma once

// Physics-internal: the callbacks a step raised, delivered after it.

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"

namespace engine {
class Collider2D;
}

namespace engine::detail {

enum class PhysicsEventKind {
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit
};

// The two sides' views of a collision.
struct CollisionViews {
    Collision2D forA;
    Collision2D forB;
};

// One event between two colliders; each side hears it (collisions with their own view).
struct PhysicsEvent {
    PhysicsEventKind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    std::unique_ptr<CollisionViews> views;  // collisions only
    bool skipA = false;  // cancelled: a collider of the pair left before this side heard it
    bool skipB = false;
};

class EventQueue {
public:
    void PushTrigger(PhysicsEventKind kind, const Ref<Collider2D>& a, const Ref<Collider2D>& b);
    void PushTrigger(PhysicsEventKind kind, Ref<Collider2D>&& a, Ref<Collider2D>&& b);
    // A collision event; the caller fills the two views it returns (recycled from earlier
    // steps, so their contact lists keep their room).
    CollisionViews& PushCollision(PhysicsEventKind kind, const Ref<Collider2D>& a,
                                  const Ref<Collider2D>& b);
    // Calls the behaviours' hooks in queue order: for each event the behaviours of a's
    // collider object and body object, then b's. An object that is inactive, destroyed or
    // waiting to be destroyed (itself or an ancestor) hears nothing more. Events raised
    // meanwhile wait for the next call.
    void Deliver();
    void Clear();
    size_t size() const { return events_.size(); }

    // A collider leaves the world: the events about it that nobody has heard yet are dropped.
    // Returns the partners whose enter with it was dropped (they are owed no exit either).
    std::vector<const Collider2D*> Cancel(const Collider2D& leaving);

    // Exits owed at once to the colliders that a leaving collider touched (collision exits, or
    // trigger exits naming the leaving collider).
    void DeliverOwed(const std::vector<OwedExit>& collisions,
                     const std::vector<OwedExit>& triggers);

private:
    struct Batch {
        std::vector<PhysicsEvent> events;
        size_t next = 0;   // the event being delivered
        bool onB = false;  // its b side is being delivered (a's is done)
    };

    void DeliverCollision(const Ref<Collider2D>& self, const Collision2D& view,
                          PhysicsEventKind kind);
    void DeliverTrigger(const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                        PhysicsEventKind kind);
    void Recycle(std::vector<PhysicsEvent>& events);

    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> spare_;  // the list of the last delivery, for the next step
    std::vector<std::unique_ptr<CollisionViews>> freeViews_;
    size_t viewsMade_ = 0;
    // Each receiver gets its own copy of a collision; a hook may step the world and deliver
    // again inside, so there is one copy per nesting level.
    std::vector<std::unique_ptr<Collision2D>> copies_;
    size_t copiesInUse_ = 0;
    std::vector<Batch*> delivering_;  // a hook may run a step and deliver again inside
};

}  // namespace engine::detail
