// The river's speed regulation, its middle push and the burn it washes off, and PhysicsUtils.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/PhysicsUtils.h"
#include "match/arena/River.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructureHero.h"
#include "match/heroes/HeroScript.h"
#include "support/EngineFixture.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

// Calls the trigger methods of the river and its middle directly with a hero's collider, then
// checks the velocity, flags and burn left on that hero. The arena has to be started first,
// because the river is found by object name, and the order of enter, stay and exit calls carries
// state from one check to the next. The burn test joins two arenas through the records of one
// move. The PhysicsUtils tests need no arena and check midpoints, a timed move and one at constant
// speed.
class RiverTest : public matchtest::StructureFixture {
protected:
    River& river() const { return *engine::GameObject::Find("River")->GetComponent<River>(); }
    engine::Collider2D* collider(int32_t heroId) const {
        return hero(heroId).GetComponent<engine::CircleCollider2D>();
    }
};

TEST_F(RiverTest, TheRegulationTable) {
    StartArena();
    // The tilted case points along (7, -1) / sqrt(50) at length 200, about (198.0, -28.3): the
    // speed lands on the band's bottom while the heading turns slightly towards -y.
    const struct {
        const char* name;
        core::Vector2 in;
        core::Vector2 out;
    } cases[] = {
        {"above the band: left alone", {0.0f, 1200.0f}, {0.0f, 1200.0f}},
        {"at the top: slowed along the slow curve", {0.0f, 1000.0f}, {0.0f, 920.0f}},
        {"slow: sped up along the increase curve", {150.0f, 0.0f}, {172.0f, 0.0f}},
        {"just below the band: set to its bottom and tilted downstream",
         {190.0f, 0.0f},
         {200.0f * 7.0f / std::sqrt(50.0f), -200.0f / std::sqrt(50.0f)}},
        {"at the bottom: unchanged", {200.0f, 0.0f}, {200.0f, 0.0f}},
        {"almost still: left alone", {5.0f, 0.0f}, {5.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::Vector2 out = river().Regulate(c.in);
        EXPECT_NEAR(out.x, c.out.x, 0.05f);
        EXPECT_NEAR(out.y, c.out.y, 0.05f);
    }
}

TEST_F(RiverTest, TheRegulationStopsAfterACollisionOrTwoSecondsUntilTheHeroLeaves) {
    StartArena();
    HeroScript& s = hero(0);
    engine::Rigidbody2D* body = hero(0).RigidbodyHero();
    // The velocity is set afresh for each call, so earlier regulation does not add up. The speed
    // must be one that Regulate changes: 150 becomes 172, far over the threshold, while 200 would
    // read as not regulated even with the regulation on.
    const auto regulatedAt = [&](float speed) {
        body->SetVelocity({speed, 0.0f});
        river().OnTriggerStay2D(collider(0));
        return std::fabs(body->velocity().x - speed) > 1e-3f;
    };
    river().OnTriggerEnter2D(collider(0));
    EXPECT_TRUE(regulatedAt(150.0f));
    // One recorded hit is enough to stop the regulation; leaving the river sets the count back to
    // 0.
    s.riverHitCount = 1;
    EXPECT_FALSE(regulatedAt(150.0f));
    river().OnTriggerExit2D(collider(0));
    EXPECT_EQ(s.riverHitCount, 0);
    river().OnTriggerEnter2D(collider(0));
    int32_t regulated = 0;
    // 150 steps of 0.02 s make 3 s, so the loop runs well past the two-second limit.
    for (int32_t step = 0; step < 150; ++step) {
        regulated += regulatedAt(150.0f) ? 1 : 0;
    }
    // 2 s of physics steps of 0.02 s, then no more.
    EXPECT_NEAR(regulated, 101, 1);
    EXPECT_FALSE(regulatedAt(150.0f));
    river().OnTriggerExit2D(collider(0));
    EXPECT_EQ(s.timeSpentInRiver, 0.0f);
    // Leaving cleared the time spent, so regulation works again.
    EXPECT_TRUE(regulatedAt(150.0f));
}

TEST_F(RiverTest, EnteringTheRiverEndsTheLaunchsRiverFlagAndTheMiddlePushesTowardsTheCentre) {
    StartArena();
    engine::GameObject* middle = engine::GameObject::Find("RiverMiddle");
    auto* push = middle->GetComponent<RiverMiddle>();
    HeroScript& s = hero(0);
    engine::Rigidbody2D* body = hero(0).RigidbodyHero();
    body->SetDrag(0.0f);
    // A hero not launched through the middle is not pushed.
    body->SetVelocity({0.0f, -400.0f});
    push->OnTriggerEnter2D(collider(0));
    Frames(1);
    EXPECT_EQ(body->velocity().x, 0.0f);
    // After this exit the flag reads true; the next entry clears it and pushes the hero.
    push->OnTriggerExit2D(collider(0));
    EXPECT_TRUE(s.isRiverAffected);
    // Hero 0 stands at x <= 0: pushed from the bottom end towards the origin (+x here).
    body->SetVelocity({0.0f, -400.0f});
    push->OnTriggerEnter2D(collider(0));
    EXPECT_FALSE(s.isRiverAffected);
    Frames(1);
    EXPECT_GT(body->velocity().x, 0.0f);
    // Set again by hand because the middle's entry has already cleared it, so the check below
    // shows the river's own entry clearing it too.
    s.isRiverAffected = true;
    river().OnTriggerEnter2D(collider(0));
    EXPECT_FALSE(s.isRiverAffected);
}

TEST_F(RiverTest, TheTurnOwnersClientWashesTheBurnOffAndRecordsIt) {
    StartArena();
    auto* water = engine::GameObject::Find("River")->GetComponent<PermanentRiverScript>();
    hero(1).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_DOT, 3);
    water->OnTriggerEnter2D(collider(1));
    EXPECT_FALSE(StructureHero::HasJungleDot(hero(1)));
    // Held by value, so the records outlive this arena and can be replayed in the second one.
    const std::vector<Record> records = FinishMove();
    ASSERT_EQ(CountKind(records, CollisionType::HERO_REMOVE_JUNGLE_DOT), 1);
    for (const Record& r : records) {
        if (r.type == CollisionType::HERO_REMOVE_JUNGLE_DOT) {
            EXPECT_EQ(r.idSrc, hero(1).GetIndex());
            EXPECT_EQ(r.idTarget, hero(1).GetIndex());
        }
    }

    // The other client keeps the burn until the record arrives.
    TearDown();
    // Builds a second arena inside the same test; the framework's own TearDown at the end pairs
    // with this SetUp.
    SetUp();
    StartArena(PLAYER_ID::PLAYER_2);
    hero(1).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_DOT, 3);
    engine::GameObject::Find("River")->GetComponent<PermanentRiverScript>()->OnTriggerEnter2D(
        collider(1));
    // Touching the water changes nothing on this client; the replayed record alone takes the burn
    // off.
    EXPECT_TRUE(StructureHero::HasJungleDot(hero(1)));
    Replay(records);
    EXPECT_FALSE(StructureHero::HasJungleDot(hero(1)));
}

// Moves its object with LerpPosition once per frame and keeps the answers.
class LerpProbe : public engine::Behaviour {
public:
    float elapsed = 0.0f;
    std::vector<float> answers;
    std::vector<float> xs;
    void Update() override {
        // The destination comes before the start. Each answer is the next call's elapsed time, so
        // after arrival -1 itself is passed back in.
        elapsed = PhysicsUtils::LerpPosition(*transform(), {100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                             elapsed, 0.5f);
        answers.push_back(elapsed);
        xs.push_back(transform()->position().x);
    }
};

class PhysicsUtilsTest : public testsupport::EngineFixture {};

TEST_F(PhysicsUtilsTest, ATimedMoveArrivesWhenItsTimeIsUpAndAnswersMinusOneFromThen) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<LerpProbe>();
    Frames(40);
    // One Update per frame keeps both lists at 40 entries, which the fixed index below relies on.
    ASSERT_EQ(probe->answers.size(), 40u);
    EXPECT_NEAR(probe->xs[14], 50.0f, 0.01f);  // 15 frames of 1/60 s: halfway
    size_t arrival = 0;
    while (arrival < probe->answers.size() && probe->answers[arrival] != -1.0f) {
        ++arrival;
    }
    // Index 29 is the 30th frame; if the summed floats fall just short of 0.5, arrival slips to
    // index 30.
    EXPECT_GE(arrival, 29u);  // the 30th frame reaches 0.5 s (within the float sum of 1/60)
    EXPECT_LE(arrival, 30u);
    EXPECT_FLOAT_EQ(probe->xs[arrival], 100.0f);
    for (size_t i = arrival; i < probe->answers.size(); ++i) {
        EXPECT_EQ(probe->answers[i], -1.0f);
        EXPECT_FLOAT_EQ(probe->xs[i], 100.0f);
    }
}

TEST_F(PhysicsUtilsTest, MidpointsAndAMoveAtConstantSpeed) {
    EXPECT_EQ(PhysicsUtils::GetMiddlePosition({0.0f, 2.0f}, {4.0f, -2.0f}),
              core::Vector2(2.0f, 0.0f));
    // The three-component version has its own spelling, GetMiddlePositon.
    EXPECT_EQ(PhysicsUtils::GetMiddlePositon({1.0f, 1.0f, 1.0f}, {3.0f, 5.0f, -1.0f}),
              core::Vector3(2.0f, 3.0f, 0.0f));
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    // TowardPosition is given a speed but no time, so a frame is run first to supply the 1/60 s
    // step.
    Frames(1);
    // 600 units/s for a frame of 1/60 s: 10 units of 25.
    const float left =
        PhysicsUtils::TowardPosition(*mover->transform(), {25.0f, 0.0f, 0.0f}, {}, 600.0f);
    // The answer is the distance still to go, 25 - 10 = 15, not the distance moved.
    EXPECT_NEAR(left, 15.0f, 1e-3f);
    EXPECT_NEAR(mover->transform()->position().x, 10.0f, 1e-3f);
}

}  // namespace
