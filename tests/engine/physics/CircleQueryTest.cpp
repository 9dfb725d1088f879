// The circle overlap query meets circle fixtures with its own arithmetic instead of Box2D's
// distance routine: these tests hold it to Box2D's answers bit for bit, alone and in a world.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/ShapeGeometry.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::QueryTriggers;

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The general path's distance from a point to a fixture shape: Box2D's distance routine.
float Box2DDistanceFrom(const b2Shape& shape, const b2Transform& xf, const b2Vec2& p) {
    float d = -1.0f;
    engine::detail::ClosestPointOf(shape, xf, p, &d);
    return d;
}

struct CirclePair {
    const char* label;
    b2Vec2 center;  // the query circle, world metres
    float radius;
    b2Vec2 local;  // the fixture circle on its body
    float fixtureRadius;
    b2Vec2 bodyAt;
    float bodyAngle;
};

// Compares one pair with Box2D; returns a description of the first difference, or "".
std::string Differs(const CirclePair& c) {
    b2CircleShape probe;
    probe.m_p = c.center;
    probe.m_radius = c.radius;
    b2CircleShape fixture;
    fixture.m_p = c.local;
    fixture.m_radius = c.fixtureRadius;
    b2Transform xf;
    xf.Set(c.bodyAt, c.bodyAngle);
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));

    const b2Vec2 at = engine::detail::CircleCenter(fixture, xf);
    const bool overlap = engine::detail::CirclesOverlap(c.center, c.radius, at, c.fixtureRadius);
    const bool expectedOverlap = b2TestOverlap(&probe, 0, &fixture, 0, identity, xf);
    if (overlap != expectedOverlap)
        return std::string(c.label) + ": overlap " + std::to_string(overlap);
    const float d = engine::detail::CircleDistanceFrom(at, c.fixtureRadius, c.center);
    const float expected = Box2DDistanceFrom(fixture, xf, c.center);
    if (!SameBits(d, expected))
        return std::string(c.label) + ": distance " + std::to_string(d) + " for " +
               std::to_string(expected);
    return "";
}

TEST(CircleArithmeticTest, VerdictAndDistanceAreBox2DsToTheBit) {
    const float touch = 0.5f + 0.3f;
    const std::vector<CirclePair> table = {
        {"Apart", {0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}, 0.3f, {2.0f, 0.0f}, 0.0f},
        {"Crossing", {0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}, 0.3f, {0.6f, 0.1f}, 0.0f},
        {"Concentric", {1.0f, -2.0f}, 0.5f, {0.0f, 0.0f}, 0.3f, {1.0f, -2.0f}, 0.0f},
        {"CentreInside", {0.0f, 0.0f}, 3.0f, {0.0f, 0.0f}, 0.3f, {0.2f, 0.0f}, 0.0f},
        {"Touching", {0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}, 0.3f, {touch, 0.0f}, 0.0f},
        {"JustOff", {0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}, 0.3f, {touch + 1.0e-5f, 0.0f}, 0.0f},
        {"WithinTolerance", {0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}, 0.3f, {touch + 1.0e-6f, 0.0f}, 0.0f},
        {"OffsetOnTurnedBody", {3.0f, 1.0f}, 1.0f, {0.4f, -0.2f}, 0.25f, {2.0f, 2.0f}, 2.3f},
        {"TinyRadii", {0.0f, 0.0f}, 0.0001f, {0.0f, 0.0f}, 0.0001f, {0.0002f, 0.0f}, 0.0f},
        {"FarFromOrigin", {-48.3f, 97.1f}, 3.0f, {0.5f, 0.5f}, 0.5f, {-45.0f, 95.0f}, -1.1f},
    };
    for (const CirclePair& c : table)
        EXPECT_EQ(Differs(c), "");

    // Seeded sweeps: most pairs within a hair of touching, where a rounding would show.
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    std::uniform_real_distribution<float> radius(0.0001f, 4.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> hair(-2.0e-5f, 2.0e-5f);
    int overlaps = 0;
    int misses = 0;
    for (int i = 0; i < 20000; ++i) {
        CirclePair c{"Sweep",      {coord(rng), coord(rng)}, radius(rng), {0.0f, 0.0f}, radius(rng),
                     {0.0f, 0.0f}, 6.3f * unit(rng)};
        c.local = b2Vec2(unit(rng) - 0.5f, unit(rng) - 0.5f);
        const float gap = i % 4 == 0 ? 10.0f * unit(rng) - 2.0f : hair(rng);
        const float angle = 6.3f * unit(rng);
        const float reach = c.radius + c.fixtureRadius + gap;
        // The fixture centre reach away from the query centre, whatever its offset on the body.
        b2Transform xf;
        xf.Set(b2Vec2_zero, c.bodyAngle);
        const b2Vec2 offset = b2Mul(xf.q, c.local);
        c.bodyAt = c.center + b2Vec2(reach * std::cos(angle), reach * std::sin(angle)) - offset;
        const std::string diff = Differs(c);
        ASSERT_EQ(diff, "") << "case " << i;
        b2CircleShape fixture;
        fixture.m_p = c.local;
        fixture.m_radius = c.fixtureRadius;
        xf.Set(c.bodyAt, c.bodyAngle);
        const b2Vec2 at = engine::detail::CircleCenter(fixture, xf);
        (engine::detail::CirclesOverlap(c.center, c.radius, at, c.fixtureRadius) ? overlaps
                                                                                 : misses)++;
    }
    // Both verdicts were met near the edge.
    EXPECT_GT(overlaps, 5000);
    EXPECT_GT(misses, 5000);
}

class CircleQueryTest : public PhysicsFixture {
protected:
    // The general shape query of the same circle: a capsule as wide as it is long is one circle,
    // met through Box2D's distance routine.
    static std::vector<Collider2D*> Reference(core::Vector2 at, float radius, int32_t mask,
                                              QueryTriggers triggers) {
        return Physics2D::OverlapCapsuleAll(at, {2.0f * radius, 2.0f * radius},
                                            engine::CapsuleDirection2D::Vertical, 0.0f, mask,
                                            triggers);
    }

    static std::string Names(const std::vector<Collider2D*>& found) {
        std::string out;
        for (const Collider2D* c : found)
            out += c->name() + " ";
        return out;
    }

    // Circles on bodies (some offset, on turned and scaled parents, some triggers, on two
    // layers), boxes, capsules and a polygon, scattered by a seed.
    static void Scene() {
        std::mt19937 rng(56);
        std::uniform_real_distribution<float> coord(-900.0f, 900.0f);
        std::uniform_real_distribution<float> size(5.0f, 120.0f);
        for (int i = 0; i < 60; ++i) {
            engine::GameObject* parent = engine::GameObject::Create("P" + std::to_string(i));
            parent->transform()->SetPosition({coord(rng), coord(rng), 0.0f});
            parent->transform()->SetEulerAngles({0.0f, 0.0f, 37.0f * static_cast<float>(i)});
            if (i % 5 == 0)
                parent->transform()->SetLocalScale({1.5f, 0.75f, 1.0f});
            if (i % 2 == 0)
                parent->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                    engine::RigidbodyType2D::Kinematic);
            engine::GameObject* child = engine::GameObject::Create("C" + std::to_string(i));
            child->transform()->SetParent(parent->transform(), false);
            child->transform()->SetLocalPosition({size(rng) - 60.0f, size(rng) - 60.0f, 0.0f});
            child->SetLayer(i % 3 == 0 ? 8 : 0);
            auto* circle = child->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(size(rng));
            circle->SetOffset({i % 4 == 0 ? 12.5f : 0.0f, 0.0f});
            circle->SetIsTrigger(i % 7 == 0);
        }
        for (int i = 0; i < 15; ++i) {
            Box("B" + std::to_string(i), {coord(rng), coord(rng)}, {size(rng), size(rng)});
            engine::GameObject* capsule = engine::GameObject::Create("K" + std::to_string(i));
            capsule->transform()->SetPosition({coord(rng), coord(rng), 0.0f});
            capsule->AddComponent<engine::CapsuleCollider2D>()->SetSize(
                {size(rng), 2.0f * size(rng)});
        }
        engine::GameObject* polygon = engine::GameObject::Create("Poly");
        polygon->AddComponent<engine::PolygonCollider2D>()->SetPoints(
            {{0.0f, 0.0f}, {200.0f, 20.0f}, {150.0f, 180.0f}, {40.0f, 120.0f}});
    }
};

TEST_F(CircleQueryTest, FindsWhatTheGeneralShapeQueryFindsInItsOrder) {
    Scene();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-1000.0f, 1000.0f);
    std::uniform_real_distribution<float> radius(0.0f, 400.0f);
    struct Filter {
        int32_t mask;
        QueryTriggers triggers;
    };
    const Filter filters[] = {{engine::Physics2D::kAllLayers, QueryTriggers::Collide},
                              {engine::Physics2D::kAllLayers, QueryTriggers::Ignore},
                              {1 << 8, QueryTriggers::Collide}};
    size_t found = 0;
    size_t several = 0;
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < 400; ++i) {
            const core::Vector2 at(coord(rng), coord(rng));
            const float r = i % 10 == 0 ? 0.0f : radius(rng);
            for (const Filter& f : filters) {
                const auto fast = Physics2D::OverlapCircleAll(at, r, f.mask, f.triggers);
                ASSERT_EQ(Names(fast), Names(Reference(at, r, f.mask, f.triggers)))
                    << "at " << at.x << "," << at.y << " radius " << r;
                std::vector<Collider2D*> kept{nullptr};
                Physics2D::OverlapCircleAll(at, r, kept, f.mask, f.triggers);
                EXPECT_EQ(kept, fast);
                found += fast.size();
                several += fast.size() > 1;
            }
        }
        Steps(1);  // the same after the bodies have been placed by a step
    }
    EXPECT_GT(found, 1000u);
    EXPECT_GT(several, 300u);
}

TEST_F(CircleQueryTest, AQueryIntoAKeptListAllocatesNothing) {
    Scene();
    // Every layer (the tree is walked) and one layer (its fixtures are tested one by one).
    for (const int32_t mask : {Physics2D::kAllLayers, 1 << 8}) {
        std::vector<Collider2D*> kept;
        size_t seen = 0;
        for (int i = 0; i < 2; ++i) {  // the kept list and the query's own list grow first
            Physics2D::OverlapCircleAll({0.0f, 0.0f}, 2000.0f, kept, mask, QueryTriggers::Collide);
        }
        int64_t allocations = 0;
        {
            testsupport::AllocationCounter counter;
            for (int i = 0; i < 50; ++i) {
                Physics2D::OverlapCircleAll({10.0f * static_cast<float>(i), 0.0f}, 600.0f, kept,
                                            mask, QueryTriggers::Collide);
                seen += kept.size();
            }
            allocations = counter.count();
        }
        EXPECT_EQ(allocations, 0) << mask;
        EXPECT_GT(seen, 50u * (mask == Physics2D::kAllLayers ? 10u : 2u)) << mask;
    }
}

}  // namespace
}  // namespace physicstest
