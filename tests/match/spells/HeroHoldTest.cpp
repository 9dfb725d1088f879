// A held hero stands still and keeps its move open; released, it rolls on as it was rolling, or
// rests when it died meanwhile.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroArena.h"
#include "match/spells/common/HeroHold.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;

// Each test starts in the middle of a move: SetUp pushes hero 0 to the right and lets it roll, so
// that Hold has a velocity to keep and Release has one to give back.
class HeroHoldTest : public matchtest::HeroArenaTest {
protected:
    void SetUp() override {
        HeroArenaTest::SetUp();
        StartFirstTurn();
        Place(0, {0.0f, 0.0f});
        // Set by hand so that the release test has a known value, 3.0, to find again on the body.
        body().SetMass(3.0f);
        Push(0, {400.0f, 0.0f}, true);
        Steps(2);
        ASSERT_TRUE(hero(0).isMoving);
    }

    engine::Rigidbody2D& body() const { return *hero(0).RigidbodyHero(); }

    HeroHold hold_;
};

TEST_F(HeroHoldTest, AHeldHeroStandsStillAndKeepsCountingAsMoving) {
    // Read before Hold, which brings the body's velocity to zero; the hold must have kept exactly
    // this value.
    const core::Vector2 rolling = body().velocity();
    ASSERT_TRUE(hold_.Hold(&hero(0)));
    const core::Vector2 at = WorldOf(0);
    // An opponent running into it does not move it either.
    Place(4, {at.x + 200.0f, at.y});
    // Hero 4 starts 200 to the right of the held hero and is pushed left, straight at it.
    Push(4, {-600.0f, 0.0f}, false);
    Steps(40);
    EXPECT_EQ(WorldOf(0), at);
    EXPECT_EQ(body().velocity(), core::Vector2::zero());
    EXPECT_TRUE(hold_.IsFrozen());
    // The body's velocity is zero here, so it is the forced flag that keeps the hero counted as
    // moving.
    EXPECT_TRUE(hero(0).ForceIsMovingTrue);
    EXPECT_TRUE(hero(0).isMoving);
    EXPECT_EQ(hold_.keptVelocity(), rolling);
}

TEST_F(HeroHoldTest, ReleasePutsTheBodyBackAsItWas) {
    const core::Vector2 rolling = body().velocity();
    const RigidbodyConstraints2D constraints = body().constraints();
    ASSERT_TRUE(hold_.Hold(&hero(0)));
    Steps(5);
    hold_.Release();
    EXPECT_EQ(body().velocity(), rolling);
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(body().constraints(), constraints);
    EXPECT_FLOAT_EQ(body().mass(), 3.0f);
    EXPECT_FALSE(hero(0).ForceIsMovingTrue);
    EXPECT_FALSE(hold_.IsHolding());
    const core::Vector2 at = WorldOf(0);
    // Equal values alone would not show that the body is simulated again; two more steps must
    // carry it further right.
    Steps(2);
    EXPECT_GT(WorldOf(0).x, at.x);
}

TEST_F(HeroHoldTest, AHeroThatDiedWhileHeldComesBackToRestAndItsMoveEnds) {
    ASSERT_TRUE(hold_.Hold(&hero(0)));
    // Marks the hero as dead without playing a death. Release must then drop the kept velocity,
    // yet still make the body dynamic again.
    hero(0).deadNbRound = 2;
    hold_.Release();
    EXPECT_EQ(body().velocity(), core::Vector2::zero());
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Dynamic);
    Steps(3);
    EXPECT_FALSE(hero(0).isMoving);
}

TEST_F(HeroHoldTest, AHeroReleasedRollingGivesTheMoveItsFullTimeAgain) {
    // Held for two seconds of the 3.5 the recorder allows a move: rolling on, the hero must not
    // be cut short by the time it stood; resting (it died), there is nothing more to wait for.
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "died while held" : "alive");
        sync().Start_Sampler("test");
        ASSERT_TRUE(sync().isSamplerActive);
        ASSERT_TRUE(hold_.Hold(&hero(0)));
        // A hundred steps make the two seconds of the hold; the check below asks for 1.9 to leave
        // a margin.
        Steps(100);
        const float held = sync().timeToForceStopSampler;
        ASSERT_GT(held, 1.9f);
        if (dies) {
            hero(0).deadNbRound = 2;
        }
        hold_.Release();
        if (dies) {
            // No step runs between the reading and this check, so a release that restarted the
            // count would show as a value below the one read.
            EXPECT_GE(sync().timeToForceStopSampler, held);
        } else {
            EXPECT_EQ(sync().timeToForceStopSampler, 0.0f);
            EXPECT_TRUE(sync().isSamplerActive);
        }
        // The next pass needs a live, rolling hero again, whatever state this one left it in.
        hero(0).deadNbRound = 0;
        Push(0, {400.0f, 0.0f}, true);
        Steps(2);
    }
}

TEST_F(HeroHoldTest, AFreezeUndoneMeanwhileIsLeftAloneButTheMoveIsFreed) {
    ASSERT_TRUE(hold_.Hold(&hero(0)));
    // Changes the body behind the hold's back. Release must see that its freeze is gone and keep
    // its hands off both the constraints and the velocity, but it still clears the forced flag, or
    // the hero would go on counting as moving.
    body().SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    body().SetVelocity({0.0f, 50.0f});
    hold_.Release();
    EXPECT_EQ(body().velocity(), core::Vector2(0.0f, 50.0f));
    EXPECT_EQ(body().constraints(), RigidbodyConstraints2D::FreezePositionX);
    EXPECT_FALSE(hero(0).ForceIsMovingTrue);
}

TEST_F(HeroHoldTest, AHoldTakesOneLiveHeroAtATime) {
    EXPECT_FALSE(hold_.Hold(nullptr));
    EXPECT_FALSE(hold_.IsHolding());
    hold_.Release();  // holds nobody: nothing happens
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Dynamic);
    ASSERT_TRUE(hold_.Hold(&hero(0)));
    // The refusal must leave no trace on either side: hero 1 is not forced to count as moving, and
    // hero 0 stays the one held.
    EXPECT_FALSE(hold_.Hold(&hero(1)));
    EXPECT_FALSE(hero(1).ForceIsMovingTrue);
    EXPECT_EQ(hold_.hero(), &hero(0));
}

}  // namespace
