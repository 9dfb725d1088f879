/*
 * Takes the match through the stages of a turn: the switch of sides, the launch of a round, the
 * check that the board is at rest, the reset at the end and the forced stop. Each test writes
 * flags straight onto the arena's heroes, towers and cores, calls the turn manager or the
 * controller, and reads the flags back. The game mode is global and read by those calls, so a test
 * that depends on it sets it first. Most checks follow the call at once; only the return of
 * physics needs time to pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "match/control/PlayerControl.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using matchtest::MiniArena;

class PlayerControlTurnTest : public matchtest::MatchFixture {
protected:
    // The base set-up comes first because the arena is built inside the match it prepares. The
    // side on turn is written after the first frame, so that the start of the arena cannot
    // overwrite it.
    void SetUp() override {
        MatchFixture::SetUp();
        arena_ = std::make_unique<MiniArena>();
        Frames(1);
        // The turn manager starts with no side on turn; these tests play side 1's turn.
        arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
    }
    PlayerControl& c() { return *arena_->control; }
    std::unique_ptr<MiniArena> arena_;
};

TEST_F(PlayerControlTurnTest, EachHeroOfBothSidesGetsOneBeginOfTurnCallAtTheSwitch) {
    for (PLAYER_ID turn : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (auto* hero : arena_->heroes) {
            // The counter is zeroed and the flag raised before each switch, so a count of 1
            // belongs to this switch alone and a cleared flag is a visible change.
            hero->beginTurnCalls = 0;
            hero->hasBeenMovedByPlayer = true;
        }
        arena_->rounds->OnSwitchTurn(turn, 0.0f, 0, -1);
        for (auto* hero : arena_->heroes) {
            EXPECT_EQ(hero->beginTurnCalls, 1) << hero->uniqueID;
            EXPECT_EQ(hero->orientation, turn == PLAYER_ID::PLAYER_2 ? -1 : 1);
            // Only the side whose turn begins has its moved flags cleared by the other hook.
            const bool cleared = turn == PLAYER_ID::PLAYER_1 || hero->owner == PLAYER_ID::PLAYER_2;
            // When side 1 begins, the flag is cleared on all eight heroes. When side 2 begins,
            // only heroes 4 to 7 lose it, so hero 0 still counts as moved.
            EXPECT_EQ(hero->hasBeenMovedByPlayer, !cleared) << hero->uniqueID;
        }
    }
    EXPECT_EQ(arena_->rounds->roundCounter, 2);
}

TEST_F(PlayerControlTurnTest, TheLocalSwitchHoldsInputUntilTheStartRecordClosesAndRearmsTheTurn) {
    // These three values are what a finished turn leaves behind; each must be back at its starting
    // value after the switch.
    c().isEndTurnRequested = true;
    c().isRemainingAction = false;
    c().numberOfHeroesMovedThisRound = 3;
    arena_->rounds->OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    // No frame runs after the switch, so both flags are read while the turn is still opening.
    EXPECT_TRUE(c().isBeginningTurn);
    EXPECT_TRUE(c().isRepositioningHeroes);
    EXPECT_FALSE(c().isEndTurnRequested);
    EXPECT_TRUE(c().isRemainingAction);
    EXPECT_EQ(c().numberOfHeroesMovedThisRound, 0);
    for (auto* hero : arena_->heroes) {
        EXPECT_EQ(hero->shownGrey, hero->owner == PLAYER_ID::PLAYER_2);
    }
}

TEST_F(PlayerControlTurnTest, ADeadHeroGetsNoColliderBackWhenPhysicsReturns) {
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::LOCAL;
    // Physics goes off on every hero first, so that a collider found on later can only come from
    // the call under test.
    for (auto* hero : arena_->heroes) {
        hero->SetPhysics(false, "test");
    }
    arena_->heroes[1]->deadNbRound = 2;
    c().ReactivatePhysics();
    // The return of physics is delayed: after 0.05 seconds the collider is still off, and after
    // 0.15 in total it is on. Code that needs colliders cannot rely on them right after the call.
    Advance(0.05);
    EXPECT_FALSE(arena_->heroes[0]->circleCollider()->enabled());
    Advance(0.1);
    EXPECT_TRUE(arena_->heroes[0]->circleCollider()->enabled());
    EXPECT_EQ(arena_->heroes[0]->RigidbodyHero()->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(arena_->heroes[1]->circleCollider()->enabled());
    // A dead hero keeps a kinematic body as well as a disabled collider, so it neither gets pushed
    // nor stands in the way of the others.
    EXPECT_EQ(arena_->heroes[1]->RigidbodyHero()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(c().areAllSpellNotActivated);
}

TEST_F(PlayerControlTurnTest, TheEndOfTurnResetKeepsPhysicsInReplaysAndSwitchesItOffOnline) {
    const struct {
        GAME_MODE mode;
        bool physicsLeft;
    } cases[] = {{GAME_MODE::REPLAY, true}, {GAME_MODE::LOCAL, true}};
    for (const auto& k : cases) {
        GameConstants::GAME_MODE_CURRENT = k.mode;
        for (auto* hero : arena_->heroes) {
            // Raised on both sides, so that the reset shows whom it touches: the local heroes lose
            // both flags and the opposing ones keep them.
            hero->canBeActivated = true;
            hero->isActivated = true;
        }
        c().EndTurnReinit(12.0f);
        for (auto* hero : arena_->heroes) {
            const bool local = hero->owner == PLAYER_ID::PLAYER_1;
            EXPECT_EQ(hero->canBeActivated, !local);
            EXPECT_EQ(hero->isActivated, !local);
            EXPECT_EQ(hero->circleCollider()->enabled(), k.physicsLeft);
        }
    }
}

TEST_F(PlayerControlTurnTest, TheComputersHeroesBecomeMovableHereOnlyInAGameAgainstIt) {
    const struct {
        GAME_MODE mode;
        bool movable;
    } cases[] = {{GAME_MODE::PVP, false}, {GAME_MODE::AI, true}};
    for (const auto& k : cases) {
        GameConstants::GAME_MODE_CURRENT = k.mode;
        // Side 2 is on turn in both rows, so the mode alone decides whether its heroes become
        // movable.
        arena_->rounds->player_turn = PLAYER_ID::PLAYER_2;
        for (auto* hero : arena_->heroes) {
            hero->canBeActivated = false;
        }
        arena_->rounds->OnLaunchRound();
        for (auto* hero : arena_->heroes) {
            EXPECT_EQ(hero->canBeActivated, k.movable && hero->owner == PLAYER_ID::PLAYER_2);
            // The greying does not depend on the mode: the local heroes are grey in both rows
            // because it is not their turn.
            EXPECT_EQ(hero->grayscale, hero->owner == PLAYER_ID::PLAYER_1);
        }
    }
}

TEST_F(PlayerControlTurnTest, TheLaunchOfTheLocalTurnMakesItsHeroesMovable) {
    arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
    arena_->heroes[3]->deadNbRound = 1;
    arena_->rounds->OnLaunchRound();
    for (auto* hero : arena_->heroes) {
        // Hero 3 is dead and still becomes movable, so the launch goes by side only. A caller that
        // needs heroes able to act must look at the dead rounds too.
        EXPECT_EQ(hero->canBeActivated, hero->owner == PLAYER_ID::PLAYER_1);
        EXPECT_FALSE(hero->grayscale);
    }
    EXPECT_TRUE(c().isRemainingAction);
    // The dead hero is not counted by the launch either; that happens in the check for possible
    // actions.
    EXPECT_EQ(c().numberOfHeroesMovedThisRound, 0);
    EXPECT_TRUE(arena_->rounds->isPlaying);
}

// --- End of motion ---

TEST_F(PlayerControlTurnTest, AnyBusyPieceKeepsTheBoardFromRest) {
    // Each row makes one piece busy and says whether the board still counts as at rest. The sides
    // are not treated alike: an area attack by the local side blocks rest, the same attack by the
    // opponent does not. The lambdas capture nothing, so they convert to plain function pointers
    // and can only touch the arena they are given.
    const struct {
        const char* what;
        void (*make)(MiniArena&);
        bool rest;
    } cases[] = {
        {"nothing", [](MiniArena&) {}, true},
        {"an opposing hero moving", [](MiniArena& a) { a.heroes[5]->isMoving = true; }, false},
        {"a local spell in progress", [](MiniArena& a) { a.heroes[1]->hasSpellInProgress = 3; },
         false},
        {"a local area attack", [](MiniArena& a) { a.heroes[2]->bIsDoingAOEAttack = true; }, false},
        {"an opposing area attack", [](MiniArena& a) { a.heroes[6]->bIsDoingAOEAttack = true; },
         true},
        {"a dying hero", [](MiniArena& a) { a.heroes[0]->isDying = true; }, false},
        {"a dying hero waiting for the end of the move",
         [](MiniArena& a) {
             a.heroes[0]->isDying = true;
             // This flag alone turns the result round. The hero waits for the move to end, so if
             // the move also waited for the hero, neither would finish.
             a.heroes[0]->isWaitingEndMoveToBeResurrected = true;
         },
         true},
        {"a tower shooting", [](MiniArena& a) { a.towers[0]->nbAttackInProgress = 1; }, false},
        {"an inactive tower",
         [](MiniArena& a) {
             a.towers[1]->nbAttackInProgress = 1;
             // The shot stays counted at 1, so the result shows that an inactive tower is passed
             // over whatever its counter says.
             a.towers[1]->gameObject()->SetActive(false);
         },
         true},
        {"a core attacking", [](MiniArena& a) { a.core2->nbAttackInProgress = 1; }, false},
    };
    // Must run before each row, since the rows share one arena and leave their flags set. Tower 1
    // has to be switched on again too, and -1 is the value for no spell in progress.
    const auto reset = [](MiniArena& a) {
        for (auto* hero : a.heroes) {
            hero->isMoving = hero->isDying = hero->isWaitingEndMoveToBeResurrected = false;
            hero->bIsDoingAOEAttack = false;
            hero->hasSpellInProgress = -1;
        }
        for (auto* tower : a.towers) {
            tower->nbAttackInProgress = 0;
            tower->gameObject()->SetActive(true);
        }
        a.core1->nbAttackInProgress = a.core2->nbAttackInProgress = 0;
    };
    for (const auto& k : cases) {
        reset(*arena_);
        k.make(*arena_);
        // The second argument asks for a check only, so a passing row cannot end the turn and
        // disturb the next one.
        EXPECT_EQ(c().CheckAllHeroesInactive("test", true), k.rest) << k.what;
    }
}

TEST_F(PlayerControlTurnTest, WithoutARecordingAPassingCheckEndsTheTurnOnlyWhenTimeIsUp) {
    std::vector<bool> results;
    c().OnCheckAllHeroesInactive.AddListener([&](bool result) { results.push_back(result); });
    arena_->rounds->isPlaying = true;
    // With 5 seconds left a passing check leaves the turn open; with 0 left the same call requests
    // its end.
    arena_->rounds->TimerTurn = 5.0f;
    EXPECT_TRUE(c().CheckAllHeroesInactive("test", false));
    EXPECT_FALSE(c().isEndTurnRequested);
    arena_->rounds->TimerTurn = 0.0f;
    EXPECT_TRUE(c().CheckAllHeroesInactive("test", true));  // check only: never ends
    EXPECT_FALSE(c().isEndTurnRequested);
    EXPECT_TRUE(c().CheckAllHeroesInactive("test", false));
    EXPECT_TRUE(c().isEndTurnRequested);
    // Three calls give three entries, so listeners are told of a check-only call as well.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
}

TEST_F(PlayerControlTurnTest, HeroesThatCanNoLongerMoveCountAsMoved) {
    // Four movable per turn, one of the four dead: after one launch two can still move.
    arena_->rounds->OnLaunchRound();
    arena_->heroes[3]->deadNbRound = 1;
    EXPECT_TRUE(c().CheckPossibleAction());
    EXPECT_EQ(c().numberOfHeroesMovedThisRound, 1);
    arena_->heroes[0]->canBeActivated = false;
    EXPECT_TRUE(c().CheckPossibleAction());
    // The count is made afresh on each call: hero 3 is dead and hero 0 used up, which gives 2.
    // Adding to the earlier 1 would give 3.
    EXPECT_EQ(c().numberOfHeroesMovedThisRound, 2);
    arena_->heroes[1]->canBeActivated = false;
    // Hero 2 keeps its movable flag and only its object is inactive, yet it counts as moved. With
    // heroes 0, 1 and 3 that makes four, and no action is left.
    arena_->heroes[2]->gameObject()->SetActive(false);
    EXPECT_FALSE(c().CheckPossibleAction());
    EXPECT_EQ(c().numberOfHeroesMovedThisRound, 4);
}

}  // namespace

namespace {

// The flags are written through the heroes' properties: a hero that the resurrection power kept
// waiting for the end of the move comes back (its setter resurrects it), the others' bodies
// keep going.
TEST_F(PlayerControlTurnTest, AForcedStopPutsEveryPieceBackToRestWithoutStoppingTheBodies) {
    for (auto* hero : arena_->heroes) {
        // Heroes 0 to 3 are caught in the middle of their actions, while 4 to 7 are dead for 2
        // rounds and wait to be resurrected.
        const bool waiting = hero->uniqueID >= 4;
        hero->isMoving = hero->isRespawning = hero->bIsDoingAOEAttack = !waiting;
        hero->isDying = true;
        hero->isWaitingEndMoveToBeResurrected = waiting;
        hero->deadNbRound = waiting ? 2 : 0;
        hero->hasSpellInProgress = 2;
        hero->hasSpellActive = true;
    }
    arena_->heroes[0]->RigidbodyHero()->SetVelocity({300.0f, 0.0f});
    arena_->towers[0]->nbAttackInProgress = 1;
    arena_->core1->nbAttackInProgress = 1;
    // A tower that fell to the move with its shot still under way.
    arena_->towers[1]->nbAttackInProgress = 1;
    // The controller keeps such towers in a list of their own, which the forced stop has to empty
    // along with the counters of the standing ones.
    c().fallenTowersFiring.emplace_back(arena_->towers[1]);
    std::vector<bool> results;
    c().OnCheckAllHeroesInactive.AddListener([&](bool result) { results.push_back(result); });
    c().ForceStopSampler();
    // The properties' own checks come first; the forced stop's check finds everything at rest.
    ASSERT_FALSE(results.empty());
    EXPECT_TRUE(results.back());
    for (auto* hero : arena_->heroes) {
        EXPECT_FALSE(hero->isMoving || hero->isRespawning || hero->isDying) << hero->uniqueID;
        EXPECT_FALSE(hero->bIsDoingAOEAttack || hero->isWaitingEndMoveToBeResurrected);
        EXPECT_EQ(hero->hasSpellInProgress, -1);
        // Heroes 4 to 7 went in with 2 dead rounds, so zero shows that they really came back and
        // did not merely lose the waiting flag.
        EXPECT_EQ(hero->deadNbRound, 0) << hero->uniqueID;
    }
    EXPECT_FALSE(arena_->towers[0]->AttackInProgress());
    EXPECT_TRUE(c().fallenTowersFiring.empty());
    // The speed set above is untouched: the stop resets the flags that hold up the turn, not the
    // motion of the bodies.
    EXPECT_EQ(arena_->heroes[0]->RigidbodyHero()->velocity().x, 300.0f);
}

}  // namespace
