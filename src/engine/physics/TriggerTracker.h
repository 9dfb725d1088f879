#pragma once

// Physics-internal: trigger overlaps, tracked after each step by testing the shapes of the
// trigger pairs Box2D's broad-phase keeps as sensor contacts. Box2D makes those only where a
// dynamic body takes part; the pairs of moving kinematic bodies with static and kinematic ones
// are looked for near them (Box2D's tree or the world's lists by layer). Triggers enabled around
// something already inside report too.

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/SortedPairSet.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

class EventQueue;
class PhysicsWorld;
struct PhysicsSettings;

class TriggerTracker {
public:
    // Overlaps of the triggers in the world, compared with the last call: enter / stay / exit
    // events in pair order. bodies: the world's rigidbodies; movedAfterStep: the bodies placed
    // since Box2D last looked for new pairs (after its step).
    void Gather(PhysicsWorld& world, const std::vector<Rigidbody2D*>& bodies,
                const std::vector<const b2Body*>& movedAfterStep, EventQueue& out);
    std::vector<OwedExit> Forget(const Collider2D& c);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int32_t mask) const;
    void Clear() { pairs_.Clear(); }

    // Whether a trigger pair may report at all: distinct bodies, not both static, layers meet.
    static bool MayPair(const Collider2D& a, const b2Fixture* fa, const Collider2D& b,
                        const b2Fixture* fb);

private:
    struct Pair {
        Ref<Collider2D> lo;
        Ref<Collider2D> hi;
    };
    struct Found {
        Collider2D* lo;
        Collider2D* hi;
    };

    // Notes the pair when it may report and the two shapes overlap, tested from each side that
    // is a trigger with the trigger's shape first (the other side only when the first found
    // no overlap: whether a pair may report does not depend on its order).
    void TestFixtures(Collider2D& a, const b2Fixture* fa, Collider2D& b, const b2Fixture* fb,
                      const PhysicsSettings& settings);
    // Looks for the partners of each fixture of body near its box (see Gather): only on the
    // layers the fixture's layer meets, which are all MayPair lets through.
    void QueryPartners(PhysicsWorld& world, const b2Body& body, bool moved);

    // Keyed by the pair's instance ids, lower first.
    SortedPairSet<Pair, Found> pairs_;
};

}  // namespace engine::detail
