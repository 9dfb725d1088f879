/*
 * Follows which collider pairs Box2D reports as touching and turns each step into enter, stay and
 * exit events. The callbacks land in a Pair filed under the two instance ids, lower first:
 * BeginContact and EndContact keep its list of live contacts, while PreSolve and PostSolve fill
 * one Record per contact. Gather then compares the live list with what was last reported, pushes
 * the events and retires the pairs that parted. Records and meetings are stamped with step_, so
 * BeginStep has to come before a step's callbacks and Gather after them. Forget instead drops one
 * collider's pairs and hands back the exits they owe.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {

// A missing collider counts as standing still, so HiMinusLo can subtract without checking either
// side.
core::Vector2 VelocityUnits(const Collider2D* c) {
    return c != nullptr ? ToUnits(PhysicsWorld::BodyVelocity(*c)) : core::Vector2::zero();
}

core::Vector2 HiMinusLo(const Collider2D* lo, const Collider2D* hi) {
    return VelocityUnits(hi) - VelocityUnits(lo);
}

bool IsSensorContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

}  // namespace

// Turns the pair's shared lo-to-hi data into one side's view. The points are copied from hiView,
// so Gather can fill both sides from one list and reuse that list for the next pair.
void FillCollisionView(Collision2D& view, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                       bool selfIsLo, const std::vector<ContactPoint2D>& hiView,
                       core::Vector2 hiMinusLoVelocity) {
    Collider2D* s = self.get();
    Collider2D* o = other.get();
    Ref<Rigidbody2D> selfBody(s != nullptr ? s->physicsBinding().body : nullptr);
    Ref<Rigidbody2D> otherBody(o != nullptr ? o->physicsBinding().body : nullptr);
    Ref<GameObject> otherObject;
    // With a body, the other side is reported as the body's object, not the collider's; the
    // collider's own object is used only when there is no body.
    if (otherBody) {
        otherObject = Ref<GameObject>(otherBody->gameObject());
    } else if (o != nullptr) {
        otherObject = Ref<GameObject>(o->gameObject());
    }
    // Always the other's velocity minus self's. If lo moves at 2 and hi at 5 along x,
    // hiMinusLoVelocity is 3: lo's view gets 3, hi's view gets -3.
    const core::Vector2 relative = selfIsLo ? hiMinusLoVelocity : -hiMinusLoVelocity;
    std::vector<ContactPoint2D>& points =
        view.Reset(other, self, otherBody, selfBody, std::move(otherObject), relative);
    points.insert(points.end(), hiView.begin(), hiView.end());
    for (ContactPoint2D& p : points) {
        // Incoming normals run from lo to hi, which for hi already means from the other collider
        // towards self. Only lo's view has to turn them round to keep that meaning.
        if (selfIsLo) {
            p.normal = -p.normal;
        }
        p.relativeVelocity = relative;
        p.collider = other;
        p.otherCollider = self;
        p.rigidbody = otherBody;
        p.otherRigidbody = selfBody;
    }
}

// Builds a view that stands on its own, for Forget, whose exits have no event queue slot to be
// written into.
Collision2D MakeCollisionView(const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                              bool selfIsLo, const std::vector<ContactPoint2D>& hiView,
                              core::Vector2 hiMinusLoVelocity) {
    Collision2D view;
    FillCollisionView(view, self, other, selfIsLo, hiView, hiMinusLoVelocity);
    return view;
}

// Box2D creates no contact for a pair turned down here, so none of the callbacks below hear of it.
// A fixture without a collider meets nothing.
bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger pairs pass too: Box2D keeps them as sensor contacts, which TriggerTracker reads
    // (a sensor contact is never solved and wakes nothing).
    const Collider2D* ca = PhysicsWorld::ColliderOf(a);
    const Collider2D* cb = PhysicsWorld::ColliderOf(b);
    if (ca == nullptr || cb == nullptr) {
        return false;
    }
    return PhysicsSettings::Get().Collides(ca->physicsBinding().layer, cb->physicsBinding().layer);
}

// Gives a pair the same key whichever way round Box2D holds its fixtures. With ids 9 for A and 4
// for B the key is {4, 9} and flipped is true. Box2D's normal runs from A to B, so a flipped
// contact's normal must be negated to run from lo to hi. On false, key and flipped are not set.
bool ContactTracker::KeyOf(const b2Contact* contact, Key& key, bool& flipped) {
    const Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
    const Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const int32_t ia = a->GetInstanceID();
    const int32_t ib = b->GetInstanceID();
    flipped = ib < ia;
    key = flipped ? Key{ib, ia} : Key{ia, ib};
    return true;
}

ContactTracker::Pair* ContactTracker::Find(const b2Contact* contact, bool& flipped) {
    Key key;
    if (!KeyOf(contact, key, flipped)) {
        return nullptr;
    }
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second;
}

// Returns the pair under key, opening it if needed. A new pair takes a retired node when there is
// one, and its lo and hi are left empty for BeginContact to fill.
ContactTracker::Pair& ContactTracker::PairFor(const Key& key) {
    auto it = pairs_.find(key);
    if (it != pairs_.end()) {
        return it->second;
    }
    if (spare_.empty()) {
        // Room for every node made so far: retiring one never allocates.
        spare_.reserve(pairs_.size() + 1);
        return pairs_[key];
    }
    Pairs::node_type node = std::move(spare_.back());
    spare_.pop_back();
    // A map node's key may be changed only while the node is outside the map. The node still holds
    // its former pair's data, so every field of Pair has to be reset here, including any added
    // later; clear() keeps the vectors' capacity, which is the point of reusing the node.
    node.key() = key;
    Pair& p = node.mapped();
    p.lo.reset();
    p.hi.reset();
    p.live.clear();
    p.records.clear();
    p.touching = false;
    p.beganStep = 0;
    p.beginVelocity = core::Vector2();
    return pairs_.insert(std::move(node)).position->second;
}

ContactTracker::Pairs::iterator ContactTracker::Retire(Pairs::iterator it) {
    // Taken first, since once the node is extracted its iterator can no longer be used to advance
    // through the map.
    auto next = std::next(it);
    spare_.push_back(pairs_.extract(it));
    return next;
}

// Finds or adds the contact's record for this step. The reference lasts only until another record
// is added to the pair, as the vector may then move.
ContactTracker::Record& ContactTracker::RecordFor(Pair& pair, b2Contact* contact) {
    auto it = std::find_if(pair.records.begin(), pair.records.end(),
                           [contact](const Record& r) { return r.contact == contact; });
    if (it == pair.records.end()) {
        pair.records.push_back(Record{});
        it = pair.records.end() - 1;
        it->contact = contact;
    }
    // A record from an earlier step is wiped on first use, so that PostSolve adds its impulses to
    // zero and not to the previous step's sums.
    if (it->step != step_) {
        *it = Record{};
        it->contact = contact;
        it->step = step_;
    }
    return *it;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    if (IsSensorContact(contact)) {
        return;
    }
    Key key;
    bool flipped = false;
    if (!KeyOf(contact, key, flipped)) {
        return;
    }
    Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
    Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
    Pair& pair = PairFor(key);
    if (!pair.lo) {
        pair.lo = Ref<Collider2D>(flipped ? b : a);
        pair.hi = Ref<Collider2D>(flipped ? a : b);
    }
    pair.live.push_back(contact);
    // Two colliders can share several contacts, one per touching pair of shapes, and only the
    // first opens the meeting. The velocity is taken now because solving the contact changes it
    // before Gather runs. The beganStep test keeps the first meeting's velocity when the pair
    // parts and meets again within one step.
    if (pair.live.size() == 1 && !pair.touching && pair.beganStep != step_) {
        pair.beganStep = step_;
        pair.beginVelocity = HiMinusLo(pair.lo.get(), pair.hi.get());
    }
}

void ContactTracker::EndContact(b2Contact* contact) {
    if (IsSensorContact(contact)) {
        return;
    }
    bool flipped = false;
    Pair* pair = Find(contact, flipped);
    if (pair == nullptr) {
        return;
    }
    // The pair stays in the map even with no live contacts left: Gather still needs it to report
    // the exit, and retires it afterwards.
    pair->live.erase(std::remove(pair->live.begin(), pair->live.end(), contact), pair->live.end());
    for (Record& r : pair->records) {
        if (r.contact == contact) {
            r.contact = nullptr;  // Box2D may reuse the memory for a new contact
        }
    }
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    (void)oldManifold;
    bool flipped = false;
    Pair* pair = Find(contact, flipped);
    if (pair == nullptr) {
        return;
    }
    // A later call in the same step overwrites the points and normal with the newest ones but
    // leaves the impulses summed so far.
    Record& rec = RecordFor(*pair, contact);
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    rec.count = contact->GetManifold()->pointCount;
    for (int32_t i = 0; i < rec.count; ++i) {
        rec.points[i] = wm.points[i];
        rec.separations[i] = wm.separations[i];
    }
    rec.normal = flipped ? -wm.normal : wm.normal;
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    bool flipped = false;
    Pair* pair = Find(contact, flipped);
    if (pair == nullptr) {
        return;
    }
    Record& rec = RecordFor(*pair, contact);
    // A step may solve a contact twice (the main solve, then the time-of-impact solve): the
    // impulses add up.
    for (int32_t i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
        rec.normalImpulses[i] += impulse->normalImpulses[i];
        rec.tangentImpulses[i] += impulse->tangentImpulses[i];
    }
}

// Lists the pair's contact points in units, normals from lo to hi. The result is the shared
// points_ buffer, which the next call overwrites, so it must be copied before then.
const std::vector<ContactPoint2D>& ContactTracker::PointsOf(Pair& pair) {
    std::vector<ContactPoint2D>& out = points_;
    out.clear();
    auto add = [&out](const b2Vec2& point, const b2Vec2& normal, float separation, float ni,
                      float ti) {
        ContactPoint2D p;
        p.point = ToUnits(point);
        p.normal = {normal.x, normal.y};
        p.separation = ToUnits(separation);
        p.normalImpulse = ToUnits(ni);
        p.tangentImpulse = ToUnits(ti);
        out.push_back(p);
    };
    for (const Record& r : pair.records) {
        // Records whose contact has ended still count if they are from this step; they are the
        // only source of points for a pair that met and parted within it.
        if (r.step != step_) {
            continue;
        }
        for (int32_t i = 0; i < r.count; ++i) {
            add(r.points[i], r.normal, r.separations[i], r.normalImpulses[i], r.tangentImpulses[i]);
        }
    }
    // Touching contacts that Box2D did not update this step (sleeping bodies): as they stand.
    for (b2Contact* c : pair.live) {
        const bool reported =
            std::any_of(pair.records.begin(), pair.records.end(),
                        [&](const Record& r) { return r.contact == c && r.step == step_; });
        if (reported) {
            continue;
        }
        Key key;
        bool flipped = false;
        if (!KeyOf(c, key, flipped)) {
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        const b2Vec2 normal = flipped ? -wm.normal : wm.normal;
        for (int32_t i = 0; i < m->pointCount; ++i) {
            add(wm.points[i], normal, wm.separations[i], m->points[i].normalImpulse,
                m->points[i].tangentImpulse);
        }
    }
    return out;
}

// Example: a pair meets in step 7 and parts in step 9. Step 7 finds live contacts with touching
// false and sends enter, step 8 sends stay, and step 9 finds the live list empty with touching
// true, sends exit and retires the pair.
void ContactTracker::Gather(EventQueue& out) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        const bool now = !p.live.empty();
        const bool began = p.beganStep == step_;
        Collider2D* lo = p.lo.get();
        Collider2D* hi = p.hi.get();
        auto push = [&](PhysicsEventKind kind, const std::vector<ContactPoint2D>& points,
                        core::Vector2 velocity) {
            CollisionViews& views = out.PushCollision(kind, p.lo, p.hi);
            FillCollisionView(views.forA, p.lo, p.hi, true, points, velocity);
            FillCollisionView(views.forB, p.hi, p.lo, false, points, velocity);
        };
        static const std::vector<ContactPoint2D> kNoPoints;
        if (lo != nullptr && hi != nullptr) {
            if (now && !p.touching) {
                // Enter carries the velocity saved at the meeting; by now the solver may have
                // stopped or reversed the bodies.
                push(PhysicsEventKind::CollisionEnter, PointsOf(p), p.beginVelocity);
            } else if (now) {
                push(PhysicsEventKind::CollisionStay, PointsOf(p), HiMinusLo(lo, hi));
            } else if (p.touching) {
                push(PhysicsEventKind::CollisionExit, kNoPoints, HiMinusLo(lo, hi));
            } else if (began) {
                // Met and parted within the step (time of impact): both, in order.
                push(PhysicsEventKind::CollisionEnter, PointsOf(p), p.beginVelocity);
                push(PhysicsEventKind::CollisionExit, kNoPoints, HiMinusLo(lo, hi));
            }
        }
        p.touching = now;
        // Ended records can go only now, after PointsOf has read them.
        p.records.erase(std::remove_if(p.records.begin(), p.records.end(),
                                       [](const Record& r) { return r.contact == nullptr; }),
                        p.records.end());
        if (!now) {
            it = Retire(it);
        } else {
            ++it;
        }
    }
}

std::vector<OwedExit> ContactTracker::Forget(const Collider2D& c) {
    std::vector<OwedExit> owed;
    const int32_t id = c.GetInstanceID();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        Pair& p = it->second;
        const bool cIsLo = it->first.first == id;
        const Ref<Collider2D>& other = cIsLo ? p.hi : p.lo;
        const Ref<Collider2D>& self = cIsLo ? p.lo : p.hi;
        // The exit goes to the collider that stays, so it is self in the view, and it is lo
        // exactly when c is hi. The view must be built before Retire, because other and self refer
        // into the pair's node.
        if ((p.touching || !p.live.empty()) && other) {
            const core::Vector2 v = HiMinusLo(p.lo.get(), p.hi.get());
            owed.push_back(OwedExit{other, MakeCollisionView(other, self, !cIsLo, {}, v), nullptr});
        }
        it = Retire(it);
    }
    return owed;
}

// Reads the live contacts, not the touching flag, so it can answer true before Gather has reported
// the enter.
bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const int32_t ia = a.GetInstanceID();
    const int32_t ib = b.GetInstanceID();
    auto it = pairs_.find(ia < ib ? Key{ia, ib} : Key{ib, ia});
    return it != pairs_.end() && !it->second.live.empty();
}

bool ContactTracker::IsTouchingLayers(const Collider2D& c, int32_t mask) const {
    const int32_t id = c.GetInstanceID();
    for (const auto& [key, p] : pairs_) {
        if (p.live.empty() || (key.first != id && key.second != id)) {
            continue;
        }
        // The mask is tested against the layer of the collider on the far side of the pair, not
        // c's own. For layer 5 and mask 32, 32 >> 5 leaves bit 0 set, so it matches.
        const Collider2D* other = key.first == id ? p.hi.get() : p.lo.get();
        if (other != nullptr &&
            ((static_cast<uint32_t>(mask) >> static_cast<uint32_t>(other->gameObject()->layer())) &
             1u)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::detail
