// A physics step allocates nothing once the scene has warmed up: contacts beginning and
// ending, trigger overlaps starting and stopping, every callback delivered.

#include <gtest/gtest.h>

#include <cmath>

#include "alloc/AllocationCounter.h"
#include "engine/Behaviour.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::Collision2D;

// Counts what it hears and reads the collision as a receiver would.
class Listener : public engine::Behaviour {
public:
    int enters = 0, stays = 0, exits = 0, triggers = 0;
    // A contact event counts only if it carries at least one contact; the comparison adds 0 or 1.
    void OnCollisionEnter2D(Collision2D& c) override { enters += c.contactCount() > 0; }
    void OnCollisionStay2D(Collision2D& c) override { stays += c.contactCount() > 0; }
    void OnCollisionExit2D(Collision2D&) override { ++exits; }
    // Entering, staying in and leaving a trigger share one count.
    void OnTriggerEnter2D(Collider2D*) override { ++triggers; }
    void OnTriggerStay2D(Collider2D*) override { ++triggers; }
    void OnTriggerExit2D(Collider2D*) override { ++triggers; }
};

class StepAllocationTest : public PhysicsFixture {};

TEST_F(StepAllocationTest, SteadyStepsWithContactsAndTriggersAllocateNothing) {
    Walls({400.0f, 300.0f});
    Box("Obstacle", {0.0f, 0.0f}, {80.0f, 80.0f});
    std::vector<engine::Rigidbody2D*> balls;
    std::vector<Listener*> listeners;
    auto material = std::make_shared<engine::PhysicsMaterial2D>("Bouncy", 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* ball = Circle(
            "Ball" + std::to_string(i), {-300.0f + 150.0f * static_cast<float>(i), -150.0f}, 30.0f);
        ball->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(material);
        engine::Rigidbody2D* rb = Body(ball);
        // The speed is the same for all four but the headings differ: 0.7, 2.0, 3.3 and 4.6
        // radians, so the balls spread out instead of moving as a row.
        const float a = 0.7f + 1.3f * static_cast<float>(i);
        rb->SetVelocity({900.0f * std::cos(a), 900.0f * std::sin(a)});
        balls.push_back(rb);
        listeners.push_back(ball->AddComponent<Listener>());
    }
    // Kinematic triggers sweeping across the room, over balls and the static obstacle.
    std::vector<engine::Rigidbody2D*> zones;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* zone =
            Circle("Zone" + std::to_string(i), {-350.0f, 100.0f - 200.0f * static_cast<float>(i)},
                   60.0f, engine::RigidbodyType2D::Kinematic);
        zone->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        Body(zone)->SetVelocity({500.0f, 0.0f});
        zones.push_back(Body(zone));
        listeners.push_back(zone->AddComponent<Listener>());
    }
    auto keepMoving = [&] {
        for (engine::Rigidbody2D* rb : balls) {
            core::Vector2 v = rb->velocity();
            // Comparing squares saves a root. A slow ball has its velocity turned by a quarter and
            // tripled, plus a constant push that moves even one at rest: (0, 0) becomes (700,
            // 500).
            if (v.sqrMagnitude() < 400.0f * 400.0f) {
                rb->SetVelocity({v.y * 3.0f + 700.0f, -v.x * 3.0f + 500.0f});
            }
        }
        for (engine::Rigidbody2D* zone : zones) {
            const float x = zone->position().x;
            const float vx = zone->velocity().x;
            // The sign of vx matters: a zone already heading back but still beyond 350 keeps its
            // course instead of being flipped again at the next step. At 500 units per second a
            // crossing of 700 takes about 70 steps, so the 200 measured steps hold more than two.
            if ((x > 350.0f && vx > 0.0f) || (x < -350.0f && vx < 0.0f)) {
                zone->SetVelocity({-vx, 0.0f});
            }
        }
    };
    for (int i = 0; i < 400; ++i) {  // every list grows to its working size
        keepMoving();
        engine::Physics2D::Simulate(0.02f);
    }
    struct Totals {
        int enters = 0, stays = 0, exits = 0, triggers = 0;
    };
    auto totals = [&listeners] {
        Totals t;
        for (const Listener* l : listeners) {
            t.enters += l->enters;
            t.stays += l->stays;
            t.exits += l->exits;
            t.triggers += l->triggers;
        }
        return t;
    };
    // Taken after the warm-up, so that the events raised there do not pass for events of the
    // measured steps.
    const Totals before = totals();

    int64_t allocations = 0;
    {
        // The block keeps the count to the stepping alone. It is read before any expectation runs,
        // since googletest may allocate for its own use.
        testsupport::AllocationCounter counter;
        for (int i = 0; i < 200; ++i) {
            keepMoving();
            engine::Physics2D::Simulate(0.02f);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);

    // The measured steps did raise and deliver every kind of event.
    const Totals after = totals();
    // Without these checks, a scene in which nothing happened would also show zero allocations and
    // pass.
    EXPECT_GT(after.enters, before.enters);
    EXPECT_GT(after.stays, before.stays);
    EXPECT_GT(after.exits, before.exits);
    EXPECT_GT(after.triggers, before.triggers);
}

}  // namespace
}  // namespace physicstest
