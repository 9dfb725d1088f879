// The shared projectile motions and the stateless circle overlap.
#include "match/arena/ProjectileMotion.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/spells/common/OverlapCircle.h"
#include "support/EngineFixture.h"

namespace {

// Runs a step function once per frame.
class FrameProbe : public engine::Behaviour {
public:
    std::function<void(engine::Transform&)> step;
    void Update() override {
        // Calling an empty std::function throws, so a probe without a step just idles.
        if (step)
            step(*transform());
    }
};

class ProjectileMotionTest : public testsupport::EngineFixture {
protected:
    // The object is placed before its first step can run. Steps often capture the test's locals by
    // reference, so no frame may run after those locals are gone.
    FrameProbe& Probe(core::Vector3 at, std::function<void(engine::Transform&)> step) {
        engine::GameObject* go = engine::GameObject::Create("Projectile");
        go->transform()->SetPosition(at);
        auto* probe = go->AddComponent<FrameProbe>();
        probe->step = std::move(step);
        return *probe;
    }
};

TEST_F(ProjectileMotionTest, AGlideFollowsItsMovingTargetAndLandsOnItWhenTheTimeIsUp) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    LerpToTarget glide;
    glide.Begin({0.0f, 0.0f, 0.0f}, target->transform(), 0.5f);
    int frames = 0;
    bool going = true;
    FrameProbe& probe = Probe({0.0f, 0.0f, 0.0f}, [&](engine::Transform& t) {
        // Stops stepping once the glide has reported its end, so `frames` counts the steps up to
        // and including the landing one.
        if (!going)
            return;
        going = glide.Step(t);
        ++frames;
    });
    Frames(15);  // 0.25 s: halfway between the start and where the target is now
    EXPECT_NEAR(probe.transform()->position().x, 50.0f, 0.01f);
    target->transform()->SetPosition({200.0f, 40.0f, 0.0f});
    Frames(1);
    // 16 frames of 1/60 s over 0.5 s, blended towards the target's new place.
    EXPECT_NEAR(probe.transform()->position().x, 200.0f * 16.0f / 30.0f, 0.05f);
    // The expected point is about (106.67, 21.33). A glide that kept its first target would be at
    // about (53.33, 0), so this shows the target is read anew at each step.
    EXPECT_NEAR(probe.transform()->position().y, 40.0f * 16.0f / 30.0f, 0.05f);
    // 36 frames in all, past the 30 that 0.5 s takes.
    Frames(20);
    EXPECT_FALSE(glide.running());
    // Adding up 1/60 s in floating point can fall just short of 0.5 s, so one extra frame is
    // allowed.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    // Compared exactly: the last step must put the object on the target, not merely near it.
    EXPECT_EQ(probe.transform()->position(), core::Vector3(200.0f, 40.0f, 0.0f));
}

TEST_F(ProjectileMotionTest, AGlideWhoseTargetIsGoneStopsWhereItStands) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    LerpToTarget glide;
    glide.Begin({0.0f, 0.0f, 0.0f}, target->transform(), 1.0f);
    // The result is ignored on purpose here, so Step goes on being called after the glide has
    // stopped and must then leave the object where it is.
    FrameProbe& probe = Probe({0.0f, 0.0f, 0.0f}, [&](engine::Transform& t) { glide.Step(t); });
    Frames(6);
    const core::Vector3 reached = probe.transform()->position();
    EXPECT_GT(reached.x, 0.0f);
    // Destroyed at once, so the next step already finds the target gone, about 0.1 s into a glide
    // of 1 s.
    engine::DestroyImmediate(target);
    Frames(5);
    EXPECT_FALSE(glide.running());
    EXPECT_EQ(probe.transform()->position(), reached);

    LerpToTarget never;
    // A null target is accepted, but the glide does not start.
    never.Begin({0.0f, 0.0f, 0.0f}, nullptr, 1.0f);
    EXPECT_FALSE(never.running());
}

TEST_F(ProjectileMotionTest, TheQuadraticCurvePassesItsEndsAndIsPulledByItsControlPoint) {
    const core::Vector2 p0{0.0f, 0.0f}, p1{50.0f, 100.0f}, p2{100.0f, 0.0f};
    const struct {
        float t;
        core::Vector2 at;
    } cases[] = {
        {0.0f, p0},
        {1.0f, p2},
        {0.5f, {50.0f, 50.0f}},     // 0.25 p0 + 0.5 p1 + 0.25 p2
        {0.25f, {25.0f, 37.5f}},    // 0.5625 p0 + 0.375 p1 + 0.0625 p2
        {1.5f, {150.0f, -150.0f}},  // past the end: not clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // At t = 1.5 the weights are 0.25, -1.5 and 2.25, giving x = -75 + 225 = 150 and y = -150.
        const core::Vector2 at = QuadraticBezierPoint(c.t, p0, p1, p2);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
}

TEST_F(ProjectileMotionTest, AStakeClosesInAtItsSpeedFacingTheTargetAndSticksWithinFifty) {
    const core::Vector3 target{300.0f, 0.0f, 0.0f};
    int stuckAt = -1;
    int frame = 0;
    FrameProbe& probe = Probe({0.0f, 0.0f, 0.0f}, [&](engine::Transform& t) {
        ++frame;
        // Once the stake has stuck, the first condition keeps Step from being called again, so the
        // first such frame is kept.
        if (stuckAt < 0 && StakeMotion::Step(t, target))
            stuckAt = frame;
    });
    Frames(6);  // 0.1 s at 1000 units / s
    EXPECT_NEAR(probe.transform()->position().x, 100.0f, 0.01f);
    // 270 degrees is a quarter turn clockwise, which points the object's up direction along +x, at
    // the target.
    EXPECT_NEAR(probe.transform()->eulerAngles().z, 270.0f, 1e-3f);
    Frames(20);
    // 250 units away from the target after 15 frames; the frame after sees it within reach.
    EXPECT_EQ(stuckAt, 16);
    // 15 frames of 1000 / 60 units make 250, which is 50 short of the target. Frame 16 reports the
    // hit without moving the stake further.
    EXPECT_NEAR(probe.transform()->position().x, 250.0f, 0.01f);
}

TEST_F(ProjectileMotionTest, ABulletFliesOnUntilItsBouncesAreSpent) {
    PhysicsBullet bullet;
    // Each ended contact takes one off the count and the bullet lives while it is not negative: 2
    // becomes 1, 0, then -1.
    bullet.Arm(2);
    EXPECT_TRUE(bullet.ContactEnded());
    EXPECT_TRUE(bullet.ContactEnded());
    EXPECT_FALSE(bullet.ContactEnded());  // the third contact that is no hit ends it
    EXPECT_EQ(bullet.bouncesLeft(), -1);

    engine::RegisterPhysicsComponents();
    engine::GameObject* go = engine::GameObject::Create("Bullet");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // The direction need not have length one: (3, 4) has length 5, so at speed 500 the velocity is
    // (300, 400).
    PhysicsBullet::Launch(*body, {3.0f, 4.0f}, 500.0f, 0.5f, 0.25f, 2.0f);
    EXPECT_NEAR(body->velocity().x, 300.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 400.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body->mass(), 0.5f);
    EXPECT_FLOAT_EQ(body->drag(), 0.25f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 2.0f);
}

TEST_F(ProjectileMotionTest, TheCircleOverlapKeepsToItsMaskAndItsOwnTriggerChoice) {
    engine::RegisterPhysicsComponents();
    // Each circle has a radius of 10, so with a query radius of 50 only "Far", at 200, is out of
    // reach by distance.
    const auto circle = [](const char* name, core::Vector2 at, int32_t layer, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(10.0f);
        c->SetIsTrigger(trigger);
        return go;
    };
    circle("Near", {20.0f, 0.0f}, 8, false);
    circle("Far", {200.0f, 0.0f}, 8, false);
    circle("OtherLayer", {10.0f, 0.0f}, 9, false);
    circle("Sensor", {0.0f, 15.0f}, 8, true);
    // Keeps the order of the hits, so the comparisons below check order too: "Sensor" comes before
    // "Near" though it was created later.
    const auto names = [](const std::vector<engine::Collider2D*>& hits) {
        std::vector<std::string> out;
        for (engine::Collider2D* c : hits)
            out.push_back(c->gameObject()->name());
        return out;
    };
    // The global setting is the opposite of the argument in this query and the next, so the
    // results show that the argument decides.
    engine::Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(OverlapCircle({0.0f, 0.0f}, 50.0f, 1 << 8, true)),
              (std::vector<std::string>{"Sensor", "Near"}));
    // The query must leave the global setting as it found it, as other physics queries share it.
    EXPECT_FALSE(engine::Physics2D::queriesHitTriggers());
    engine::Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(names(OverlapCircle({0.0f, 0.0f}, 50.0f, 1 << 8, false)),
              (std::vector<std::string>{"Near"}));
    // Each layer is one bit of the mask, so adding bit 9 lets in "OtherLayer", while the sensor
    // stays out because triggers are refused.
    EXPECT_EQ(names(OverlapCircle({0.0f, 0.0f}, 50.0f, (1 << 8) | (1 << 9), false)),
              (std::vector<std::string>{"OtherLayer", "Near"}));
    // A mask of zero selects no layer, so nothing is found even with triggers allowed.
    EXPECT_TRUE(OverlapCircle({0.0f, 0.0f}, 50.0f, 0, true).empty());
}

}  // namespace
