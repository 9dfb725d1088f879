// A hero's move: the thresholds that start and stop it, the forced stop two seconds after the
// body leaves rest, the hold of spells on a moving hero and the report at the end of a move.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroArena.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

class HeroLaunchTest : public matchtest::HeroArenaTest {};

// The threshold is strict: a squared speed of 5001 starts a move, while exactly 5000, a speed of
// about 70.71, does not and has its velocity zeroed.
TEST_F(HeroLaunchTest, ASquaredSpeedAbove5000StartsAMoveAndOneAtItStopsTheBody) {
    StartFirstTurn();
    Place(1, {250.0f, -300.0f});
    const struct {
        float sqrSpeed;
        bool moving;
    } cases[] = {{5001.0f, true}, {5000.0f, false}};
    for (const auto& c : cases) {
        HeroScript& h = hero(1);
        // Without drag the frame judges the pushed speed itself; any loss on the way would drop
        // 5001 under the threshold.
        h.RigidbodyHero()->SetDrag(0.0f);
        Push(1, {0.0f, std::sqrt(c.sqrSpeed)}, false);
        Frames(1);
        EXPECT_EQ(h.isMoving, c.moving) << c.sqrSpeed;
        if (!c.moving) {
            EXPECT_EQ(h.RigidbodyHero()->velocity().sqrMagnitude(), 0.0f);
        } else {
            EXPECT_TRUE(h.isRiverAffected);
            // Both cases use the same hero, so the move is ended here and the second push starts
            // from an idle hero.
            h.StopMovement();
            EXPECT_FALSE(h.isMoving);
        }
    }
}

TEST_F(HeroLaunchTest, AMoveThatStartsWithoutARecordingIsStoppedAtOnce) {
    StartFirstTurn();
    Place(1, {250.0f, -300.0f});
    // The velocity is written straight to the body instead of going through Push. Its square is
    // 250000, far above 5000, so slowness cannot be what stops it.
    hero(1).RigidbodyHero()->SetVelocity({0.0f, 500.0f});
    Frames(1);
    EXPECT_EQ(hero(1).RigidbodyHero()->velocity().sqrMagnitude(), 0.0f);
    EXPECT_FALSE(hero(1).isRiverAffected);
    // The body is at rest after the first frame, but the flag is only checked after a second one.
    Frames(1);
    EXPECT_FALSE(hero(1).isMoving);
}

TEST_F(HeroLaunchTest, ABodyThatLeavesRestIsForcedToRestTwoSecondsLater) {
    StartFirstTurn();
    Place(1, {250.0f, -500.0f});
    HeroScript& h = hero(1);
    h.RigidbodyHero()->SetDrag(0.0f);
    // 80 squared is 6400, above the stopping threshold, and there is no drag, so only the time
    // limit can end this move.
    Push(1, {0.0f, 80.0f}, false);
    // The step that sees the body moving starts the two seconds.
    Steps(1);
    Steps(98);  // 1.96 s later
    EXPECT_NEAR(h.RigidbodyHero()->velocity().y, 80.0f, 1e-3f);
    // At 0.02 s a step, three more steps reach 2.02 s, just past the limit.
    Steps(3);
    EXPECT_EQ(h.RigidbodyHero()->velocity().sqrMagnitude(), 0.0f);
}

TEST_F(HeroLaunchTest, ASpellThatHoldsTheHeroKeepsItMoving) {
    StartFirstTurn();
    Place(1, {250.0f, -300.0f});
    Push(1, {0.0f, 600.0f}, false);
    Frames(1);
    HeroScript& h = hero(1);
    ASSERT_TRUE(h.isMoving);
    h.setForceIsMovingTrue(true);
    // While the hold is on, a request to stop is ignored. After the release the stop is asked for
    // again.
    h.set_isMoving(false);
    EXPECT_TRUE(h.isMoving);
    h.setForceIsMovingTrue(false);
    h.set_isMoving(false);
    EXPECT_FALSE(h.isMoving);
}

TEST_F(HeroLaunchTest, TheEndOfAMoveReportsTheWholeDistanceOnlineOnly) {
    const struct {
        GameConstants::GAME_MODE mode;
        bool sent;
    } cases[] = {{GameConstants::GAME_MODE::PVP, true},
                 {GameConstants::GAME_MODE::LOCAL, false},
                 {GameConstants::GAME_MODE::AI, false}};
    for (const auto& c : cases) {
        GameConstants::GAME_MODE_CURRENT = c.mode;
        StartFirstTurn();
        HeroScript& h = hero(2);
        Place(2, {250.0f, -300.0f});
        sync().Start_Sampler("test");
        // The fraction tells truncation from rounding: 250.7 is reported as 250, not 251.
        h.distance = 250.7f;
        h.tower_hit = 0;
        // The flag is set directly so that the setter below sees a change from moving to stopped,
        // which is what triggers the report.
        h.isMoving = true;
        h.set_isMoving(false);
        Steps(4);
        std::vector<matchtest::RecordingGame::Request> stats;
        for (const auto& request : game_->requests) {
            if (request.name == GameConstants::RQ_HERO_STAT) {
                stats.push_back(request);
            }
        }
        // The assertion also guards the stats[0] access below. Offline modes send nothing, yet
        // still store the distance and deactivate the hero.
        ASSERT_EQ(stats.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(h.last_distance_sent, 250);
        EXPECT_FALSE(h.isActivated);
        if (c.sent) {
            const platform::SocketObject& stat = stats[0].args;
            EXPECT_TRUE(stat.GetBool("is_owner"));
            EXPECT_EQ(stat.GetInt("hero_id"), h.heroID);
            EXPECT_EQ(stat.GetInt("distance"), 250);
            EXPECT_EQ(stat.GetInt("tower_hit"), 0);
        }
    }
}

}  // namespace
