// Cost of the 2D physics in an arena-sized scene: 8 heroes bouncing around, 40 static colliders
// and 20 kinematic triggers in motion. Per fixed step (the physics alone: sync, Box2D step,
// contact and trigger tracking, callbacks) and per 60 Hz frame of the whole runtime.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Random.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"

namespace {

// Builds one seeded arena scene and measures it three ways: bare simulation steps, whole runtime
// frames, and rays of circle casts through a scene that stands still. BuildArena is the common
// setup; it works on the global Runtime and the shared random generator, so each benchmark builds
// its own scene and resets the runtime when its loop is done. The two behaviours steer their
// bodies through Keep, which BM_PhysicsFixedStep calls by hand before each Simulate, while the
// frame benchmark leaves them to the runtime. Their event counts become the counters reported per
// iteration.
constexpr float kHalfWidth = 900.0f;
constexpr float kHalfHeight = 500.0f;

// Keeps a hero moving: launched again whenever it slows down, like a player flicking it.
class Flicker : public engine::Behaviour {
public:
    // Adds up contact points for collisions but one for each trigger entered, so it is not a plain
    // number of callbacks.
    int contacts = 0;
    void Awake() override { rb = GetComponent<engine::Rigidbody2D>(); }
    void FixedUpdate() override { Keep(); }
    void Keep() {
        // Compares squares to avoid a root: the limit is a speed of 300, held as 90000. A body at
        // rest passes too, which is how the first call from BuildArena launches the hero.
        if (rb->velocity().sqrMagnitude() < 300.0f * 300.0f) {
            const float a = core::Random::Shared().Range(0.0f, 6.2831853f);
            rb->SetVelocity({3000.0f * std::cos(a), 3000.0f * std::sin(a)});
        }
    }
    void OnCollisionEnter2D(engine::Collision2D& c) override { contacts += c.contactCount(); }
    // Empty on purpose of the count: a lasting collision adds its points on entry and nothing
    // afterwards.
    void OnCollisionStay2D(engine::Collision2D&) override {}
    void OnTriggerEnter2D(engine::Collider2D*) override { ++contacts; }

private:
    engine::Rigidbody2D* rb = nullptr;
};

// Moves a kinematic trigger back and forth across the arena.
class Patrol : public engine::Behaviour {
public:
    void Awake() override { rb = GetComponent<engine::Rigidbody2D>(); }
    void FixedUpdate() override { Keep(); }
    void Keep() {
        const core::Vector2 p = rb->position();
        core::Vector2 v = rb->velocity();
        // The sign of the velocity is tested along with the position, so a zone turns once per
        // visit to the edge. At x = 810 with v.x = 400 it flips to -400; a 0.02 step later it is
        // at 802, still past 800, but already heading inward and left alone. Without the sign test
        // it would flip back and jitter there.
        if ((p.x > kHalfWidth - 100.0f && v.x > 0.0f) || (p.x < -kHalfWidth + 100.0f && v.x < 0.0f))
            v.x = -v.x;
        if ((p.y > kHalfHeight - 100.0f && v.y > 0.0f) ||
            (p.y < -kHalfHeight + 100.0f && v.y < 0.0f))
            v.y = -v.y;
        rb->SetVelocity(v);
    }
    void OnTriggerEnter2D(engine::Collider2D*) override { ++events; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++events; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++events; }

    int events = 0;

private:
    engine::Rigidbody2D* rb = nullptr;
};

// Makes a collider without a Rigidbody2D, which is what leaves it static. Kind 0 is a box, 1 a
// circle and any other value a triangle. The object is returned so that the walls can replace the
// default box size.
engine::GameObject* Static(const std::string& name, core::Vector2 at, int kind) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    if (kind == 0) {
        go->AddComponent<engine::BoxCollider2D>()->SetSize({60.0f, 60.0f});
    } else if (kind == 1) {
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(35.0f);
    } else {
        go->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-40, -30}, {40, -30}, {0, 45}});
    }
    return go;
}

void BuildArena() {
    engine::Runtime::Reset();
    engine::Runtime& rt = engine::Runtime::Get();
    rt.CreateScene("Bench");
    rt.SetStepSize(1.0 / 60.0);
    // Has to precede the heroes, since each draws its launch angle while it is being built; a
    // fixed seed repeats those angles from run to run.
    core::Random::Shared().Seed(7);

    // 4 walls and 36 obstacles: 40 static colliders.
    const float t = 100.0f;
    // The centre lies half a thickness outside the arena, so the wall spans x from -1000 to -900
    // and its inner face is exactly at -kHalfWidth. The extra 2 * t of length makes the walls
    // overlap at the corners and leaves no gap there.
    Static("WallL", {-kHalfWidth - t / 2, 0}, 0)
        ->GetComponent<engine::BoxCollider2D>()
        ->SetSize({t, 2 * kHalfHeight + 2 * t});
    Static("WallR", {kHalfWidth + t / 2, 0}, 0)
        ->GetComponent<engine::BoxCollider2D>()
        ->SetSize({t, 2 * kHalfHeight + 2 * t});
    Static("WallB", {0, -kHalfHeight - t / 2}, 0)
        ->GetComponent<engine::BoxCollider2D>()
        ->SetSize({2 * kHalfWidth + 2 * t, t});
    Static("WallT", {0, kHalfHeight + t / 2}, 0)
        ->GetComponent<engine::BoxCollider2D>()
        ->SetSize({2 * kHalfWidth + 2 * t, t});
    for (int i = 0; i < 36; ++i) {
        // Nine columns by four rows. For example i = 13 is column 4, row 1, at (100, -100), and 13
        // % 3 = 1 makes it a circle; as 9 is a multiple of 3, a column holds a single kind.
        const float x = -700.0f + 200.0f * static_cast<float>(i % 9);
        const float y = -300.0f + 200.0f * static_cast<float>(i / 9);
        Static("Obstacle" + std::to_string(i), {x, y}, i % 3);
    }

    auto material = std::make_shared<engine::PhysicsMaterial2D>("Hero", 0.0f, 0.8f);
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* hero = engine::GameObject::Create("Hero" + std::to_string(i));
        hero->transform()->SetPosition({-800.0f + 220.0f * static_cast<float>(i), -420.0f, 0.0f});
        auto* rb = hero->AddComponent<engine::Rigidbody2D>();
        rb->SetDrag(1.0f);
        rb->SetFreezeRotation(true);
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        auto* circle = hero->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(45.0f);
        circle->SetSharedMaterial(material);
        // The Rigidbody2D must already be on the object: Awake looks it up, and Keep uses the
        // pointer at once.
        hero->AddComponent<Flicker>()->Keep();
    }

    for (int i = 0; i < 20; ++i) {
        engine::GameObject* zone = engine::GameObject::Create("Zone" + std::to_string(i));
        // The zones start on a diagonal from (-800, 420) to (720, -340). Neighbours are about 89
        // apart with a radius of 80, so they overlap from the start and triggers meet triggers as
        // well as heroes.
        zone->transform()->SetPosition({-800.0f + 80.0f * static_cast<float>(i),
                                        420.0f - 40.0f * static_cast<float>(i), 0.0f});
        auto* rb = zone->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        const float a = 0.3f * static_cast<float>(i);
        rb->SetVelocity({400.0f * std::cos(a), 400.0f * std::sin(a)});
        auto* circle = zone->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(80.0f);
        circle->SetIsTrigger(true);
        zone->AddComponent<Patrol>();
    }
    rt.Frames(30);  // past the start-up work
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    engine::RegisterPhysicsComponents();
    BuildArena();
    // Looked up once before the loop, so the search is not timed. The pointers are used only until
    // the Reset at the end, after the counts have been read.
    auto heroes = engine::FindObjectsOfType<Flicker>();
    auto zones = engine::FindObjectsOfType<Patrol>();
    for (auto _ : state) {
        for (Flicker* f : heroes)
            f->Keep();
        for (Patrol* p : zones)
            p->Keep();
        engine::Physics2D::Simulate(0.02f);
    }
    int contacts = 0;
    for (Flicker* f : heroes)
        contacts += f->contacts;
    int triggerEvents = 0;
    for (Patrol* p : zones)
        triggerEvents += p->events;
    state.counters["heroContactsPerStep"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
    state.counters["triggerCallbacksPerStep"] =
        benchmark::Counter(static_cast<double>(triggerEvents), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrame60Hz(benchmark::State& state) {
    engine::RegisterPhysicsComponents();
    BuildArena();
    engine::Runtime& rt = engine::Runtime::Get();
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsFrame60Hz)->Unit(benchmark::kMicrosecond);

// What the computer player's aim costs: 30 circle casts around a hero, each seeing the scene as
// it stands (moved transforms pushed first).
void BM_ThirtyCircleCasts(benchmark::State& state) {
    engine::RegisterPhysicsComponents();
    BuildArena();
    // Read once, as nothing moves inside the loop: every iteration repeats the same 30 casts.
    const core::Vector2 from =
        engine::FindObjectOfType<Flicker>()->GetComponent<engine::Rigidbody2D>()->position();
    for (auto _ : state) {
        size_t hits = 0;
        for (int i = 0; i < 30; ++i) {
            // Steps of 12 degrees; i = 15 points along negative x, and i stops at 29 because 30
            // would repeat the first direction.
            const float a = static_cast<float>(i) * 6.2831853f / 30.0f;
            hits +=
                engine::Physics2D::CircleCastAll(from, 45.0f, {std::cos(a), std::sin(a)}, 1500.0f)
                    .size();
        }
        benchmark::DoNotOptimize(hits);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_ThirtyCircleCasts)->Unit(benchmark::kMicrosecond);

}  // namespace
