// Slider lanes (entry boost, lane timers, the lane's shared boost timer) and slow zones.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/SpeedZones.h"
#include "support/EngineFixture.h"

namespace {

// Checks how the slider entry, its linked lane and the slow zones change a body's velocity by
// calling their trigger callbacks directly, without moving bodies into them. SetUp links one entry
// (factor 1.5) to one closed lane (factor 2). A test then enters through the entry, or opens the
// lane itself with ActivateCollider, and reads the result back with Speed. Time passes in a test
// where it calls Advance or Frames, so callbacks in a row fall in the same moment.
class SpeedZonesTest : public testsupport::EngineFixture {
protected:
    // A body with a collider, tagged "HERO" unless told, far from every trigger.
    engine::Collider2D* Body(core::Vector2 velocity, bool hero = true) {
        engine::GameObject* object = engine::GameObject::Create(hero ? "Hero" : "Ball");
        object->SetTag(hero ? "HERO" : "Untagged");
        // Apart from each other, so that no two bodies touch.
        object->transform()->SetPosition({1000.0f * static_cast<float>(bodies_++), 0.0f, 0.0f});
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        auto* collider = object->AddComponent<engine::CircleCollider2D>();
        body->SetVelocity(velocity);
        return collider;
    }
    // Reads x alone, which is the whole speed here because the tests launch their bodies along x.
    static float Speed(engine::Collider2D* collider) {
        return collider->attachedRigidbody()->velocity().x;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* laneObject = engine::GameObject::Create("Lane");
        lane = laneObject->AddComponent<Slider_Inter>();
        lane->speedMultiplier = 2.0f;
        // The lane starts closed, so a test that finds it active knows that ActivateCollider
        // opened it.
        laneObject->SetActive(false);
        entry = engine::GameObject::Create("Entry")->AddComponent<Slider_Exter>();
        entry->speedMultiplier = 1.5f;
        entry->linkedSliderInter = lane;
    }

    Slider_Inter* lane = nullptr;
    Slider_Exter* entry = nullptr;

private:
    // Bodies made so far in this test; Body places them by it at x = 0, 1000, 2000 and so on.
    int bodies_ = 0;
};

TEST_F(SpeedZonesTest, TheEntryBoostsAHeroOnceAndOpensTheLaneForEveryCollider) {
    engine::Collider2D* hero = Body({100.0f, 0.0f});
    engine::Collider2D* ball = Body({100.0f, 0.0f}, false);
    entry->OnTriggerEnter2D(hero);
    EXPECT_FLOAT_EQ(Speed(hero), 150.0f);
    EXPECT_TRUE(lane->gameObject()->activeSelf());
    // Each entering collider adds one second, whatever its tag; the ball below brings the timer to
    // 2.
    EXPECT_FLOAT_EQ(lane->activeTimer, 1.0f);
    entry->OnTriggerEnter2D(ball);  // opens it further, not boosted
    EXPECT_FLOAT_EQ(Speed(ball), 100.0f);
    EXPECT_FLOAT_EQ(lane->activeTimer, 2.0f);
}

TEST_F(SpeedZonesTest, TwoCollidersInOneFrameKeepTheLaneOpenForTwoSeconds) {
    lane->ActivateCollider();
    lane->ActivateCollider();
    // Two activations add up to 2 s: at 1.95 s the lane is still open, at 2.05 s it has closed and
    // both timers are back at exactly zero.
    Advance(1.95);
    EXPECT_TRUE(lane->gameObject()->activeSelf());
    Advance(0.1);
    EXPECT_FALSE(lane->gameObject()->activeSelf());
    EXPECT_EQ(lane->activeTimer, 0.0f);
    EXPECT_EQ(lane->speedUpTimer, 0.0f);
}

TEST_F(SpeedZonesTest, TheLaneBoostsAtMostOnceEveryTenthOfASecond) {
    engine::Collider2D* hero = Body({100.0f, 0.0f});
    engine::Collider2D* other = Body({100.0f, 0.0f});
    lane->ActivateCollider();
    lane->ActivateCollider();
    lane->OnTriggerStay2D(hero);
    EXPECT_FLOAT_EQ(Speed(hero), 200.0f);
    // The timer is the lane's: the second hero in the same step is not boosted.
    lane->OnTriggerStay2D(other);
    EXPECT_FLOAT_EQ(Speed(other), 100.0f);
    Frames(5);  // 0.083 s
    lane->OnTriggerStay2D(hero);
    EXPECT_FLOAT_EQ(Speed(hero), 200.0f);
    // Seven frames in all since the boost, past the 0.1 s limit, so the factor applies to the
    // boosted speed: 200 * 2 = 400.
    Frames(2);  // 0.117 s
    lane->OnTriggerStay2D(hero);
    EXPECT_FLOAT_EQ(Speed(hero), 400.0f);
}

TEST_F(SpeedZonesTest, ASlowZoneDividesTheVelocityOfAnEnteringHero) {
    const struct {
        float factor;
        float out;
    } cases[] = {{1.5f, 200.0f}, {1.0f, 300.0f}, {0.5f, 600.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        auto* zone = engine::GameObject::Create("Slow")->AddComponent<SlowObstacle>();
        zone->slowFactor = c.factor;
        engine::Collider2D* hero = Body({300.0f, 0.0f});
        zone->OnTriggerEnter2D(hero);
        EXPECT_FLOAT_EQ(Speed(hero), c.out);
    }
    auto* zone = engine::GameObject::Create("Slow")->AddComponent<SlowObstacle>();
    engine::Collider2D* ball = Body({300.0f, 0.0f}, false);
    zone->OnTriggerEnter2D(ball);
    EXPECT_FLOAT_EQ(Speed(ball), 300.0f);
}

}  // namespace
