#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

// Collects, for one fixture of a collider whose pairs Box2D's contacts cannot all be trusted
// to hold, every partner fixture in the tree; each pair is judged as a contact's would be.
// With dynamicToo false the partners on dynamic bodies are left out: Box2D keeps a contact
// with each of them.
class PartnerCollector : public b2QueryCallback {
public:
    PartnerCollector(Collider2D& self, b2Fixture* fixture, bool dynamicToo,
                     std::vector<TriggerTracker::Found>& found)
        : self_(self), fixture_(fixture), dynamicToo_(dynamicToo), found_(found) {}

    bool ReportFixture(b2Fixture* other) override {
        Collider2D* c = PhysicsWorld::ColliderOf(other);
        if (c == nullptr || c == &self_ ||
            (!dynamicToo_ && other->GetBody()->GetType() == b2_dynamicBody)) {
            return true;
        }
        TriggerTracker::TestFixtures(self_, fixture_, *c, other, found_);
        return true;
    }

private:
    Collider2D& self_;
    b2Fixture* fixture_;
    bool dynamicToo_;
    std::vector<TriggerTracker::Found>& found_;
};

void TriggerTracker::TestFixtures(Collider2D& a, b2Fixture* fa, Collider2D& b, b2Fixture* fb,
                                  std::vector<Found>& found) {
    // Two triggers have a say each, in their own order.
    if (fa->IsSensor()) {
        Test(a, fa, b, fb, found);
    }
    if (fb->IsSensor()) {
        Test(b, fb, a, fa, found);
    }
}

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
                            const std::vector<const b2Body*>& movedAfterStep, EventQueue& out) {
    found_.clear();
    // Box2D keeps a contact for every two fixtures whose boxes in its tree overlap, sensors
    // included, as long as one of them is on a dynamic body: a trigger that stands still costs
    // nothing until something comes near it.
    for (b2Contact* contact = world.GetContactList(); contact != nullptr;
         contact = contact->GetNext()) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) {
            continue;
        }
        Collider2D* ca = PhysicsWorld::ColliderOf(fa);
        Collider2D* cb = PhysicsWorld::ColliderOf(fb);
        if (ca != nullptr && cb != nullptr) {
            TestFixtures(*ca, fa, *cb, fb, found_);
        }
    }
    // What those contacts miss is looked for in the tree: pairs without a dynamic body (Box2D
    // makes no contact there), so a moving collider on a kinematic body looks for its static
    // and kinematic partners; and bodies placed after the step (carried along by a moving
    // parent, a frozen axis put back), whose new pairs Box2D finds only in the next step.
    for (Collider2D* c : colliders) {
        const ColliderBinding& bind = c->physicsBinding();
        for (b2Fixture* f : bind.fixtures) {
            const b2Body* body = f->GetBody();
            if (!body->IsEnabled()) {
                continue;
            }
            const bool moved = !movedAfterStep.empty() &&
                               std::find(movedAfterStep.begin(), movedAfterStep.end(), body) !=
                                   movedAfterStep.end();
            if (!moved && (body->GetType() == b2_dynamicBody || !PhysicsWorld::IsMoving(*c))) {
                continue;
            }
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            PartnerCollector collector(*c, f, moved, found_);
            world.QueryAABB(&collector, box);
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
