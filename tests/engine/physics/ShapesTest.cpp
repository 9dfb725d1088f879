/*
 * Checks how outlines become Box2D shapes, first at the ShapeSink and then through whole
 * colliders. The sink tests need no world: they feed points in and judge the pieces by count,
 * vertex limit and signed area. The other tests build game objects in the fixture's world and ask
 * the collider itself, the Physics2D queries or the logged events what shape is there. Some read
 * the answer straight after a setter, while others call Steps first because movement and collision
 * events come from stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/ShapeGeometry.h"

namespace physicstest {
namespace {

using engine::Physics2D;
using engine::detail::ShapeSink;

class ShapesTest : public PhysicsFixture {};

// Shoelace sum with its sign kept: positive for counter-clockwise vertices, negative for clockwise
// ones. The cast is unchecked, so the shape passed in must be a b2PolygonShape.
float PolygonArea(const b2Shape& shape) {
    const auto& p = static_cast<const b2PolygonShape&>(shape);
    float area = 0.0f;
    for (int32 i = 0; i < p.m_count; ++i) {
        const b2Vec2& u = p.m_vertices[i];
        const b2Vec2& v = p.m_vertices[(i + 1) % p.m_count];
        area += 0.5f * (u.x * v.y - v.x * u.y);
    }
    return area;
}

float TotalArea(ShapeSink& sink) {
    float total = 0.0f;
    for (const auto& s : sink.shapes())
        total += PolygonArea(*s);
    return total;
}

TEST(ShapeSinkTest, ConcaveOutlineSplitsIntoPiecesCoveringItsArea) {
    // An L of area 3 square metres, given clockwise.
    ShapeSink sink;
    ASSERT_TRUE(sink.AddPolygon({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}));
    // A Box2D polygon is convex, so an L cannot be a single piece. The area check then catches
    // gaps and overlaps: the 2 x 2 square less its 1 x 1 notch is 3.
    EXPECT_GE(sink.shapes().size(), 2u);
    EXPECT_NEAR(TotalArea(sink), 3.0f, 1e-4f);
    for (const auto& s : sink.shapes()) {
        EXPECT_GT(PolygonArea(*s), 0.0f) << "every piece is a proper counter-clockwise polygon";
    }
}

TEST(ShapeSinkTest, ConvexOutlinesOverEightPointsAreFannedOut) {
    std::vector<b2Vec2> ring;
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 2.0f * b2_pi / 20.0f;
        ring.emplace_back(std::cos(a), std::sin(a));
    }
    ShapeSink sink;
    ASSERT_TRUE(sink.AddConvex(ring));
    // Twenty points fan into 18 triangles. A piece of eight vertices holds six of them, so 18 / 6
    // = 3 pieces are enough.
    EXPECT_EQ(sink.shapes().size(), 3u);
    for (const auto& s : sink.shapes()) {
        EXPECT_LE(static_cast<const b2PolygonShape&>(*s).m_count, b2_maxPolygonVertices);
    }
    // Twenty triangles from the centre, each 0.5 * sin(18 degrees), add up to about 3.09.
    EXPECT_NEAR(TotalArea(sink), 0.5f * 20.0f * std::sin(2.0f * b2_pi / 20.0f), 1e-4f);
}

TEST(ShapeSinkTest, DegenerateInputMakesNoShape) {
    struct Case {
        const char* label;
        std::vector<b2Vec2> points;
    };
    // Each case fails for its own reason: no area, points too close together, too few points, and
    // a NaN, which compares false with everything and so can slip past a plain "too small" test.
    const Case cases[] = {
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"welded", {{0, 0}, {0.001f, 0}, {0, 0.001f}}},
        {"two points", {{0, 0}, {1, 1}}},
        {"not finite", {{0, 0}, {1, 0}, {0, NAN}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShapeSink sink;
        EXPECT_FALSE(sink.AddPolygon(c.points));
        EXPECT_FALSE(sink.AddConvex(c.points));
        // One sink takes both calls, so a refused outline must also leave no partial shape behind.
        EXPECT_TRUE(sink.shapes().empty());
    }
    ShapeSink edges;
    edges.AddEdge({0, 0}, {0.001f, 0}, 0.0f);
    EXPECT_TRUE(edges.shapes().empty()) << "an edge shorter than Box2D's slop";
}

TEST_F(ShapesTest, ConcavePolygonLeavesItsNotchEmpty) {
    engine::GameObject* l = engine::GameObject::Create("L");
    auto* poly = l->AddComponent<engine::PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}});
    struct Probe {
        core::Vector2 at;
        bool inside;
    };
    // (150, 150) is the telling probe: it lies within the 200 x 200 bounding box but in the notch
    // of the L. (250, 50) is beyond the box altogether.
    for (const Probe& p : {Probe{{50, 50}, true}, Probe{{150, 50}, true}, Probe{{50, 150}, true},
                           Probe{{150, 150}, false}, Probe{{250, 50}, false}}) {
        SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
        EXPECT_EQ(poly->OverlapPoint(p.at), p.inside);
        EXPECT_EQ(Physics2D::OverlapPoint(p.at) == poly, p.inside);
    }
}

TEST_F(ShapesTest, UnusableOutlinesGiveNoShapeAndNoCrash) {
    engine::GameObject* go = engine::GameObject::Create("Flat");
    auto* poly = go->AddComponent<engine::PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {100, 0}, {200, 0}});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.0f, 100.0f});
    go->AddComponent<engine::Rigidbody2D>()->SetVelocity({100.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(poly->shapeCount(), 0);
    EXPECT_EQ(box->shapeCount(), 0);
    // Three steps of 0.02 s at 100 units per second make 6.
    EXPECT_NEAR(Pos(go).x, 6.0f, 1e-3f) << "the body still moves";

    core::LogCapture capture;
    poly->SetPoints(std::vector<core::Vector2>(engine::PolygonCollider2D::kMaxPoints + 1));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "at most"));
    EXPECT_EQ(poly->points().size(), 3u) << "the refused outline leaves the old one";
}

TEST_F(ShapesTest, WorldSizeFollowsTheTransformScaleAndOffset) {
    engine::GameObject* go = engine::GameObject::Create("Scaled");
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(50.0f);
    circle->SetOffset({100.0f, 0.0f});
    EXPECT_NEAR(circle->bounds().center.x, 100.0f, 0.01f);
    EXPECT_NEAR(circle->bounds().size().x, 100.0f, 0.01f);

    // Only x is doubled, yet the circle stays a circle: the larger factor gives radius 100 and so
    // height 200. No step runs before the bounds are read, so they must follow the transform at
    // once.
    go->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_NEAR(circle->bounds().center.x, 200.0f, 0.01f) << "the offset scales too";
    EXPECT_NEAR(circle->bounds().size().y, 200.0f, 0.01f) << "radius x the larger scale";

    go->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_NEAR(circle->bounds().center.x, 0.0f, 0.01f);
    EXPECT_NEAR(circle->bounds().center.y, 200.0f, 0.01f);

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    auto* box = child->AddComponent<engine::BoxCollider2D>();
    box->SetSize({100.0f, 100.0f});
    EXPECT_NEAR(box->bounds().size().x, 100.0f, 0.01f);
    EXPECT_NEAR(box->bounds().size().y, 300.0f, 0.01f);
}

// A collider that has stood still for a while is placed again from whatever changed up its
// chain, and only then: the world keeps the placement it worked out while nothing changes.
TEST_F(ShapesTest, AStillColliderFollowsEachChangeUpItsChain) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* parent = engine::GameObject::Create("Parent", root->transform());
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    child->AddComponent<engine::BoxCollider2D>()->SetSize({20.0f, 20.0f});
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    elsewhere->transform()->SetPosition({-500.0f, 0.0f, 0.0f});
    struct Case {
        const char* what;
        void (*change)(engine::GameObject* root, engine::GameObject* parent,
                       engine::GameObject* child, engine::GameObject* elsewhere);
        core::Vector2 inside;
        core::Vector2 outside;
    };
    // The cases run in order, and each starts from the placement the last one left.
    const Case cases[] = {
        {"the root moves",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
         },
         {100.0f, 0.0f},
         {0.0f, 0.0f}},
        {"the parent turns",
         [](auto*, auto* p, auto* c, auto*) {
             // The root is still at x = 100, so the child's offset (50, 0) turned by 90 degrees
             // puts it at (100, 50). Without the turn it would be at (150, 0), the outside point.
             c->transform()->SetLocalPosition({50.0f, 0.0f, 0.0f});
             p->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
         },
         {100.0f, 50.0f},
         {150.0f, 0.0f}},
        {"the parent grows",
         [](auto*, auto* p, auto*, auto*) {
             // Tripling moves the child's centre to (100, 150) and its half size from 10 to 30,
             // reaching y = 180. The probe at 175 needs both the new position and the new size,
             // since the old size would stop at 160.
             p->transform()->SetLocalScale({3.0f, 3.0f, 1.0f});
         },
         {100.0f, 175.0f},
         {100.0f, 50.0f}},
        {"the same values again",
         [](auto*, auto* p, auto*, auto*) {
             p->transform()->SetLocalScale({3.0f, 3.0f, 1.0f});
         },
         {100.0f, 175.0f},
         {100.0f, 50.0f}},
        {"the child moves to another parent",
         [](auto*, auto*, auto* c, auto* e) { c->transform()->SetParent(e->transform(), false); },
         {-450.0f, 0.0f},
         {100.0f, 175.0f}},
        {"the new parent moves",
         [](auto*, auto*, auto*, auto* e) {
             // The child kept its local offset of 50 when it changed parent, so it follows from
             // (-450, 0) to (-450, 300).
             e->transform()->SetPosition({-500.0f, 300.0f, 0.0f});
         },
         {-450.0f, 300.0f},
         {-450.0f, 0.0f}},
    };
    Steps(3);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), child->GetComponent<engine::Collider2D>());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change(root, parent, child, elsewhere);
        Steps(2);
        EXPECT_EQ(Physics2D::OverlapPoint(k.inside), child->GetComponent<engine::Collider2D>());
        EXPECT_EQ(Physics2D::OverlapPoint(k.outside), nullptr);
    }
}

TEST_F(ShapesTest, CircleRadiusChangesAtRunTime) {
    engine::GameObject* hero = Circle("Hero", {0.0f, 0.0f}, 50.0f);
    auto* log = hero->AddComponent<EventLogger>();
    Box("Wall", {200.0f, 0.0f}, {100.0f, 400.0f});
    Steps(2);
    EXPECT_TRUE(log->log.empty());
    auto* circle = hero->GetComponent<engine::CircleCollider2D>();
    // The wall's near face is at x = 150. Radius 50 leaves a gap of 100, while 160 reaches 10 into
    // the wall. The point query must see the new radius at once; the collision event is looked for
    // after the next step.
    circle->SetRadius(160.0f);
    EXPECT_TRUE(circle->OverlapPoint({155.0f, 0.0f}));
    Steps(1);
    EXPECT_EQ(log->log, std::vector<std::string>{"CollisionEnter:Wall"});
}

TEST_F(ShapesTest, CapsuleHasRoundEnds) {
    engine::GameObject* go = engine::GameObject::Create("Pill");
    auto* capsule = go->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({40.0f, 200.0f});
    EXPECT_EQ(capsule->shapeCount(), 3);
    // Width 40 gives the ends radius 20, centred at y = 80 and -80. (0, 95) is 15 from the upper
    // centre and inside; (19, 95) is about 24 away and outside, though a plain box would contain
    // it.
    EXPECT_TRUE(capsule->OverlapPoint({0.0f, 95.0f}));
    EXPECT_TRUE(capsule->OverlapPoint({19.0f, 0.0f}));
    EXPECT_FALSE(capsule->OverlapPoint({19.0f, 95.0f})) << "outside the rounded end";
    capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
    capsule->SetSize({200.0f, 40.0f});
    EXPECT_TRUE(capsule->OverlapPoint({95.0f, 0.0f}));
    EXPECT_FALSE(capsule->OverlapPoint({0.0f, 30.0f}));
    // The direction is still horizontal, so 30 is the length and 40 the width.
    capsule->SetSize({30.0f, 40.0f});
    EXPECT_EQ(capsule->shapeCount(), 1) << "no longer than wide: a circle";
}

TEST_F(ShapesTest, EdgeStopsBodiesFromBothSides) {
    engine::GameObject* line = engine::GameObject::Create("Line");
    line->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, -200}, {0, 200}});
    engine::GameObject* left = Circle("Left", {-200.0f, 0.0f}, 20.0f);
    engine::GameObject* right = Circle("Right", {200.0f, 0.0f}, 20.0f);
    Body(left)->SetVelocity({1000.0f, 0.0f});
    Body(right)->SetVelocity({-1000.0f, 0.0f});
    // At 1000 units per second, 20 steps cover 400 units, enough to carry each circle to the
    // other's starting point if the edge let it through.
    Steps(20);
    EXPECT_LT(Pos(left).x, 0.0f);
    EXPECT_GT(Pos(right).x, 0.0f);
    EXPECT_EQ(Physics2D::Raycast({-100.0f, 150.0f}, {1.0f, 0.0f}).collider->name(), "Line");
}

}  // namespace
}  // namespace physicstest
