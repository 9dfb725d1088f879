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
    void Push(PhysicsEvent e) { events_.push_back(std::move(e)); }
    // Calls the behaviours' hooks in queue order: for each event the behaviours of a's
    // collider object and body object, then b's. An object that is inactive, destroyed or
    // waiting to be destroyed (itself or an ancestor) hears nothing more. Events raised
    // meanwhile wait for the next call.
    void Deliver();
    void Clear() { events_.clear(); }
    size_t size() const { return events_.size(); }

    // A collider leaves the world: the events about it that nobody has heard yet are dropped.
    // Returns the partners whose enter with it was dropped (they are owed no exit either).
    std::vector<const Collider2D*> Cancel(const Collider2D& leaving);

    // Exits owed at once to the colliders that a leaving collider touched (collision exits, or
    // trigger exits naming the leaving collider).
    static void DeliverOwed(const std::vector<OwedExit>& collisions,
                            const std::vector<OwedExit>& triggers);

private:
    struct Batch {
        std::vector<PhysicsEvent> events;
        size_t next = 0;   // the event being delivered
        bool onB = false;  // its b side is being delivered (a's is done)
    };

    std::vector<PhysicsEvent> events_;
    std::vector<Batch*> delivering_;  // a hook may run a step and deliver again inside
};

}  // namespace engine::detail
