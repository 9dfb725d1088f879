#pragma once

// Physics-internal: the fixtures whose broad-phase boxes overlap a box, found by walking Box2D's
// tree or, when a few layers are asked, by testing the boxes of the fixtures listed on them.

#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <span>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

// A fixture's broad-phase proxies: one per child of its shape, none while its body is
// disabled. Box2D keeps them to itself; a pointer to its members, formed through a class
// derived from it, reads them.
struct FixtureProxies : b2Fixture {
    static std::span<const b2FixtureProxy> Of(const b2Fixture& f) {
        return {f.*(&FixtureProxies::m_proxies),
                static_cast<size_t>(f.*(&FixtureProxies::m_proxyCount))};
    }
};

// The fixtures whose proxies' boxes overlap box, reported as b2World::QueryAABB reports them
// (the same tree walk, in the same order), with the walk and the call inlined here rather than
// through two virtual calls per fixture.
template <class F>
struct TreeQuery {
    const b2BroadPhase* broadPhase;
    F* fn;
    bool QueryCallback(int32 proxyId) {
        (*fn)(static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture);
        return true;
    }
};

template <class F>
void WalkTree(b2World& world, const b2AABB& box, F fn) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    TreeQuery<F> q{&broadPhase, &fn};
    broadPhase.Query(&q, box);
}

// fn(fixture) for each fixture whose proxy's box overlaps box, once per such proxy, in no
// particular order; fixtures of colliders the world lists on a layer outside mask may be left
// out, the others never are. When the layers of mask hold fewer fixtures than the tree holds
// proxies, the proxies of the colliders on those layers are tested one by one against box,
// each with the comparison the tree walk makes of the same box; else the tree is walked (and
// every overlapping fixture met). A caller that turns down the other layers itself and
// gathers what it meets into an order of its own gets the same answer from both.
template <class F>
void ForEachFixtureNear(PhysicsWorld& world, const b2AABB& box, uint32_t mask, F fn) {
    if (!world.QueryByLayers(mask)) {
        WalkTree(world.world(), box, fn);
        return;
    }
    const b2BroadPhase& broadPhase = world.world().GetContactManager().m_broadPhase;
    for (uint32_t bits = mask; bits != 0; bits &= bits - 1) {
        for (Collider2D* c : world.CollidersOnLayer(std::countr_zero(bits))) {
            for (b2Fixture* f : c->physicsBinding().fixtures) {
                for (const b2FixtureProxy& proxy : FixtureProxies::Of(*f)) {
                    if (b2TestOverlap(broadPhase.GetFatAABB(proxy.proxyId), box))
                        fn(f);
                }
            }
        }
    }
}

}  // namespace engine::detail
