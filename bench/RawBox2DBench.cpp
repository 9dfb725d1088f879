// The arena scene of PhysicsBench.cpp stepped on a bare Box2D world: what the physics facade
// costs on top of Box2D. Same bodies, shapes, materials and motion; a contact listener records
// begins, ends, points and impulses, stays are read from the touching contacts after the step,
// and every event reaches a receiver of each side through a virtual call, as a game on Box2D
// alone would do. Box2D sensors report only against dynamic bodies, so the patrolling triggers
// are dynamic sensor bodies whose velocity is set every step: they move as the facade's
// kinematic triggers do and hear the same heroes, obstacles and each other.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Random.h"

namespace {

// Steps the arena on a plain b2World and counts the events it delivers. The RawArena constructor
// builds the bodies and runs 30 warm-up steps, so a benchmark starts with a scene in motion. Each
// Step steers heroes and zones, lets the listener buffer begins and ends while the world is
// stepping, appends the stays, and only then hands the whole buffer to the receivers. Lengths are
// hundredths of the scene units used by the facade's bench.
constexpr float kHalfWidth = 9.0f;  // metres (900 scene units)
constexpr float kHalfHeight = 5.0f;

// What a game object attached to a body hears.
class Receiver {
public:
    virtual ~Receiver() = default;
    virtual void OnContact(int kind, int points) = 0;
};

class Counter : public Receiver {
public:
    int64_t events = 0;
    // The sum is formed before the comparison, so everything counts except an enter without
    // points. Sensor contacts carry no manifold points, hence their enters (0 + 0) add nothing
    // while their stays and exits do.
    void OnContact(int kind, int points) override { events += kind + points > 0 ? 1 : 0; }
};

struct RawEvent {
    b2Fixture* a;
    b2Fixture* b;
    int kind;  // 0 enter, 1 stay, 2 exit
    int points;
    float normalImpulse;
};

class Listener : public b2ContactListener {
public:
    std::vector<RawEvent> events;

    // Runs inside world.Step, while the world is locked, so it only records; receivers are called
    // later from Deliver.
    void BeginContact(b2Contact* c) override {
        events.push_back(
            {c->GetFixtureA(), c->GetFixtureB(), 0, c->GetManifold()->pointCount, 0.0f});
    }
    void EndContact(b2Contact* c) override {
        events.push_back({c->GetFixtureA(), c->GetFixtureB(), 2, 0, 0.0f});
    }
    // Box2D calls this for touching contacts that are not sensors. Each call overwrites the last
    // values, so they describe one contact, not the step.
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        lastPoints = c->GetManifold()->pointCount;
        lastNormal = wm.normal;
    }
    // One contact can be reported more than once in a step, because continuous collision solves
    // extra sub-steps; the sum grows over the arena's whole life.
    void PostSolve(b2Contact*, const b2ContactImpulse* impulse) override {
        for (int32 i = 0; i < impulse->count; ++i) {
            impulseSum += impulse->normalImpulses[i];
        }
    }

    int lastPoints = 0;
    b2Vec2 lastNormal{0.0f, 0.0f};
    float impulseSum = 0.0f;
};

// Reads back the address that Body stored. It was stored from a Counter pointer and is read as a
// Receiver pointer, which relies on Receiver staying the only base of Counter. Every body must
// therefore be created through Body.
Receiver* ReceiverOf(b2Fixture* f) {
    return reinterpret_cast<Receiver*>(f->GetBody()->GetUserData().pointer);
}

struct RawArena {
    b2World world{b2Vec2(0.0f, 0.0f)};
    Listener listener;
    std::vector<b2Body*> heroes;
    std::vector<b2Body*> zones;
    // Held by pointer so that the addresses kept in the bodies' user data stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Counter>> receivers;
    int64_t triggerEvents = 0;
    int64_t heroContacts = 0;

    b2Body* Body(b2BodyType type, b2Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        receivers.push_back(std::make_unique<Counter>());
        def.userData.pointer = reinterpret_cast<uintptr_t>(receivers.back().get());
        return world.CreateBody(&def);
    }

    // The shapes may be locals because CreateFixture clones the one it is given. boxHalf matters
    // only for kind 0 and holds half extents, so 0.3 gives a box 0.6 wide.
    void Static(b2Vec2 at, int kind, b2Vec2 boxHalf = {0.3f, 0.3f}) {
        b2Body* body = Body(b2_staticBody, at);
        b2FixtureDef fd;
        // Box2D mixes friction as a geometric mean, so against a hero's 0 the result is 0;
        // restitution takes the larger value, which is the hero's 0.8.
        fd.friction = 0.4f;
        b2PolygonShape box;
        b2CircleShape circle;
        b2PolygonShape triangle;
        if (kind == 0) {
            box.SetAsBox(boxHalf.x, boxHalf.y);
            fd.shape = &box;
        } else if (kind == 1) {
            circle.m_radius = 0.35f;
            fd.shape = &circle;
        } else {
            const b2Vec2 points[3] = {{-0.4f, -0.3f}, {0.4f, -0.3f}, {0.0f, 0.45f}};
            triangle.Set(points, 3);
            fd.shape = &triangle;
        }
        body->CreateFixture(&fd);
    }

    RawArena() {
        world.SetContactListener(&listener);
        core::Random::Shared().Seed(7);
        const float t = 1.0f;
        Static({-kHalfWidth - t / 2, 0}, 0, {t / 2, kHalfHeight + t});
        Static({kHalfWidth + t / 2, 0}, 0, {t / 2, kHalfHeight + t});
        Static({0, -kHalfHeight - t / 2}, 0, {kHalfWidth + t, t / 2});
        Static({0, kHalfHeight + t / 2}, 0, {kHalfWidth + t, t / 2});
        for (int i = 0; i < 36; ++i) {
            Static({-7.0f + 2.0f * static_cast<float>(i % 9),
                    -3.0f + 2.0f * static_cast<float>(i / 9)},
                   i % 3);
        }
        for (int i = 0; i < 8; ++i) {
            b2Body* hero = Body(b2_dynamicBody, {-8.0f + 2.2f * static_cast<float>(i), -4.2f});
            hero->SetLinearDamping(1.0f);
            // Changing this flag makes Box2D recompute the mass from the fixtures, so it has to
            // come before SetMassData or the mass set there would be lost.
            hero->SetFixedRotation(true);
            // Extends continuous collision to pairs of heroes. At 30 m/s a hero covers 0.6 m in a
            // 0.02 s step, so two meeting head-on close 1.2 m, more than their 0.9 m diameter, and
            // could pass through each other.
            hero->SetBullet(true);
            b2CircleShape circle;
            circle.m_radius = 0.45f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 0.0f;
            fd.friction = 0.0f;
            fd.restitution = 0.8f;
            hero->CreateFixture(&fd);
            // The fixture has zero density, so the mass of 1 is given here. The inertia is that of
            // a disc, half of mass times radius squared, about 0.101.
            b2MassData mass{1.0f, b2Vec2_zero, 0.5f * 1.0f * 0.45f * 0.45f};
            hero->SetMassData(&mass);
            heroes.push_back(hero);
            Keep(hero);
        }
        for (int i = 0; i < 20; ++i) {
            // With no gravity and no damping set, a zone keeps its speed of 4 between turns.
            b2Body* zone = Body(b2_dynamicBody, {-8.0f + 0.8f * static_cast<float>(i),
                                                 4.2f - 0.4f * static_cast<float>(i)});
            const float a = 0.3f * static_cast<float>(i);
            zone->SetLinearVelocity({4.0f * std::cos(a), 4.0f * std::sin(a)});
            b2CircleShape circle;
            circle.m_radius = 0.8f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.isSensor = true;
            zone->CreateFixture(&fd);
            zones.push_back(zone);
        }
        for (int i = 0; i < 30; ++i) {
            Step();
        }
    }

    static void Keep(b2Body* hero) {
        if (hero->GetLinearVelocity().LengthSquared() < 3.0f * 3.0f) {
            const float a = core::Random::Shared().Range(0.0f, 6.2831853f);
            hero->SetLinearVelocity({30.0f * std::cos(a), 30.0f * std::sin(a)});
        }
    }

    static void Patrol(b2Body* zone) {
        const b2Vec2 p = zone->GetPosition();
        b2Vec2 v = zone->GetLinearVelocity();
        if ((p.x > kHalfWidth - 1.0f && v.x > 0.0f) || (p.x < -kHalfWidth + 1.0f && v.x < 0.0f))
            v.x = -v.x;
        if ((p.y > kHalfHeight - 1.0f && v.y > 0.0f) || (p.y < -kHalfHeight + 1.0f && v.y < 0.0f))
            v.y = -v.y;
        zone->SetLinearVelocity(v);
    }

    // Both sides hear the event, but the totals count the pair once. Solid pairs add their points
    // only on enter, and as static bodies never collide with each other, such a pair always
    // includes a hero.
    void Deliver(const RawEvent& e) {
        const bool sensor = e.a->IsSensor() || e.b->IsSensor();
        ReceiverOf(e.a)->OnContact(e.kind, e.points);
        ReceiverOf(e.b)->OnContact(e.kind, e.points);
        if (sensor) {
            ++triggerEvents;
        } else if (e.kind == 0) {
            heroContacts += e.points;
        }
    }

    void Step() {
        for (b2Body* h : heroes)
            Keep(h);
        for (b2Body* z : zones)
            Patrol(z);
        // Must come before world.Step, which fills the buffer through the listener; otherwise the
        // previous step's events would be delivered again.
        listener.events.clear();
        world.Step(0.02f, 8, 3);
        // Stays: the contacts still touching after the step, with their points.
        for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
            // The world also lists pairs whose bounding boxes merely overlap. A contact that began
            // in this step passes the test too, so it yields both an enter and a stay.
            if (c->IsTouching()) {
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                listener.events.push_back(
                    {c->GetFixtureA(), c->GetFixtureB(), 1, c->GetManifold()->pointCount, 0.0f});
            }
        }
        for (const RawEvent& e : listener.events) {
            Deliver(e);
        }
    }
};

void BM_RawBox2DFixedStep(benchmark::State& state) {
    RawArena arena;
    // The warm-up steps in the constructor have already raised both totals, so the counters report
    // only what was added after this point.
    const int64_t triggersBefore = arena.triggerEvents;
    const int64_t contactsBefore = arena.heroContacts;
    for (auto _ : state) {
        arena.Step();
    }
    state.counters["heroContactsPerStep"] =
        benchmark::Counter(static_cast<double>(arena.heroContacts - contactsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["triggerCallbacksPerStep"] =
        benchmark::Counter(static_cast<double>(arena.triggerEvents - triggersBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawBox2DFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
