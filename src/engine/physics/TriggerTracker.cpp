#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

// Collects the colliders overlapping one trigger fixture (duplicates are dropped after the
// whole gather, by sorting).
class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(Collider2D& trigger, b2Fixture* fixture,
                     std::vector<TriggerTracker::Found>& found)
        : trigger_(trigger), fixture_(fixture), found_(found) {}

    bool ReportFixture(b2Fixture* other) override {
        Collider2D* c = PhysicsWorld::ColliderOf(other);
        if (c != nullptr && c != &trigger_) {
            TriggerTracker::Test(trigger_, fixture_, *c, other, found_);
            // A trigger that stands still had its own say on the pair, in its own order.
            if (other->IsSensor() && !PhysicsWorld::IsMoving(*c)) {
                TriggerTracker::Test(*c, other, trigger_, fixture_, found_);
            }
        }
        return true;
    }

private:
    Collider2D& trigger_;
    b2Fixture* fixture_;
    std::vector<TriggerTracker::Found>& found_;
};

// Collects the triggers that stand still and overlap one fixture of a moving collider: a
// trigger that cannot move pairs only with moving colliders, so it is found from their side
// and costs nothing while nothing comes near it.
class StillTriggerCollector : public b2QueryCallback {
public:
    StillTriggerCollector(Collider2D& mover, b2Fixture* fixture,
                          std::vector<TriggerTracker::Found>& found)
        : mover_(mover), fixture_(fixture), found_(found) {}

    bool ReportFixture(b2Fixture* other) override {
        if (!other->IsSensor()) {
            return true;
        }
        Collider2D* trigger = PhysicsWorld::ColliderOf(other);
        if (trigger == nullptr || trigger == &mover_ || PhysicsWorld::IsMoving(*trigger)) {
            return true;
        }
        TriggerTracker::Test(*trigger, other, mover_, fixture_, found_);
        return true;
    }

private:
    Collider2D& mover_;
    b2Fixture* fixture_;
    std::vector<TriggerTracker::Found>& found_;
};

void TriggerTracker::Test(Collider2D& trigger, b2Fixture* triggerFixture, Collider2D& other,
                          b2Fixture* otherFixture, std::vector<Found>& found) {
    if (!MayPair(trigger, triggerFixture, other, otherFixture)) {
        return;
    }
    // The trigger's shape always goes first, whichever side the query came from, so that a
    // pair on the edge is judged the same way from both.
    if (b2TestOverlap(triggerFixture->GetShape(), 0, otherFixture->GetShape(), 0,
                      triggerFixture->GetBody()->GetTransform(),
                      otherFixture->GetBody()->GetTransform())) {
        const int32_t a = trigger.GetInstanceID();
        const int32_t b = other.GetInstanceID();
        found.push_back(a < b ? Found{{a, b}, &trigger, &other} : Found{{b, a}, &other, &trigger});
    }
}

namespace {

bool InMask(const Collider2D& c, int32_t mask) {
    return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(c.gameObject()->layer())) & 1u;
}

}  // namespace

bool TriggerTracker::MayPair(const Collider2D& a, const b2Fixture* fa, const Collider2D& b,
                             const b2Fixture* fb) {
    if (fa->GetBody() == fb->GetBody() || !fa->GetBody()->IsEnabled() ||
        !fb->GetBody()->IsEnabled()) {
        return false;
    }
    if (!PhysicsWorld::IsMoving(a) && !PhysicsWorld::IsMoving(b)) {
        return false;
    }
    return PhysicsSettings::Get().Collides(a.physicsBinding().layer, b.physicsBinding().layer);
}

void TriggerTracker::Gather(b2World& world, const std::vector<Collider2D*>& colliders,
                            EventQueue& out) {
    found_.clear();
    for (Collider2D* c : colliders) {
        const ColliderBinding& bind = c->physicsBinding();
        const bool moving = PhysicsWorld::IsMoving(*c);
        // Still triggers are met from the moving colliders' side; still solids never pair.
        if (!moving) {
            continue;
        }
        for (b2Fixture* f : bind.fixtures) {
            if (!f->GetBody()->IsEnabled()) {
                continue;
            }
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
            if (bind.builtTrigger) {
                OverlapCollector collector(*c, f, found_);
                world.QueryAABB(&collector, box);
            } else {
                StillTriggerCollector collector(*c, f, found_);
                world.QueryAABB(&collector, box);
            }
        }
    }
    // A pair is met once from each trigger of it and once per overlapping fixture.
    std::sort(found_.begin(), found_.end(),
              [](const Found& x, const Found& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());
    // Both lists are ordered by key: walk them side by side.
    next_.clear();
    auto old = pairs_.begin();
    auto now = found_.begin();
    while (old != pairs_.end() || now != found_.end()) {
        if (now == found_.end() || (old != pairs_.end() && old->key < now->key)) {
            out.PushTrigger(PhysicsEventKind::TriggerExit, old->lo, old->hi);
            ++old;
        } else if (old == pairs_.end() || now->key < old->key) {
            next_.push_back(Pair{now->key, Ref<Collider2D>(now->lo), Ref<Collider2D>(now->hi)});
            out.PushTrigger(PhysicsEventKind::TriggerEnter, next_.back().lo, next_.back().hi);
            ++now;
        } else {
            out.PushTrigger(PhysicsEventKind::TriggerStay, old->lo, old->hi);
            next_.push_back(std::move(*old));
            ++old;
            ++now;
        }
    }
    pairs_.swap(next_);
    next_.clear();
}

std::vector<OwedExit> TriggerTracker::Forget(const Collider2D& c) {
    std::vector<OwedExit> owed;
    const int32_t id = c.GetInstanceID();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->key.first != id && it->key.second != id) {
            ++it;
            continue;
        }
        const bool cIsLo = it->key.first == id;
        const Pair& p = *it;
        const Ref<Collider2D>& other = cIsLo ? p.hi : p.lo;
        if (other) {
            owed.push_back(OwedExit{other, {}, cIsLo ? p.lo : p.hi});
        }
        it = pairs_.erase(it);
    }
    return owed;
}

const TriggerTracker::Pair* TriggerTracker::FindPair(Key key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

bool TriggerTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const int32_t ia = a.GetInstanceID();
    const int32_t ib = b.GetInstanceID();
    return FindPair(ia < ib ? Key{ia, ib} : Key{ib, ia}) != nullptr;
}

bool TriggerTracker::IsTouchingLayers(const Collider2D& c, int32_t mask) const {
    const int32_t id = c.GetInstanceID();
    for (const Pair& p : pairs_) {
        if (p.key.first != id && p.key.second != id) {
            continue;
        }
        const Collider2D* other = p.key.first == id ? p.hi.get() : p.lo.get();
        if (other != nullptr && InMask(*other, mask)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::detail
