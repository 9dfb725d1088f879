// The trigger pairs' shape test answers with its own arithmetic where it can (two circles, a
// circle far from a polygon or an edge): it must give Box2D's overlap verdict for every pair,
// in either order, most of all on the edge of touching.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/physics/ShapeGeometry.h"

namespace physicstest {
namespace {

std::unique_ptr<b2Shape> RandomShape(int kind, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float w = 0.05f + 2.0f * unit(rng);
    const float h = 0.05f + 2.0f * unit(rng);
    switch (kind) {
        case 0: {
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p.Set(0.5f * (unit(rng) - 0.5f), 0.5f * (unit(rng) - 0.5f));
            circle->m_radius = 0.0001f + 3.0f * unit(rng);
            return circle;
        }
        case 1: {
            auto box = std::make_unique<b2PolygonShape>();
            box->SetAsBox(w, h, {0.3f * unit(rng), 0.0f}, 2.0f * unit(rng));
            return box;
        }
        default: {
            auto edge = std::make_unique<b2EdgeShape>();
            edge->SetTwoSided({-w, 0.0f}, {w, h});
            return edge;
        }
    }
}

// Pairs of every kind placed on a line through both, within a hair of touching (found by
// bisection on Box2D's own verdict), and some well apart or well inside.
TEST(ShapePairOverlapTest, VerdictIsBox2DsForEveryPairAndOrder) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::unique_ptr<b2Shape> a = RandomShape(i % 3, rng);
        const std::unique_ptr<b2Shape> b = RandomShape((i / 3) % 3, rng);
        b2Transform xfB;
        xfB.Set({coord(rng), coord(rng)}, 6.3f * unit(rng));
        const float angle = 6.3f * unit(rng);
        const b2Vec2 way(std::cos(angle), std::sin(angle));
        const float turnA = 6.3f * unit(rng);
        const auto placeA = [&](float t) {
            b2Transform xf;
            xf.Set(xfB.p + t * way, turnA);
            return xf;
        };
        float in = 0.0f;
        float out = 20.0f;
        for (int k = 0; k < 40; ++k) {
            const float mid = 0.5f * (in + out);
            (b2TestOverlap(a.get(), 0, b.get(), 0, placeA(mid), xfB) ? in : out) = mid;
        }
        const float t = i % 5 == 0 ? 20.0f * unit(rng) : out + 1.0e-5f * (unit(rng) - 0.5f);
        const b2Transform xfA = placeA(t);
        const bool expected = b2TestOverlap(a.get(), 0, b.get(), 0, xfA, xfB);
        ASSERT_EQ(engine::detail::ShapesOverlap(*a, xfA, *b, xfB), expected)
            << "case " << i << " kinds " << i % 3 << "/" << (i / 3) % 3;
        const bool swapped = b2TestOverlap(b.get(), 0, a.get(), 0, xfB, xfA);
        ASSERT_EQ(engine::detail::ShapesOverlap(*b, xfB, *a, xfA), swapped)
            << "case " << i << " swapped";
        overlapping += expected;
        apart += !expected;
    }
    // Both answers are well represented.
    EXPECT_GT(overlapping, 8000);
    EXPECT_GT(apart, 8000);
}

}  // namespace
}  // namespace physicstest
