#pragma once

// Physics-internal: trigger overlaps, tracked after each step by testing the shapes of the
// trigger pairs Box2D's broad-phase keeps as sensor contacts. Box2D makes those only where a
// dynamic body takes part; the pairs of moving kinematic bodies with static and kinematic ones
// are looked for in the tree. Triggers enabled around something already inside report too.

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/ContactTracker.h"

namespace engine {
class Collider2D;
}

namespace engine::detail {

class EventQueue;

class TriggerTracker {
public:
    // Overlaps of the triggers among colliders, compared with the last call: enter / stay /
    // exit events in pair order. movedAfterStep: the bodies placed since Box2D last looked for
    // new pairs (after its step).
    void Gather(b2World& world, const std::vector<Collider2D*>& colliders,
                const std::vector<const b2Body*>& movedAfterStep, EventQueue& out);
    std::vector<OwedExit> Forget(const Collider2D& c);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int32_t mask) const;
    void Clear() { pairs_.clear(); }

    // Whether a trigger pair may report at all: distinct bodies, not both static, layers meet.
    static bool MayPair(const Collider2D& a, const b2Fixture* fa, const Collider2D& b,
                        const b2Fixture* fb);

private:
    using Key = std::pair<int32_t, int32_t>;
    struct Pair {
        Key key;
        Ref<Collider2D> lo;
        Ref<Collider2D> hi;
    };
    struct Found {
        Key key;
        Collider2D* lo;
        Collider2D* hi;
    };
    friend class PartnerCollector;

    // Adds the pair when it may report and the two shapes overlap.
    static void Test(Collider2D& trigger, b2Fixture* triggerFixture, Collider2D& other,
                     b2Fixture* otherFixture, std::vector<Found>& found);
    // Test from each side of two fixtures that is a trigger.
    static void TestFixtures(Collider2D& a, b2Fixture* fa, Collider2D& b, b2Fixture* fb,
                             std::vector<Found>& found);

    const Pair* FindPair(Key key) const;

    // Sorted by key. The step's overlaps and the next pair list are kept between steps so that
    // a step allocates nothing once they have grown to the scene's size.
    std::vector<Pair> pairs_;
    std::vector<Pair> next_;
    std::vector<Found> found_;
};

}  // namespace engine::detail
