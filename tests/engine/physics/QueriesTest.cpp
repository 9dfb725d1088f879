/*
 * Checks the casts and overlap queries of Physics2D against small scenes whose distances can be
 * worked out by hand. The tests place shapes, run queries and mostly compare collider names in
 * order, since nearest-first order is part of the result. The overlap cases form a parameter table
 * that runs against one shared layout, built anew for each case. Later tests alternate edits and
 * queries, often with no step between, to check that a query sees transforms, layers, trigger
 * flags and shapes as they stand at the call. The last test covers refused input and casts of no
 * length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::QueryTriggers;

class QueriesTest : public PhysicsFixture {
protected:
    // Keeps the order of the hits, so comparing the result checks sorting as well as membership.
    // Each hit must have a collider, since it is dereferenced without a check.
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.collider->name());
        return out;
    }
};

TEST_F(QueriesTest, CircleCastReturnsEveryHitNearestFirstWithStartOverlapsAtZero) {
    // Along +x: a circle around the start, then three boxes 100 wide.
    Circle("AtStart", {10.0f, 0.0f}, 30.0f, engine::RigidbodyType2D::Static, false);
    // The boxes are created out of distance order, so a result in creation order would fail the
    // comparison below.
    Box("Far", {900.0f, 0.0f}, {100.0f, 100.0f});
    Box("Near", {300.0f, 0.0f}, {100.0f, 100.0f});
    // Raised by 30, this box spans y from -20 to 80. It still crosses the line of the cast, so the
    // circle meets its flat left face and the normal stays (-1, 0).
    Box("Middle", {600.0f, 30.0f}, {100.0f, 100.0f});
    // Spans y from 350 to 450, far outside the 20 that the swept circle reaches to either side, so
    // it must be missing from the result.
    Box("Aside", {600.0f, 400.0f}, {100.0f, 100.0f});

    const auto hits = Physics2D::CircleCastAll({0.0f, 0.0f}, 20.0f, {1.0f, 0.0f}, 2000.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"AtStart", "Near", "Middle", "Far"}));
    // Exact equality is intended: the cast circle already overlaps AtStart before it moves, so
    // nothing is computed along the path.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    struct Expect {
        float distance;  // the circle's centre stops its radius before the face
        float faceX;
    };
    // Near, for example, has its face at 300 - 50 = 250, and the circle of radius 20 touches it
    // when its centre is at 230.
    const Expect expected[] = {{230.0f, 250.0f}, {530.0f, 550.0f}, {830.0f, 850.0f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Index 0 is the overlap at the start, so the three boxes begin at index 1.
        const auto& h = hits[static_cast<size_t>(i + 1)];
        EXPECT_NEAR(h.distance, expected[i].distance, 1.0f);
        // The fraction is the distance over the length of the cast: 230 / 2000 = 0.115 for Near.
        EXPECT_NEAR(h.fraction, expected[i].distance / 2000.0f, 1e-3f);
        EXPECT_NEAR(h.point.x, expected[i].faceX, 1.0f);
        EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
        // The cast starts at the origin and runs along +x, so the x of the circle's centre at the
        // hit equals the distance travelled.
        EXPECT_NEAR(h.centroid.x, expected[i].distance, 1.0f);
    }
    // The single cast follows the same rule as the list: the overlap at the start wins over the
    // boxes ahead.
    EXPECT_EQ(Physics2D::CircleCast({0.0f, 0.0f}, 20.0f, {1.0f, 0.0f}).collider->name(), "AtStart");

    // This is a setting of Physics2D as a whole, not an argument of one cast. With it off, AtStart
    // drops out and the boxes ahead are still found.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0.0f, 0.0f}, 20.0f, {1.0f, 0.0f}, 2000.0f)),
              (std::vector<std::string>{"Near", "Middle", "Far"}));
}

TEST_F(QueriesTest, CircleCastStopsAtItsDistanceAndSeesOnlyTheMask) {
    engine::GameObject* near = Box("Near", {300.0f, 0.0f}, {100.0f, 100.0f});
    Box("Far", {900.0f, 0.0f}, {100.0f, 100.0f});
    near->SetLayer(9);
    // At 500 the front of the circle has reached 520, well short of Far's face at 850.
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0.0f, 0.0f}, 20.0f, {1.0f, 0.0f}, 500.0f)),
              std::vector<std::string>{"Near"});
    // The mask has all bits set but bit 9, Near's layer. Near must neither be listed nor block the
    // way to Far.
    EXPECT_EQ(
        Names(Physics2D::CircleCastAll({0.0f, 0.0f}, 20.0f, {1.0f, 0.0f}, 5000.0f, ~(1 << 9))),
        std::vector<std::string>{"Far"});
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 0.0f}, 20.0f, {-1.0f, 0.0f}));
}

TEST_F(QueriesTest, RaycastFindsTheNearestAndAllHitsAlongTheRay) {
    Box("Near", {300.0f, 0.0f}, {100.0f, 100.0f});
    Box("Far", {900.0f, 0.0f}, {100.0f, 100.0f});
    engine::GameObject* zone =
        Circle("Zone", {600.0f, 0.0f}, 50.0f, engine::RigidbodyType2D::Static, false);
    // As a trigger between the two boxes, Zone tells the default trigger handling apart from
    // QueryTriggers::Ignore in the lists below.
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);

    // The direction has length 2 on purpose. The distance must still come out as 250 in world
    // units; measured in multiples of the direction it would be 125.
    const engine::RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 250.0f, 0.01f);
    EXPECT_NEAR(hit.point.x, 250.0f, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // A collider with no body above it reports a null rigidbody, while its transform is still
    // reachable through the hit.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform()->gameObject()->name(), "Near");

    EXPECT_EQ(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})),
              (std::vector<std::string>{"Near", "Zone", "Far"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::kInfinity,
                                          Physics2D::kDefaultRaycastLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Near", "Far"}));
    // A ray of 200 ends 50 short of Near's face at 250.
    EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 200.0f).empty());

    // Starting inside a shape: a hit at distance 0.
    const engine::RaycastHit2D inside = Physics2D::Raycast({300.0f, 0.0f}, {1.0f, 0.0f});
    EXPECT_EQ(inside.collider->name(), "Near");
    EXPECT_EQ(inside.distance, 0.0f);
}

// The same rule is checked for casts and for overlaps: an object on layer 2 is found only when the
// mask passed in includes that layer.
TEST_F(QueriesTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    engine::GameObject* hidden = Box("Hidden", {300.0f, 0.0f}, {100.0f, 100.0f});
    hidden->SetLayer(2);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}));
    // The mask comes after the distance in the argument list, so a distance has to be given to
    // reach it.
    EXPECT_TRUE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1000.0f, Physics2D::kAllLayers));
    EXPECT_EQ(Physics2D::OverlapCircle({300.0f, 0.0f}, 10.0f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({300.0f, 0.0f}, 10.0f, Physics2D::kIgnoreRaycastLayer),
              nullptr);
}

// One row of the overlap table. The query is a plain function pointer, so its lambda cannot
// capture anything, and it is stored rather than run because the table is built before any scene
// exists.
struct OverlapCase {
    const char* label;
    std::vector<std::string> (*query)();
    std::vector<std::string> expected;  // nearest first
};

// The scene of the overlap cases: three static shapes in a row and a dynamic circle.
void OverlapScene() {
    engine::GameObject* a = engine::GameObject::Create("A");
    // A covers -50 to 50 on both axes; the expected distances in the table are worked out from
    // these sizes.
    a->AddComponent<engine::BoxCollider2D>()->SetSize({100.0f, 100.0f});
    engine::GameObject* b = engine::GameObject::Create("B");
    b->transform()->SetPosition({200.0f, 0.0f, 0.0f});
    b->AddComponent<engine::CircleCollider2D>()->SetRadius(50.0f);
    engine::GameObject* c = engine::GameObject::Create("C");
    c->transform()->SetPosition({400.0f, 0.0f, 0.0f});
    c->transform()->SetEulerAngles({0.0f, 0.0f, 45.0f});
    c->AddComponent<engine::BoxCollider2D>()->SetSize({100.0f, 100.0f});
    engine::GameObject* d = engine::GameObject::Create("D");
    d->transform()->SetPosition({200.0f, 200.0f, 0.0f});
    d->AddComponent<engine::Rigidbody2D>();
    // The capsule is 40 wide and 200 tall around (200, 200), so it spans y from 100 to 300. Its
    // round ends have radius 20 and centres at y 120 and 280.
    d->AddComponent<engine::CapsuleCollider2D>()->SetSize({40.0f, 200.0f});
}

// The counterpart of Names for overlap results: order is kept, and a null entry would be
// dereferenced.
std::vector<std::string> ColliderNames(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (const Collider2D* c : found)
        out.push_back(c->name());
    return out;
}

class OverlapTest : public QueriesTest, public ::testing::WithParamInterface<OverlapCase> {};

// gtest makes a new fixture object for each parameter, and the scene must be built before the
// stored query runs.
TEST_P(OverlapTest, FindsEveryOverlappingColliderNearestFirst) {
    OverlapScene();
    EXPECT_EQ(GetParam().query(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        OverlapCase{"PointInBox",
                    [] {
                        return ColliderNames(Physics2D::OverlapPointAll({40.0f, 40.0f}));
                    },
                    {"A"}},
        OverlapCase{"PointOutsideCircleCorner",
                    [] {
                        // The point lies (45, 45) from B's centre, 63.6 away: outside the radius
                        // of 50, though inside B's bounding box. An answer taken from the boxes
                        // alone would fail here.
                        return ColliderNames(Physics2D::OverlapPointAll({245.0f, 45.0f}));
                    },
                    {}},
        // The turned box C reaches 70.7 from its centre along x.
        OverlapCase{"PointInTurnedBox",
                    [] {
                        // The point is 65 from C's centre. An unturned box would end at 50, so
                        // finding C shows that the rotation is used.
                        return ColliderNames(Physics2D::OverlapPointAll({465.0f, 0.0f}));
                    },
                    {"C"}},
        OverlapCase{"PointInCapsuleEnd",
                    [] {
                        // The point is 10 above the centre of the upper round end, within its
                        // radius of 20.
                        return ColliderNames(Physics2D::OverlapPointAll({200.0f, 290.0f}));
                    },
                    {"D"}},
        OverlapCase{"CircleAcrossTwo",
                    [] {
                        // The circle spans x from 35 to 155. A's face is 45 from its centre and
                        // B's edge 55, which gives the order.
                        return ColliderNames(Physics2D::OverlapCircleAll({95.0f, 0.0f}, 60.0f));
                    },
                    {"A", "B"}},
        // From (160, 0): B around it, D's lower end 106 away, A's face 110.
        OverlapCase{"CircleNearestFirst",
                    [] {
                        return ColliderNames(Physics2D::OverlapCircleAll({160.0f, 0.0f}, 120.0f));
                    },
                    {"B", "D", "A"}},
        OverlapCase{"BoxOverAll",
                    [] {
                        // Measured from the query's centre (200, 100), D is at 0, B at 50, A's
                        // corner at about 158 and C's at about 164. A and C are close, so changing
                        // a size or position here can swap them.
                        return ColliderNames(
                            Physics2D::OverlapBoxAll({200.0f, 100.0f}, {500.0f, 300.0f}, 0.0f));
                    },
                    {"D", "B", "A", "C"}},
        OverlapCase{"TurnedBoxMissesCorner",
                    [] {
                        return ColliderNames(
                            Physics2D::OverlapBoxAll({120.0f, 120.0f}, {20.0f, 20.0f}, 45.0f));
                    },
                    {}},
        OverlapCase{"CapsuleAlongTheRow",
                    [] {
                        // The capsule spans x from 40 to 360, enough to reach A, which ends at 50,
                        // and C, whose corner is at 329.3. B surrounds the centre, C is 129.3 away
                        // and A 150.
                        return ColliderNames(Physics2D::OverlapCapsuleAll(
                            {200.0f, 0.0f}, {320.0f, 20.0f}, engine::CapsuleDirection2D::Horizontal,
                            0.0f));
                    },
                    {"B", "C", "A"}},
        OverlapCase{"CapsuleTurnedUp",
                    [] {
                        // Turned by 90 degrees, the same capsule spans y from -160 to 160 but only
                        // 10 to either side of x = 200. It loses A and C and gains D, whose lower
                        // end is at y 100.
                        return ColliderNames(Physics2D::OverlapCapsuleAll(
                            {200.0f, 0.0f}, {320.0f, 20.0f}, engine::CapsuleDirection2D::Horizontal,
                            90.0f));
                    },
                    {"B", "D"}},
        OverlapCase{"SingleIsTheNearest",
                    [] {
                        // Uses the same circle as CircleNearestFirst, so the single query must
                        // agree with the head of that list. A null result becomes "none", which
                        // fails readably instead of crashing.
                        Collider2D* c = Physics2D::OverlapCircle({160.0f, 0.0f}, 120.0f);
                        return std::vector<std::string>{c ? c->name() : "none"};
                    },
                    {"B"}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
        // The label becomes part of the test's name, so gtest needs it to be unique and made of
        // letters, digits and underscores.
        return std::string(info.param.label);
    });

// Queries between steps see what the scene changed since the last one, and nothing else.
TEST_F(QueriesTest, QueriesBetweenStepsFollowMovedParentsLayersAndTriggerFlags) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* post = Box("Post", {0.0f, 0.0f}, {20.0f, 20.0f});
    post->transform()->SetParent(holder->transform());
    Steps(1);
    ASSERT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 1u) << "a query changes nothing";

    // Only the parent moves and no step follows, so the query itself has to pick up the change:
    // the old place must be empty and the new one filled.
    holder->transform()->SetPosition({300.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.0f, 0.0f}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({300.0f, 0.0f}).size(), 1u);

    post->SetLayer(9);
    EXPECT_TRUE(Physics2D::OverlapPointAll({300.0f, 0.0f}, 1 << 8).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({300.0f, 0.0f}, 1 << 9).size(), 1u);

    // From here on Post is a trigger, which is why the last query of this test asks for
    // QueryTriggers::Collide.
    post->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_TRUE(Physics2D::OverlapPointAll({300.0f, 0.0f}, -1, QueryTriggers::Ignore).empty());

    engine::GameObject* other = engine::GameObject::Create("Other");
    // Passing false keeps the local placement, which is the origin. Had the world placement been
    // kept, Post would have stayed at x 300.
    post->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}, -1, QueryTriggers::Collide).size(), 1u)
        << "re-parented with its local placement kept: back at the origin";
}

// With nothing moved since the last query, an edit on a collider alone still reaches the next
// query: the sync that finds no moved transform still carries shapes and flags over.
TEST_F(QueriesTest, AnEditAloneReachesTheNextQuery) {
    struct Case {
        const char* name;
        std::function<engine::GameObject*()> make;
        std::function<void(engine::GameObject*)> edit;
    };
    // Each shape starts with its edge at x = 10, short of the probe at (50, 0), and its edit alone
    // makes it cover that point. The size of 120, for instance, moves the box's edge to 60.
    const std::vector<Case> cases = {
        {"circle radius", [] { return Circle("C", {0.0f, 0.0f}, 10.0f); },
         [](engine::GameObject* go) {
             go->GetComponent<engine::CircleCollider2D>()->SetRadius(60.0f);
         }},
        {"offset", [] { return Box("B", {0.0f, 0.0f}, {20.0f, 20.0f}); },
         [](engine::GameObject* go) { go->GetComponent<Collider2D>()->SetOffset({50.0f, 0.0f}); }},
        {"box size", [] { return Box("B", {0.0f, 0.0f}, {20.0f, 20.0f}); },
         [](engine::GameObject* go) {
             go->GetComponent<engine::BoxCollider2D>()->SetSize({120.0f, 20.0f});
         }},
        {"polygon points",
         [] {
             engine::GameObject* go = engine::GameObject::Create("P");
             go->AddComponent<engine::PolygonCollider2D>()->SetPoints(
                 {{-10.0f, -10.0f}, {10.0f, -10.0f}, {10.0f, 10.0f}, {-10.0f, 10.0f}});
             return go;
         },
         [](engine::GameObject* go) {
             go->GetComponent<engine::PolygonCollider2D>()->SetPoints(
                 {{-10.0f, -10.0f}, {60.0f, -10.0f}, {60.0f, 10.0f}, {-10.0f, 10.0f}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = c.make();
        // The step and the query after it bring the world up to date, so the edit is the only
        // change left for the next query to notice.
        Steps(1);
        ASSERT_TRUE(Physics2D::OverlapPointAll({50.0f, 0.0f}).empty());
        c.edit(go);
        EXPECT_EQ(Physics2D::OverlapPointAll({50.0f, 0.0f}).size(), 1u);
        // The old shape covers the probe point by now and would make the next case's first check
        // fail if it stayed.
        engine::Object::DestroyImmediate(go);
        Steps(1);
    }
}

// Only the chains above colliders are watched for moves: an unrelated transform's change costs a
// query nothing, and an ancestor put under a new parent brings that parent into the watch, so
// that moving it later still moves the shapes below.
TEST_F(QueriesTest, QueriesFollowNewAncestorsAfterReparentingAndIgnoreUnrelatedMoves) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* post = Box("Post", {0.0f, 0.0f}, {20.0f, 20.0f});
    post->transform()->SetParent(holder->transform());
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    Steps(1);
    ASSERT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 1u);

    // Loose is not yet above any collider, so this move must leave the result as it was.
    loose->transform()->SetPosition({50.0f, 0.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 1u);

    holder->transform()->SetParent(loose->transform(), false);
    EXPECT_EQ(Physics2D::OverlapPointAll({50.0f, 0.0f}).size(), 1u)
        << "the holder's local placement kept under the moved parent";
    // Loose is now two levels above Post, and it is the only transform moved here.
    loose->transform()->SetPosition({400.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Physics2D::OverlapPointAll({50.0f, 0.0f}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({400.0f, 0.0f}).size(), 1u)
        << "the new ancestor's move reached the shape";

    loose->transform()->SetPosition({400.0f, 0.0f, 0.0f});  // the same bits: no change
    EXPECT_EQ(Physics2D::OverlapPointAll({400.0f, 0.0f}).size(), 1u);
}

TEST_F(QueriesTest, QueriesRefuseNonFiniteInput) {
    Box("A", {0.0f, 0.0f}, {100.0f, 100.0f});
    core::LogCapture capture;
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0.0f}, {1.0f, 0.0f}));
    // A negative radius is finite but is refused in the same way as NAN and INFINITY.
    EXPECT_TRUE(Physics2D::CircleCastAll({0.0f, 0.0f}, -1.0f, {1.0f, 0.0f}).empty());
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, INFINITY), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0.0f, 0.0f}, {1.0f, 1.0f}, NAN), nullptr);
    // One error for each of the four refused calls, each of which also returned an empty result.
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 4u);
    // A zero direction is a cast of no length: only what surrounds the start.
    EXPECT_EQ(Physics2D::CircleCastAll({0.0f, 0.0f}, 10.0f, {0.0f, 0.0f}, 100.0f).size(), 1u);
    // The start is 150 outside A's face, so with no direction to travel in there is nothing to
    // find.
    EXPECT_EQ(Physics2D::RaycastAll({200.0f, 0.0f}, {0.0f, 0.0f}).size(), 0u);
}

}  // namespace
}  // namespace physicstest
