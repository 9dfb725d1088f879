// Knock-back stored on the waiting side's heroes during a turn, and its release one hero at a
// time before the turn passes, on the test arena.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/FirstTurn.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/StackingForceManager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class StackingForceManagerTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetRoster();  // lives that the pushed heroes' strikes do not exhaust
        LoadArena();
        matchtest::LaunchFirstTurn();
        game_->requests.clear();
    }

    StackingForceManager& store() const { return *StackingForceManager::Instance(); }

    // The contact that `source` received when it struck `target`: its normal points from the
    // target towards the source.
    static engine::Collision2D Strike(HeroScript& source, HeroScript& target, core::Vector2 normal,
                                      float impulse) {
        engine::ContactPoint2D contact;
        contact.normal = normal;
        contact.normalImpulse = impulse;
        engine::Collision2D collision;
        collision.Set(target.circleCollider(), source.circleCollider(), target.RigidbodyHero(),
                      source.RigidbodyHero(), target.gameObject(), {}, {contact});
        return collision;
    }

    void Store(int32_t source, int32_t target, core::Vector2 normal, float impulse) {
        store().OnHeroCollideOpponentHero(&hero(source), &hero(target),
                                          Strike(hero(source), hero(target), normal, impulse));
    }

    static float Speed(HeroScript& h) { return h.RigidbodyHero()->velocity().magnitude(); }
};

TEST_F(StackingForceManagerTest, StrikesOnOneHeroAddUpAndKeepTheOrderOfTheFirstStrike) {
    EXPECT_FALSE(store().HasStackingForceToProcess());
    Store(1, 6, {0.0f, -1.0f}, 300.0f);
    Store(2, 5, {1.0f, 0.0f}, 200.0f);
    Store(3, 6, {-1.0f, 0.0f}, 100.0f);
    EXPECT_TRUE(store().HasStackingForceToProcess());
    EXPECT_EQ(store().ReleaseOrder(), (std::vector<HeroScript*>{&hero(6), &hero(5)}));
    // Minus the normal times the impulse: the struck hero is pushed away from the striker.
    const core::Vector2 six = store().StoredForce(&hero(6));
    EXPECT_FLOAT_EQ(six.x, 100.0f);
    EXPECT_FLOAT_EQ(six.y, 300.0f);
    EXPECT_FLOAT_EQ(store().StoredForce(&hero(5)).x, -200.0f);

    // One arrow per pushed hero, drawn at the hero, as long as its push.
    Frames(1);
    ForceArrow* arrow = store().ArrowOf(&hero(6));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->Force().y, 300.0f);
    EXPECT_NEAR(arrow->_graphicArrow->sizeDelta().y, six.magnitude() / 100.0f, 1e-4f);
    EXPECT_EQ(arrow->transform()->position().x, hero(6).transform()->position().x);
}

TEST_F(StackingForceManagerTest, AHeroThatDiesIsNotPushed) {
    Store(1, 5, {0.0f, -1.0f}, 500.0f);
    Frames(1);
    ASSERT_NE(store().ArrowOf(&hero(5)), nullptr);
    hero(5).OnDeath(nullptr);
    EXPECT_FALSE(store().HasStackingForceToProcess());
    EXPECT_TRUE(store().ReleaseOrder().empty());
    Frames(1);
    EXPECT_EQ(store().ArrowOf(&hero(5)), nullptr);
}

TEST_F(StackingForceManagerTest, TheReleasePushesOneHeroAtATimeEachAfterTheBoardIsStill) {
    Store(1, 6, {0.0f, -1.0f}, 900.0f);
    Store(2, 5, {0.0f, -1.0f}, 900.0f);
    store().ProcessStackedForces();
    ASSERT_TRUE(store().IsProcessingStackedForces);
    // The playing side stands still; no strike is stored while releasing.
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_TRUE(hero(id).RigidbodyHero()->isKinematic());
    }
    Store(1, 7, {0.0f, -1.0f}, 900.0f);
    EXPECT_EQ(store().StoredForce(&hero(7)).y, 0.0f);

    Frames(2);
    EXPECT_GT(Speed(hero(6)), 0.0f);
    EXPECT_EQ(Speed(hero(5)), 0.0f);
    EXPECT_TRUE(sync().isSamplerActive);

    // Hero 5 waits until the end-of-motion check finds the board still.
    int frames = 0;
    while (Speed(hero(5)) == 0.0f && frames < 600) {
        if (Speed(hero(6)) > 0.0f) {
            EXPECT_FALSE(store().AllHeroesInactive);
        }
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600);
    EXPECT_EQ(Speed(hero(6)), 0.0f);
    for (int i = 0; i < 600 && store().IsProcessingStackedForces; ++i) {
        Frames(1);
    }
    EXPECT_FALSE(store().IsProcessingStackedForces);
    EXPECT_TRUE(store().ReleaseOrder().empty());
    EXPECT_FALSE(store().HasStackingForceToProcess());
    // Each release was recorded as a move of its own.
    EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(StackingForceManagerTest, TheEndOfTurnReleasesTheStoredKnockBackBeforeTheTurnPasses) {
    Store(1, 6, {0.0f, -1.0f}, 900.0f);
    const GameConstants::PLAYER_ID before = rounds().player_turn;
    rounds().Btn_EndTurn();
    ASSERT_TRUE(control().isEndTurnRequested);
    // After the end request's delay the release starts, and the turn has not passed yet.
    for (int i = 0; i < 600 && !store().IsProcessingStackedForces; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(store().IsProcessingStackedForces);
    EXPECT_EQ(rounds().player_turn, before);
    int framesAfterRelease = -1;
    for (int i = 0; i < 1200 && rounds().player_turn == before; ++i) {
        if (framesAfterRelease >= 0) {
            ++framesAfterRelease;
        } else if (!store().IsProcessingStackedForces) {
            framesAfterRelease = 0;
        }
        Frames(1);
    }
    EXPECT_NE(rounds().player_turn, before);
    EXPECT_FALSE(store().HasStackingForceToProcess());
    // The turn passes a second after the release ends (60 frames a second).
    EXPECT_GE(framesAfterRelease, 59);
}

TEST_F(StackingForceManagerTest, AHeroDyingDuringItsOwnReleaseDoesNotCostTheNextOneItsPush) {
    Store(1, 6, {0.0f, -1.0f}, 900.0f);
    Store(2, 5, {0.0f, -1.0f}, 900.0f);
    store().ProcessStackedForces();
    Frames(2);
    ASSERT_GT(Speed(hero(6)), 0.0f);
    store().OnHeroDie(&hero(6));
    bool fivePushed = false;
    for (int i = 0; i < 900 && store().IsProcessingStackedForces; ++i) {
        Frames(1);
        fivePushed = fivePushed || Speed(hero(5)) > 0.0f;
    }
    EXPECT_FALSE(store().IsProcessingStackedForces);
    EXPECT_TRUE(fivePushed);
}

}  // namespace
