#include "engine/physics/PhysicsEvents.h"

#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {

bool Gone(const GameObject* go) {
    for (const GameObject* g = go; g != nullptr;) {
        if (g->IsDestroyed() || g->IsDestroyPending()) {
            return true;
        }
        const Transform* parent = g->transform()->parent();
        g = parent != nullptr ? parent->gameObject() : nullptr;
    }
    return false;
}

bool Hears(const Ref<Collider2D>& self, const GameObject* go) {
    Collider2D* c = self.get();
    return c != nullptr && !c->IsDestroyPending() && go != nullptr && go->activeInHierarchy() &&
           !Gone(go);
}

// The behaviours of an object that hear a hook, in component order, as they stand. The
// collider and body themselves listen to nothing. (Compared by address only, never
// dereferenced.)
class Receivers {
public:
    static constexpr size_t kInline = 8;

    Receivers(const GameObject& go, const Collider2D* c, const Rigidbody2D* body, uint16_t hook) {
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* comp = go.componentAt(i);
            if (comp == c || comp == body) {
                continue;
            }
            Behaviour* b = comp->AsBehaviour();
            if (b == nullptr || !b->Hears(hook) || b->IsDestroyed() || b->IsDestroyPending()) {
                continue;
            }
            if (count_ < kInline) {
                inline_[count_] = b;
            } else {
                overflow_.push_back(b);
            }
            ++count_;
        }
    }

    size_t size() const { return count_; }
    Behaviour* operator[](size_t i) const {
        return i < kInline ? inline_[i] : overflow_[i - kInline];
    }

private:
    std::array<Behaviour*, kInline> inline_;
    std::vector<Behaviour*> overflow_;
    size_t count_ = 0;
};

bool Attached(const GameObject& go, const Component* comp) {
    for (size_t i = 0; i < go.componentCount(); ++i) {
        if (go.componentAt(i) == comp) {
            return true;
        }
    }
    return false;
}

// Calls hook on every behaviour of the collider's object and, when it differs, of its body's
// object, whose class overrides it (the others' would be Behaviour's empty one), in the order
// of the object's components when its turn came. Disabled behaviours hear it too, so that a
// script can enable itself in response. A hook may destroy anything: once one has run, each
// further receiver is called only while it, its object and the collider are still there.
template <class Call>
void ToSide(const Ref<Collider2D>& self, const char* hookName, uint16_t hook, Call&& call) {
    const Collider2D* c = self.get();
    if (c == nullptr) {
        return;
    }
    const Rigidbody2D* body = c->physicsBinding().body;
    GameObject* const first = c->gameObject();
    GameObject* const second =
        body != nullptr && body->gameObject() != first ? body->gameObject() : nullptr;
    // Handles are taken only where a hook is about to run (most objects have no receiver).
    Ref<GameObject> secondRef;
    bool ran = false;
    for (int side = 0; side < 2; ++side) {
        GameObject* go = first;
        if (side == 1) {
            if (second == nullptr) {
                break;
            }
            go = ran ? secondRef.get() : second;
            if (go == nullptr) {
                break;
            }
        }
        if ((go->physicsHooksHeard() & hook) == 0) {
            continue;  // nothing on it listens: its components need not be read
        }
        const Receivers receivers(*go, c, body, hook);
        if (receivers.size() == 0 || !Hears(self, go)) {
            continue;
        }
        if (side == 0 && second != nullptr) {
            secondRef = Ref<GameObject>(second);
        }
        Ref<GameObject> goRef;
        if (receivers.size() > 1) {
            goRef = Ref<GameObject>(go);
        }
        for (size_t i = 0; i < receivers.size(); ++i) {
            Behaviour* b = receivers[i];
            if (i > 0) {
                // The hooks before may have destroyed it, its object or the collider.
                const GameObject* now = goRef.get();
                if (now == nullptr || !Attached(*now, b) || b->IsDestroyed() ||
                    b->IsDestroyPending() || !Hears(self, now)) {
                    continue;
                }
            }
            ran = true;
            Lifecycle::CallHook(*b, hookName, [&] { call(*b); });
        }
    }
}

}  // namespace

void EventQueue::DeliverCollision(const Ref<Collider2D>& self, const Collision2D& view,
                                  PhysicsEventKind kind) {
    const char* name = kind == PhysicsEventKind::CollisionEnter  ? "OnCollisionEnter2D"
                       : kind == PhysicsEventKind::CollisionStay ? "OnCollisionStay2D"
                                                                 : "OnCollisionExit2D";
    const uint16_t hook = kind == PhysicsEventKind::CollisionEnter  ? kCollisionEnterHook
                          : kind == PhysicsEventKind::CollisionStay ? kCollisionStayHook
                                                                    : kCollisionExitHook;
    if (copiesInUse_ == copies_.size()) {
        copies_.push_back(std::make_unique<Collision2D>());
    }
    Collision2D& copy = *copies_[copiesInUse_++];
    struct Release {
        size_t& inUse;
        ~Release() { --inUse; }
    } release{copiesInUse_};
    ToSide(self, name, hook, [&](Behaviour& b) {
        copy = view;  // assigned, not constructed: the copy keeps its room
        if (kind == PhysicsEventKind::CollisionEnter) {
            b.OnCollisionEnter2D(copy);
        } else if (kind == PhysicsEventKind::CollisionStay) {
            b.OnCollisionStay2D(copy);
        } else {
            b.OnCollisionExit2D(copy);
        }
    });
}

void EventQueue::DeliverTrigger(const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                                PhysicsEventKind kind) {
    const char* name = kind == PhysicsEventKind::TriggerEnter  ? "OnTriggerEnter2D"
                       : kind == PhysicsEventKind::TriggerStay ? "OnTriggerStay2D"
                                                               : "OnTriggerExit2D";
    const uint16_t hook = kind == PhysicsEventKind::TriggerEnter  ? kTriggerEnterHook
                          : kind == PhysicsEventKind::TriggerStay ? kTriggerStayHook
                                                                  : kTriggerExitHook;
    ToSide(self, name, hook, [&other, kind](Behaviour& b) {
        // The other collider may have been destroyed by an earlier receiver: it reads null.
        Collider2D* o = other.get();
        if (kind == PhysicsEventKind::TriggerEnter) {
            b.OnTriggerEnter2D(o);
        } else if (kind == PhysicsEventKind::TriggerStay) {
            b.OnTriggerStay2D(o);
        } else {
            b.OnTriggerExit2D(o);
        }
    });
}

void EventQueue::PushTrigger(PhysicsEventKind kind, const Ref<Collider2D>& a,
                             const Ref<Collider2D>& b) {
    events_.push_back(PhysicsEvent{kind, a, b, nullptr});
}

void EventQueue::PushTrigger(PhysicsEventKind kind, Ref<Collider2D>&& a, Ref<Collider2D>&& b) {
    events_.push_back(PhysicsEvent{kind, std::move(a), std::move(b), nullptr});
}

CollisionViews& EventQueue::PushCollision(PhysicsEventKind kind, const Ref<Collider2D>& a,
                                          const Ref<Collider2D>& b) {
    std::unique_ptr<CollisionViews> views;
    if (freeViews_.empty()) {
        views = std::make_unique<CollisionViews>();
        // Room for every view made so far: recycling one never allocates.
        freeViews_.reserve(++viewsMade_);
    } else {
        views = std::move(freeViews_.back());
        freeViews_.pop_back();
    }
    events_.push_back(PhysicsEvent{kind, a, b, std::move(views)});
    return *events_.back().views;
}

void EventQueue::Recycle(std::vector<PhysicsEvent>& events) {
    for (PhysicsEvent& e : events) {
        if (e.views) {
            freeViews_.push_back(std::move(e.views));
        }
    }
    events.clear();
}

void EventQueue::Clear() {
    Recycle(events_);
}

void EventQueue::Deliver() {
    // The lists swap roles every step (pending, being delivered), so neither is reallocated.
    Batch batch;
    batch.events.swap(events_);
    events_.swap(spare_);
    delivering_.push_back(&batch);
    struct Finish {
        EventQueue& queue;
        Batch& batch;
        ~Finish() {
            queue.delivering_.pop_back();
            queue.Recycle(batch.events);
            if (queue.spare_.capacity() < batch.events.capacity()) {
                queue.spare_.swap(batch.events);
            }
        }
    } finish{*this, batch};
    for (; batch.next < batch.events.size(); ++batch.next) {
        // A hook may cancel the rest of this very event: its flags are read as they stand.
        const PhysicsEvent& e = batch.events[batch.next];
        const bool collision = e.kind == PhysicsEventKind::CollisionEnter ||
                               e.kind == PhysicsEventKind::CollisionStay ||
                               e.kind == PhysicsEventKind::CollisionExit;
        batch.onB = false;
        if (!e.skipA) {
            if (collision)
                DeliverCollision(e.a, e.views->forA, e.kind);
            else
                DeliverTrigger(e.a, e.b, e.kind);
        }
        batch.onB = true;
        if (!batch.events[batch.next].skipB) {
            if (collision)
                DeliverCollision(e.b, e.views->forB, e.kind);
            else
                DeliverTrigger(e.b, e.a, e.kind);
        }
    }
}

std::vector<const Collider2D*> EventQueue::Cancel(const Collider2D& leaving) {
    std::vector<const Collider2D*> unheard;
    auto cancel = [&](PhysicsEvent& e, bool aPending, bool bPending) {
        const bool isA = e.a.get() == &leaving;
        const bool isB = e.b.get() == &leaving;
        if (!isA && !isB) {
            return;
        }
        const bool enter =
            e.kind == PhysicsEventKind::CollisionEnter || e.kind == PhysicsEventKind::TriggerEnter;
        const bool partnerPending = isA ? (bPending && !e.skipB) : (aPending && !e.skipA);
        if (enter && partnerPending) {
            unheard.push_back(isA ? e.b.get() : e.a.get());
        }
        if (aPending)
            e.skipA = true;
        if (bPending)
            e.skipB = true;
    };
    for (Batch* batch : delivering_) {
        for (size_t i = batch->next; i < batch->events.size(); ++i) {
            const bool current = i == batch->next;
            cancel(batch->events[i], !current, !current || !batch->onB);
        }
    }
    for (PhysicsEvent& e : events_) {
        cancel(e, true, true);
    }
    return unheard;
}

void EventQueue::DeliverOwed(const std::vector<OwedExit>& collisions,
                             const std::vector<OwedExit>& triggers) {
    for (const OwedExit& e : collisions) {
        DeliverCollision(e.receiver, e.collision, PhysicsEventKind::CollisionExit);
    }
    for (const OwedExit& e : triggers) {
        DeliverTrigger(e.receiver, e.other, PhysicsEventKind::TriggerExit);
    }
}

}  // namespace engine::detail
