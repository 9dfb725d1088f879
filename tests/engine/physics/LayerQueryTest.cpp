// Queries that ask a few layers test the fixtures of the colliders on those layers rather than
// walk Box2D's whole tree. These tests hold the world's lists by layer to the scene as it
// changes, and the answers of both ways to each other, collider for collider and in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::QueryTriggers;
using engine::detail::PhysicsWorld;

constexpr int kSceneLayers = 12;

class LayerQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Physics2D::SetGravity({0.0f, 0.0f});
    }

    std::mt19937 rng_{20261231};

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    // One object of a seeded kind: circles, boxes, capsules, concave polygons and edge chains
    // (both of several fixtures), with or without a body of any type, some on a parent, some
    // triggers.
    GameObject* Make(int index) {
        GameObject* go = GameObject::Create("O" + std::to_string(index));
        go->transform()->SetPosition({Uniform(-800.0f, 800.0f), Uniform(-800.0f, 800.0f), 0.0f});
        go->transform()->SetEulerAngles({0.0f, 0.0f, Uniform(0.0f, 360.0f)});
        go->SetLayer(Pick(kSceneLayers));
        switch (Pick(4)) {
            case 0:
                break;  // static, no body
            case 1:
                go->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                    engine::RigidbodyType2D::Static);
                break;
            case 2:
                go->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                    engine::RigidbodyType2D::Kinematic);
                break;
            default:
                go->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                    engine::RigidbodyType2D::Dynamic);
                break;
        }
        GameObject* holder = go;
        if (Chance(0.3f)) {
            holder = GameObject::Create("O" + std::to_string(index) + "c");
            holder->transform()->SetParent(go->transform(), false);
            holder->transform()->SetLocalPosition({Uniform(-40.0f, 40.0f), 0.0f, 0.0f});
            holder->SetLayer(Pick(kSceneLayers));
        }
        Collider2D* collider = nullptr;
        const float s = Uniform(10.0f, 120.0f);
        switch (Pick(5)) {
            case 0: {
                auto* c = holder->AddComponent<engine::CircleCollider2D>();
                c->SetRadius(s);
                collider = c;
                break;
            }
            case 1: {
                auto* c = holder->AddComponent<engine::BoxCollider2D>();
                c->SetSize({s, Uniform(10.0f, 120.0f)});
                collider = c;
                break;
            }
            case 2: {
                auto* c = holder->AddComponent<engine::CapsuleCollider2D>();
                c->SetSize({s, 2.0f * s});
                collider = c;
                break;
            }
            case 3: {
                auto* c = holder->AddComponent<engine::PolygonCollider2D>();
                c->SetPoints({{0.0f, 0.0f}, {s, 0.0f}, {s, s}, {0.5f * s, 0.3f * s}, {0.0f, s}});
                collider = c;
                break;
            }
            default: {
                auto* c = holder->AddComponent<engine::EdgeCollider2D>();
                c->SetPoints({{-s, 0.0f}, {0.0f, 0.5f * s}, {s, -0.2f * s}});
                c->SetEdgeRadius(Chance(0.5f) ? 0.0f : 4.0f);
                collider = c;
                break;
            }
        }
        collider->SetOffset({Uniform(-10.0f, 10.0f), Uniform(-10.0f, 10.0f)});
        collider->SetIsTrigger(Chance(0.3f));
        objects_.push_back(go);
        return go;
    }

    static Collider2D* ColliderOf(GameObject* go) {
        if (auto* c = go->GetComponent<Collider2D>())
            return c;
        return go->transform()->GetChild(0)->gameObject()->GetComponent<Collider2D>();
    }

    // A seeded round of changes: layers, trigger flags, shapes, positions, bodies left out of
    // the simulation (their fixtures then have no place in the tree), colliders disabled,
    // objects deactivated, destroyed and made.
    void Change() {
        for (int i = 0; i < 25; ++i) {
            GameObject* go = objects_[static_cast<size_t>(Pick(static_cast<int>(objects_.size())))];
            Collider2D* c = ColliderOf(go);
            switch (Pick(8)) {
                case 0:
                case 1:
                    c->gameObject()->SetLayer(Pick(kSceneLayers));
                    break;
                case 2:
                    c->SetIsTrigger(!c->isTrigger());
                    break;
                case 3:
                    c->SetOffset({Uniform(-30.0f, 30.0f), Uniform(-30.0f, 30.0f)});
                    break;
                case 4:
                    go->transform()->SetPosition(
                        {Uniform(-800.0f, 800.0f), Uniform(-800.0f, 800.0f), 0.0f});
                    break;
                case 5:
                    if (auto* rb = go->GetComponent<engine::Rigidbody2D>())
                        rb->SetSimulated(!rb->simulated());
                    break;
                case 6:
                    c->SetEnabled(!c->enabled());
                    break;
                default:
                    go->SetActive(!go->activeSelf());
                    break;
            }
        }
        for (int i = 0; i < 4; ++i) {
            const size_t at = static_cast<size_t>(Pick(static_cast<int>(objects_.size())));
            engine::Object::DestroyImmediate(objects_[at]);
            objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(at));
            Make(made_++);
        }
    }

    // Every collider in the world is on the list of its object's layer, once, and each list
    // counts the fixtures of its colliders.
    void ExpectListsHoldTheScene() {
        Physics2D::SyncTransforms();
        auto world = PhysicsWorld::Current();
        std::vector<std::vector<Collider2D*>> expected(32);
        std::vector<int32_t> fixtures(32, 0);
        for (GameObject* go : objects_) {
            Collider2D* c = ColliderOf(go);
            if (c->enabled() && c->gameObject()->activeInHierarchy()) {
                expected[static_cast<size_t>(c->gameObject()->layer())].push_back(c);
                fixtures[static_cast<size_t>(c->gameObject()->layer())] += c->shapeCount();
            }
        }
        for (int32_t layer = 0; layer < 32; ++layer) {
            std::vector<Collider2D*> listed = world->CollidersOnLayer(layer);
            std::vector<Collider2D*>& want = expected[static_cast<size_t>(layer)];
            std::sort(listed.begin(), listed.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(listed, want) << "layer " << layer;
            EXPECT_EQ(world->FixturesOnLayers(1u << static_cast<uint32_t>(layer)),
                      fixtures[static_cast<size_t>(layer)])
                << "layer " << layer;
        }
    }

    std::vector<GameObject*> objects_;
    int made_ = 0;
};

std::string Listed(const std::vector<Collider2D*>& found) {
    std::string out;
    for (const Collider2D* c : found)
        out += c->gameObject()->name() + " ";
    return out;
}

// The hits as they came, bit for bit.
std::string HitBits(const std::vector<engine::RaycastHit2D>& hits) {
    std::string out;
    for (const auto& h : hits) {
        uint32_t bits[6];
        const float values[6] = {h.point.x,  h.point.y,  h.normal.x,
                                 h.normal.y, h.distance, h.fraction};
        std::memcpy(bits, values, sizeof bits);
        out += h.collider->gameObject()->name();
        for (uint32_t b : bits)
            out += " " + std::to_string(b);
        out += "; ";
    }
    return out;
}

TEST_F(LayerQueryTest, ListsAndTreeGiveTheSameAnswersAsTheSceneChanges) {
    for (int i = 0; i < 200; ++i)
        Make(made_++);
    auto world = PhysicsWorld::Current();
    const QueryTriggers policies[] = {QueryTriggers::Collide, QueryTriggers::Ignore,
                                      QueryTriggers::UseGlobal};
    int byLayers = 0;
    int compared = 0;
    int found = 0;
    int several = 0;
    for (int round = 0; round < 12; ++round) {
        ExpectListsHoldTheScene();
        Physics2D::SetQueriesHitTriggers(round % 2 == 0);
        for (int q = 0; q < 120; ++q) {
            int32_t mask = 0;
            for (int k = 1 + Pick(3); k > 0; --k)
                mask |= 1 << Pick(kSceneLayers);
            if (q % 20 == 0)
                mask = Physics2D::kAllLayers;  // more fixtures than the tree: the tree either way
            const QueryTriggers triggers = policies[q % 3];
            const core::Vector2 at(Uniform(-900.0f, 900.0f), Uniform(-900.0f, 900.0f));
            const float radius = q % 10 == 0 ? 0.0f : Uniform(0.0f, 400.0f);
            const core::Vector2 size(Uniform(0.0f, 500.0f), Uniform(0.0f, 500.0f));
            const float angle = Uniform(0.0f, 360.0f);
            const core::Vector2 dir(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
            // Every query once by lists (where the layers ask for it) and once by the tree.
            std::string answers[2];
            for (int pass = 0; pass < 2; ++pass) {
                world->SetQueriesByLayers(pass == 0);
                std::vector<Collider2D*> kept;
                Physics2D::OverlapCircleAll(at, radius, kept, mask, triggers);
                const auto box = Physics2D::OverlapBoxAll(at, size, angle, mask, triggers);
                const auto capsule = Physics2D::OverlapCapsuleAll(
                    at, size, engine::CapsuleDirection2D::Horizontal, angle, mask, triggers);
                const auto point = Physics2D::OverlapPointAll(at, mask, triggers);
                const auto rays = Physics2D::RaycastAll(at, dir, 600.0f, mask, triggers);
                answers[pass] = "circle " + Listed(kept) + "| box " + Listed(box) + "| capsule " +
                                Listed(capsule) + "| point " + Listed(point) + "| ray " +
                                HitBits(rays);
                if (pass == 0) {
                    byLayers += world->QueryByLayers(static_cast<uint32_t>(mask));
                    found += static_cast<int>(kept.size() + box.size() + point.size());
                    several += kept.size() > 1;
                }
            }
            world->SetQueriesByLayers(true);
            ASSERT_EQ(answers[0], answers[1]) << "round " << round << " query " << q << " mask "
                                              << mask << " at " << at.x << "," << at.y;
            ++compared;
        }
        Change();
        if (round % 3 == 1)
            Steps(1);
    }
    ExpectListsHoldTheScene();
    // The lists answered most queries, and the answers were not empty.
    EXPECT_GT(byLayers, compared * 3 / 4);
    EXPECT_GT(found, 2000);
    EXPECT_GT(several, 200);
}

// Writes the trigger callbacks of its object, in the order they come, into one shared log.
class TriggerLog : public engine::Behaviour {
public:
    inline static std::vector<std::string>* out = nullptr;

    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

private:
    void Note(const char* kind, const Collider2D* other) {
        out->push_back(gameObject()->name() + " " + kind + " " + other->gameObject()->name());
    }
};

// The trigger pairs Box2D keeps no contact for (the colliders of kinematic bodies against
// static and kinematic ones) are looked for near each collider only on the layers its own
// meets, by those layers' lists or by the tree: the events are the same either way, in order.
TEST_F(LayerQueryTest, TriggerPairsWithoutContactsAreTheSameByListsAndByTree) {
    std::vector<std::string> logs[2];
    int byLayers = 0;
    for (int pass = 0; pass < 2; ++pass) {
        rng_.seed(20261231);
        made_ = 0;
        for (int32_t layer = 0; layer < kSceneLayers; ++layer) {
            int32_t mask = 0;
            for (int k = 1 + Pick(2); k > 0; --k)
                mask |= 1 << Pick(kSceneLayers);
            Physics2D::SetLayerCollisionMask(layer, mask);
        }
        TriggerLog::out = &logs[pass];
        auto world = PhysicsWorld::Current();
        world->SetQueriesByLayers(pass == 0);
        for (int i = 0; i < 200; ++i)
            Make(made_++);
        for (int round = 0; round < 16; ++round) {
            for (GameObject* go : objects_) {
                GameObject* holder = ColliderOf(go)->gameObject();
                if (holder->GetComponent<TriggerLog>() == nullptr)
                    holder->AddComponent<TriggerLog>();
                auto* rb = go->GetComponent<engine::Rigidbody2D>();
                if (rb != nullptr && rb->bodyType() == engine::RigidbodyType2D::Kinematic)
                    rb->SetVelocity({Uniform(-900.0f, 900.0f), Uniform(-900.0f, 900.0f)});
            }
            Steps(3);
            if (pass == 0) {
                for (int32_t layer = 0; layer < kSceneLayers; ++layer)
                    byLayers += world->QueryByLayers(
                        static_cast<uint32_t>(Physics2D::GetLayerCollisionMask(layer)));
            }
            Change();
        }
        for (GameObject* go : objects_)
            engine::Object::DestroyImmediate(go);
        objects_.clear();
        world->SetQueriesByLayers(true);
    }
    TriggerLog::out = nullptr;
    ASSERT_EQ(logs[0].size(), logs[1].size());
    for (size_t i = 0; i < logs[0].size(); ++i)
        ASSERT_EQ(logs[0][i], logs[1][i]) << "event " << i;
    // The lists served most of the layers' queries, and the pairs came and went.
    EXPECT_GT(byLayers, 16 * kSceneLayers / 2);
    EXPECT_GT(
        std::count_if(logs[0].begin(), logs[0].end(),
                      [](const std::string& e) { return e.find(" enter ") != std::string::npos; }),
        50);
}

TEST_F(LayerQueryTest, ACollidersLayerMayChangeAnyNumberOfTimesBetweenQueries) {
    GameObject* a = Circle("A", {0.0f, 0.0f}, 50.0f, engine::RigidbodyType2D::Kinematic);
    GameObject* b = Box("B", {80.0f, 0.0f}, {40.0f, 40.0f});
    for (int i = 0; i < 20; ++i)
        Box("Far" + std::to_string(i), {3000.0f + 100.0f * static_cast<float>(i), 0.0f},
            {40.0f, 40.0f});
    struct Case {
        int32_t layerA, layerB, mask;
        std::string expected;
    };
    const std::vector<Case> table = {
        {3, 4, 1 << 3, "A "},
        {3, 4, 1 << 4, "B "},
        {4, 4, 1 << 4, "A B "},
        {5, 5, 1 << 4, ""},
        {5, 6, 1 << 6, "B "},
        {0, 6, 1 << 0, "A "},
        {6, 6, (1 << 6) | (1 << 2), "A B "},
        {31, 30, 1 << 31, "A "},
        {31, 30, 3 << 30, "A B "},
    };
    for (const Case& c : table) {
        // Passing through other layers first: only the last one counts.
        a->SetLayer(7);
        a->SetLayer(c.layerA);
        b->SetLayer(c.layerB);
        EXPECT_EQ(Listed(Physics2D::OverlapCircleAll({10.0f, 0.0f}, 100.0f, c.mask)), c.expected)
            << c.layerA << " " << c.layerB << " " << c.mask;
        EXPECT_TRUE(PhysicsWorld::Current()->QueryByLayers(static_cast<uint32_t>(c.mask)));
    }
}

// The box test that spares Box2D's distance routine for shapes out of a circle's reach never
// turns down one the routine would call overlapping, and turns down most of those well apart.
TEST(CircleReachTest, NeverRejectsWhatBox2DCallsOverlapping) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    int rejected = 0;
    int apartByMillimetres = 0;
    int overlapping = 0;
    for (int i = 0; i < 30000; ++i) {
        std::unique_ptr<b2Shape> shape;
        const float w = 0.05f + 3.0f * unit(rng);
        const float h = 0.05f + 3.0f * unit(rng);
        if (i % 3 == 2) {
            auto edge = std::make_unique<b2EdgeShape>();
            edge->SetTwoSided({-w, 0.0f}, {w, h});
            edge->m_radius = i % 2 == 0 ? b2_polygonRadius : 0.2f * unit(rng);
            shape = std::move(edge);
        } else {
            auto polygon = std::make_unique<b2PolygonShape>();
            if (i % 3 == 0) {
                polygon->SetAsBox(w, h, {0.3f * unit(rng), 0.0f}, 2.0f * unit(rng));
            } else {
                const b2Vec2 points[] = {{-w, -h}, {w, -0.5f * h}, {0.8f * w, h}, {-0.2f * w, h}};
                polygon->Set(points, 4);
            }
            shape = std::move(polygon);
        }
        b2Transform xf;
        xf.Set({coord(rng), coord(rng)}, 6.3f * unit(rng));
        const float radius = 0.0001f + 4.0f * unit(rng);
        // A centre at about radius + gap from the shape along a random way out of it: most of
        // them within a hair of touching, around corners too.
        const float angle = 6.3f * unit(rng);
        const b2Vec2 out(std::cos(angle), std::sin(angle));
        const b2Vec2 far = xf.p + 100.0f * out;
        float d = 0.0f;
        const b2Vec2 near = engine::detail::ClosestPointOf(*shape, xf, far, &d);
        const float gap = i % 4 == 0 ? 0.5f * unit(rng) : 4.0e-3f * (unit(rng) - 0.3f);
        b2Vec2 toward = far - near;
        toward.Normalize();
        const b2Vec2 center = near + (radius + gap) * toward;

        b2CircleShape probe;
        probe.m_p = center;
        probe.m_radius = radius;
        const bool overlap = b2TestOverlap(&probe, 0, shape.get(), 0, identity, xf);
        const bool reject = engine::detail::OutOfCircleReach(*shape, xf, center, radius);
        ASSERT_FALSE(overlap && reject) << "case " << i;
        overlapping += overlap;
        rejected += reject;
        apartByMillimetres += gap > 0.05f;
    }
    EXPECT_GT(overlapping, 5000);
    EXPECT_GT(rejected, apartByMillimetres / 2);

    // Not finite, or not a polygon or an edge: nothing is told.
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    b2Transform xf;
    xf.Set({100.0f, 0.0f}, 0.0f);
    EXPECT_FALSE(engine::detail::OutOfCircleReach(circle, xf, {0.0f, 0.0f}, 1.0f));
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    EXPECT_TRUE(engine::detail::OutOfCircleReach(box, xf, {0.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(engine::detail::OutOfCircleReach(box, xf, {NAN, 0.0f}, 1.0f));
    EXPECT_FALSE(engine::detail::OutOfCircleReach(box, xf, {0.0f, 0.0f}, INFINITY));
}

}  // namespace
}  // namespace physicstest
