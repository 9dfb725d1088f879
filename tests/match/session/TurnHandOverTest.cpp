// The hand-over of a turn on the client that decides it: the turn passes only once the move
// under way has closed by itself, so that what it still decides (a tower's return fire, the
// death it causes) travels in a record sent before the switch, and is applied on this client
// before the switch too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Callback.h"
#include "engine/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/arena/StructureArena.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/StackingForceManager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

class TurnHandOverTest : public matchtest::StructureFixture {
protected:
    // What the turn's owner holds when it hands the turn over.
    struct AtHandOver {
        bool handedOver = false;
        bool recording = false;
        int32_t shots = 0;
        int32_t deaths = 0;
        int32_t dying = 0;
    };

    void StartOnline() {
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        StartArena(PLAYER_ID::PLAYER_1);
        onHandOver_ = core::Callback<>([this] {
            seen_.handedOver = true;
            seen_.recording = sync().isSamplerActive;
            const std::vector<Record> sent = SentCollisions();
            seen_.shots = CountKind(sent, CollisionType::TOWERSHOOT_HERO);
            seen_.deaths = CountKind(sent, CollisionType::HERO_DEATH);
            for (int32_t id = 0; id < 8; ++id) {
                seen_.dying += hero(id).isDying ? 1 : 0;
            }
        });
        rounds().OnTurnHandedOver += onHandOver_;
    }

    void TearDown() override {
        if (Round_Manager* r = Round_Manager::instance.get()) {
            r->OnTurnHandedOver -= onHandOver_;
        }
        StructureFixture::TearDown();
    }

    // A knock-back of side 1's hero 1 on side 2's hero 6, stored for the end of the turn.
    void StoreKnockBack() {
        engine::ContactPoint2D contact;
        contact.normal = {0.0f, -1.0f};
        contact.normalImpulse = 900.0f;
        engine::Collision2D collision;
        collision.Set(hero(6).circleCollider(), hero(1).circleCollider(), hero(6).RigidbodyHero(),
                      hero(1).RigidbodyHero(), hero(6).gameObject(), {}, {contact});
        StackingForceManager::Instance()->OnHeroCollideOpponentHero(&hero(1), &hero(6), collision);
    }

    // Hero 0 strikes the opponent's tower with one life left: the return fire that lands a
    // second and a half later kills it. With `towerFalls` a second strike brings the tower down
    // while that shot is on its way, and the fallen tower's shot still lands.
    void StrikeWithALastLife(bool towerFalls = false) {
        hero(0).set_HP(1);
        StrikeTower(0, tower("Tower_P2_Bottom"));
        if (towerFalls) {
            tower("Tower_P2_Bottom").SetHP(1);
            StrikeTower(0, tower("Tower_P2_Bottom"));
        }
    }

    void RunUntilHandedOver() {
        for (int i = 0; i < 1200 && !seen_.handedOver; ++i) {
            Frames(1);
        }
    }

    AtHandOver seen_;
    core::Callback<> onHandOver_;
};

TEST_F(TurnHandOverTest, TheTurnPassesOnlyOnceTheReturnFireOfItsLastMoveIsRecorded) {
    struct Case {
        const char* name;
        bool knockBack;
        // The strike comes once the release is over (the pushed hero struck the tower) rather
        // than before the end of the turn.
        bool strikeAfterRelease;
        bool towerFalls = false;
        int32_t shots = 1;  // one return fire a strike
    };
    const std::vector<Case> cases = {
        {"the turn ends with the return fire under way", false, false},
        {"the return fire is under way when the stored knock-back is released", true, false},
        {"the knock-back release ends on a strike that draws return fire", true, true},
        // Its second ball lands on the hero the first brought down: nothing to record.
        {"a second strike brings the tower down with its return fire on its way", false, false,
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        seen_ = {};
        StartOnline();
        const PLAYER_ID before = rounds().player_turn;
        if (c.knockBack) {
            StoreKnockBack();
        }
        if (c.strikeAfterRelease) {
            rounds().Btn_EndTurn();
            StackingForceManager& forces = *StackingForceManager::Instance();
            int i = 0;
            for (; i < 600 && !forces.IsProcessingStackedForces; ++i) {
                Frames(1);
            }
            for (; i < 1200 && forces.IsProcessingStackedForces; ++i) {
                Frames(1);
            }
            ASSERT_FALSE(forces.IsProcessingStackedForces);
            ASSERT_EQ(rounds().player_turn, before);
            StrikeWithALastLife();
        } else {
            StrikeWithALastLife(c.towerFalls);
            // The timer's end: the end-turn button is refused while a move runs.
            rounds().Forced_EndTurn();
        }
        RunUntilHandedOver();
        ASSERT_TRUE(seen_.handedOver);
        EXPECT_FALSE(seen_.recording);
        // The shot and the death it caused were decided within a record, and sent, before the
        // turn passed (a death outside one is never decided: the hero stays at no life).
        EXPECT_EQ(seen_.shots, c.shots);
        EXPECT_EQ(seen_.deaths, 1);
        EXPECT_NE(rounds().player_turn, before);
    }
}

TEST_F(TurnHandOverTest, AMoveThatNeverClosesStillLetsTheTurnPass) {
    StartOnline();
    const PLAYER_ID before = rounds().player_turn;
    // A recording nothing stops but the watchdog, with the end-of-motion check kept from
    // closing it by a hero that never comes to rest.
    sync().Start_Sampler("test");
    rounds().Forced_EndTurn();
    for (int i = 0; i < 900 && !seen_.handedOver; ++i) {
        hero(2).isMoving = true;
        Frames(1);
    }
    EXPECT_TRUE(seen_.handedOver);
    EXPECT_NE(rounds().player_turn, before);
}

// A move still under way well after the turn's end (its motion arming the watchdog again), in
// which a hero dies late: the turn passes once the move has closed by itself, the dead hero
// back, and not at a fixed time after the turn's end, which cut the move with the hero still
// shrinking (the other client, playing the move out, had it back at the switch).
TEST_F(TurnHandOverTest, ALateDeathInAMoveThatOutlastsTheTurnsEndIsOverBeforeTheTurnPasses) {
    StartOnline();
    const PLAYER_ID before = rounds().player_turn;
    rounds().Forced_EndTurn();
    // Hero 2's area attack keeps the move from resting until the hero dies.
    sync().Start_Sampler("test");
    hero(2).bIsDoingAOEAttack = true;
    const float start = engine::Time::time();
    for (float armed = start; engine::Time::time() - start < 4.6f && !seen_.handedOver;) {
        if (engine::Time::time() - armed >= 1.0f) {
            sync().Start_Sampler("fresh motion");
            armed = engine::Time::time();
        }
        Frames(1);
    }
    ASSERT_FALSE(seen_.handedOver);
    hero(2).bIsDoingAOEAttack = false;
    hero(5).LoseHP(100000, &hero(1), nullptr, 1);
    ASSERT_TRUE(hero(5).isDying);
    RunUntilHandedOver();
    ASSERT_TRUE(seen_.handedOver);
    EXPECT_FALSE(seen_.recording);
    EXPECT_EQ(seen_.deaths, 1);
    EXPECT_EQ(seen_.dying, 0);
    EXPECT_NE(rounds().player_turn, before);
}

// A kill ends the move once the dead hero is back, on the device that records the move: in the
// local player's turn, and in a game against the computer in the computer's turn too (its moves
// are recorded here as well). Nothing else asks for the end here, so only the death can close it.
TEST_F(TurnHandOverTest, ADeathEndingAfterTheLastRollClosesTheMoveInEitherRecordedTurn) {
    const struct {
        GameConstants::GAME_MODE mode;
        PLAYER_ID turn;
        int32_t victim;
        int32_t killer;
    } cases[] = {{GameConstants::GAME_MODE::PVP, PLAYER_ID::PLAYER_1, 5, 1},
                 {GameConstants::GAME_MODE::AI, PLAYER_ID::PLAYER_2, 1, 5}};
    for (const auto& k : cases) {
        TearDown();
        SetUp();
        StartArena(PLAYER_ID::PLAYER_1);
        GameConstants::GAME_MODE_CURRENT = k.mode;
        rounds().player_turn = k.turn;
        sync().Start_Sampler("test");
        hero(k.victim).LoseHP(100000, &hero(k.killer), nullptr, 1);
        ASSERT_TRUE(hero(k.victim).isDying) << static_cast<int>(k.mode);
        float seconds = 0.0f;
        while (sync().isSamplerActive && seconds < 6.0f) {
            Frames(1);
            seconds += 1.0f / 60.0f;
        }
        EXPECT_FALSE(hero(k.victim).isDying) << static_cast<int>(k.mode);
        // Closed by the death's end, well before the synchroniser's limit would force it.
        EXPECT_LT(seconds, 3.0f) << static_cast<int>(k.mode);
        EXPECT_EQ(CountKind(SentCollisions(), CollisionType::HERO_DEATH), 1)
            << static_cast<int>(k.mode);
    }
}

}  // namespace
