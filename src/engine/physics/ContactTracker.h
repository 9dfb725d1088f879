#pragma once

// Physics-internal: Box2D's contact filter and listener. The filter applies the layer matrix; the
// triggers' pairs become sensor contacts, read by TriggerTracker and ignored here. The
// listener follows which collider pairs touch and what their contacts were during a step;
// Gather turns that into enter / stay / exit events in pair order.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Collision2D.h"

namespace engine {
class Collider2D;
}

namespace engine::detail {

class EventQueue;

// An exit owed to the other collider of a pair when one collider leaves the world.
struct OwedExit {
    Ref<Collider2D> receiver;
    Collision2D collision;  // for collisions
    Ref<Collider2D> other;  // for triggers
};

class ContactTracker : public b2ContactFilter, public b2ContactListener {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void BeginStep(uint64_t step) { step_ = step; }
    // Events of the step just run, in pair order (lower instance ids first).
    void Gather(EventQueue& out);
    // Drops every pair of c and returns the exits owed to the colliders it touched.
    std::vector<OwedExit> Forget(const Collider2D& c);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int32_t mask) const;
    void Clear() { pairs_.clear(); }

private:
    using Key = std::pair<int32_t, int32_t>;

    // What one Box2D contact reported during a step, with the normal from lo to hi.
    struct Record {
        b2Contact* contact = nullptr;  // null once Box2D ended it
        uint64_t step = 0;
        int32_t count = 0;
        b2Vec2 points[b2_maxManifoldPoints];
        float separations[b2_maxManifoldPoints] = {};
        float normalImpulses[b2_maxManifoldPoints] = {};
        float tangentImpulses[b2_maxManifoldPoints] = {};
        b2Vec2 normal;
    };

    struct Pair {
        Ref<Collider2D> lo;
        Ref<Collider2D> hi;
        std::vector<b2Contact*> live;  // touching Box2D contacts
        std::vector<Record> records;
        bool touching = false;  // as last reported
        uint64_t beganStep = 0;
        core::Vector2 beginVelocity;  // hi's velocity minus lo's when they met (units / s)
    };

    using Pairs = std::map<Key, Pair>;

    static bool KeyOf(const b2Contact* contact, Key& key, bool& flipped);
    Pair* Find(const b2Contact* contact, bool& flipped);
    Pair& PairFor(const Key& key);
    Pairs::iterator Retire(Pairs::iterator it);
    Record& RecordFor(Pair& pair, b2Contact* contact);
    const std::vector<ContactPoint2D>& PointsOf(Pair& pair);

    Pairs pairs_;
    // Nodes of pairs that parted, reused for the next pairs that meet: with their lists' room,
    // contacts beginning and ending cost no allocation once the scene has warmed up.
    std::vector<Pairs::node_type> spare_;
    std::vector<ContactPoint2D> points_;  // PointsOf's result, reused
    uint64_t step_ = 0;
};

// The collision as `self` sees it, written into view.
void FillCollisionView(Collision2D& view, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                       bool selfIsLo, const std::vector<ContactPoint2D>& hiView,
                       core::Vector2 hiMinusLoVelocity);
Collision2D MakeCollisionView(const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                              bool selfIsLo, const std::vector<ContactPoint2D>& hiView,
                              core::Vector2 hiMinusLoVelocity);

}  // namespace engine::detail
