#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureWalk.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine::detail {

namespace {

bool TriggerOverlaps(const b2Fixture* trigger, const b2Fixture* other) {
    return detail::ShapesOverlap(*trigger->GetShape(), trigger->GetBody()->GetTransform(),
                                 *other->GetShape(), other->GetBody()->GetTransform());
}

// MayPair with the settings read once by the caller (a step judges every sensor contact).
bool Pairs(const Collider2D& a, const b2Fixture* fa, const Collider2D& b, const b2Fixture* fb,
           const PhysicsSettings& settings) {
    if (fa->GetBody() == fb->GetBody() || !fa->GetBody()->IsEnabled() ||
        !fb->GetBody()->IsEnabled()) {
        return false;
    }
    if (!PhysicsWorld::IsMoving(a) && !PhysicsWorld::IsMoving(b)) {
        return false;
    }
    return settings.Collides(a.physicsBinding().layer, b.physicsBinding().layer);
}

}  // namespace

void TriggerTracker::TestFixtures(Collider2D& a, const b2Fixture* fa, Collider2D& b,
                                  const b2Fixture* fb, const PhysicsSettings& settings) {
    const bool aTrigger = fa->IsSensor();
    const bool bTrigger = fb->IsSensor();
    if ((!aTrigger && !bTrigger) || !Pairs(a, fa, b, fb, settings)) {
        return;
    }
    // The trigger's shape always goes first, whichever side the query came from, so that a
    // pair on the edge is judged the same way from both. Two triggers have a say each.
    if ((aTrigger && TriggerOverlaps(fa, fb)) || (bTrigger && TriggerOverlaps(fb, fa))) {
        const int32_t ia = a.GetInstanceID();
        const int32_t ib = b.GetInstanceID();
        if (ia < ib) {
            pairs_.Note(PairKey(ia, ib), Found{&a, &b});
        } else {
            pairs_.Note(PairKey(ib, ia), Found{&b, &a});
        }
    }
}

namespace {

bool InMask(const Collider2D& c, int32_t mask) {
    return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(c.gameObject()->layer())) & 1u;
}

}  // namespace

bool TriggerTracker::MayPair(const Collider2D& a, const b2Fixture* fa, const Collider2D& b,
                             const b2Fixture* fb) {
    return Pairs(a, fa, b, fb, PhysicsSettings::Get());
}

void TriggerTracker::QueryPartners(PhysicsWorld& world, const b2Body& body, bool moved) {
    const PhysicsSettings& settings = PhysicsSettings::Get();
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        Collider2D* self = PhysicsWorld::ColliderOf(f);
        if (self == nullptr || (!moved && !PhysicsWorld::IsMoving(*self))) {
            continue;
        }
        // MayPair turns down every partner on a layer the collider's own does not meet.
        const int32_t layer = self->physicsBinding().layer;
        if (layer < 0 || layer > 31) {
            continue;
        }
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        // A pair whose boxes in Box2D's tree overlap, one of them on a dynamic body, has a
        // contact, which Gather has judged already; unless the body was placed after the step,
        // only the partners on static and kinematic bodies are left.
        ForEachFixtureNear(world, box, settings.layerMasks[static_cast<size_t>(layer)],
                           [&](b2Fixture* other) {
                               Collider2D* c = PhysicsWorld::ColliderOf(other);
                               if (c == nullptr || c == self ||
                                   (!moved && other->GetBody()->GetType() == b2_dynamicBody)) {
                                   return;
                               }
                               TestFixtures(*self, f, *c, other, settings);
                           });
    }
}

void TriggerTracker::Gather(PhysicsWorld& world, const std::vector<Rigidbody2D*>& bodies,
                            const std::vector<const b2Body*>& movedAfterStep, EventQueue& out) {
    pairs_.BeginRound();
    const PhysicsSettings& settings = PhysicsSettings::Get();
    // Box2D keeps a contact for every two fixtures whose boxes in its tree overlap, sensors
    // included, as long as one of them is on a dynamic body: a trigger that stands still costs
    // nothing until something comes near it.
    for (b2Contact* contact = world.world().GetContactList(); contact != nullptr;
         contact = contact->GetNext()) {
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) {
            continue;
        }
        Collider2D* ca = PhysicsWorld::ColliderOf(fa);
        Collider2D* cb = PhysicsWorld::ColliderOf(fb);
        if (ca != nullptr && cb != nullptr) {
            TestFixtures(*ca, fa, *cb, fb, settings);
        }
    }
    // What those contacts miss is looked for in the tree: pairs without a dynamic body (Box2D
    // makes no contact there), so a moving collider on a kinematic body (or on a body frozen
    // entirely, which runs as kinematic) looks for its static and kinematic partners; and
    // bodies placed after the step (carried along by a moving parent, a frozen axis put back),
    // whose new pairs Box2D finds only in the next step. Colliders without a body sit on static
    // bodies of their own, which neither moves.
    const auto moved = [&movedAfterStep](const b2Body* body) {
        return std::find(movedAfterStep.begin(), movedAfterStep.end(), body) !=
               movedAfterStep.end();
    };
    for (Rigidbody2D* rb : bodies) {
        const b2Body* body = rb->physicsBinding().body;
        if (body != nullptr && body->GetType() != b2_dynamicBody && body->IsEnabled() &&
            !moved(body)) {
            QueryPartners(world, *body, false);
        }
    }
    for (size_t i = 0; i < movedAfterStep.size(); ++i) {
        const b2Body* body = movedAfterStep[i];
        const bool again =
            std::find(movedAfterStep.begin(), movedAfterStep.begin() + static_cast<ptrdiff_t>(i),
                      body) != movedAfterStep.begin() + static_cast<ptrdiff_t>(i);
        if (body->IsEnabled() && !again) {
            QueryPartners(world, *body, true);
        }
    }
    // The pairs held and the new ones, side by side in key order.
    pairs_.EndRound(
        [](uint64_t, const Found& f) {
            return Pair{Ref<Collider2D>(f.lo), Ref<Collider2D>(f.hi)};
        },
        [&out](uint64_t, SortedPairSet<Pair, Found>::Entry& e) {
            out.PushTrigger(PhysicsEventKind::TriggerExit, std::move(e.value.lo),
                            std::move(e.value.hi));
        },
        [&out](uint64_t, const SortedPairSet<Pair, Found>::Entry& e) {
            out.PushTrigger(PhysicsEventKind::TriggerStay, e.value.lo, e.value.hi);
        },
        [&out](uint64_t, const SortedPairSet<Pair, Found>::Entry& e) {
            out.PushTrigger(PhysicsEventKind::TriggerEnter, e.value.lo, e.value.hi);
        });
}

std::vector<OwedExit> TriggerTracker::Forget(const Collider2D& c) {
    std::vector<OwedExit> owed;
    const int32_t id = c.GetInstanceID();
    pairs_.RemoveMember(id, [&](uint64_t key, const SortedPairSet<Pair, Found>::Entry& e) {
        const bool cIsLo = PairLo(key) == id;
        const Ref<Collider2D>& other = cIsLo ? e.value.hi : e.value.lo;
        if (other) {
            owed.push_back(OwedExit{other, {}, cIsLo ? e.value.lo : e.value.hi});
        }
    });
    return owed;
}

bool TriggerTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const int32_t ia = a.GetInstanceID();
    const int32_t ib = b.GetInstanceID();
    return pairs_.Find(ia < ib ? PairKey(ia, ib) : PairKey(ib, ia)) != nullptr;
}

bool TriggerTracker::IsTouchingLayers(const Collider2D& c, int32_t mask) const {
    const int32_t id = c.GetInstanceID();
    return pairs_.Any([&](uint64_t key, const SortedPairSet<Pair, Found>::Entry& e) {
        if (!PairHas(key, id)) {
            return false;
        }
        const Collider2D* other = PairLo(key) == id ? e.value.hi.get() : e.value.lo.get();
        return other != nullptr && InMask(*other, mask);
    });
}

}  // namespace engine::detail
