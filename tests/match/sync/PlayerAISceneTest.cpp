// The computer player on the registry's arena built in code: it chooses, probes, launches
// through the person's launch and ends its turn with the end-turn button.
#include "match/computer/PlayerAI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using matchtest::MiniArena;

class PlayerAISceneTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        arena_ = std::make_unique<MiniArena>();
        Frames(1);
        arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
        for (auto* hero : arena_->heroes) {
            hero->canBeActivated = hero->owner == PLAYER_ID::PLAYER_1;
        }
        // The enemy core stands far above the heroes with life and no portal open.
        arena_->core2->transform()->SetPosition({0.0f, 900.0f, 0.0f});
        arena_->core2->SetLife(4);
        ai_ = engine::GameObject::Create("Player AI")->AddComponent<PlayerAI>();
        ai_->SetPlayerID(PLAYER_ID::PLAYER_1);
        PlayerAI::PlayerPowerTest = 300;
    }
    // Frames until a hero of side 1 moves; the frame count, or -1.
    int FramesUntilLaunch(int limit) {
        for (int f = 0; f < limit; ++f) {
            Frames(1);
            for (int id = 0; id < 4; ++id) {
                if (Velocity(id).magnitude() > 0.0f) {
                    launched_ = id;
                    return f + 1;
                }
            }
        }
        return -1;
    }
    core::Vector2 Velocity(int32_t id) {
        return arena_->heroes[static_cast<size_t>(id)]->RigidbodyHero()->velocity();
    }

    std::unique_ptr<MiniArena> arena_;
    PlayerAI* ai_ = nullptr;
    int launched_ = -1;
};

TEST_F(PlayerAISceneTest, ScansEveryHeroAndDirectionThenLaunchesTowardsTheLastBestDirection) {
    ai_->OnStartRound();
    ASSERT_TRUE(ai_->currentTask.isRunning());
    // 0.5 s, the hero choice (a frame, 4 heroes x 30 probes x 2 frames, a frame), the aim's
    // 30 probes of 2 frames and its 2 frames of final pose.
    const int frames = FramesUntilLaunch(2000);
    ASSERT_GE(frames, 30 + 1 + 240 + 1 + 60 + 2);
    ASSERT_GE(launched_, 0);
    EXPECT_EQ(ai_->nbHeroMoved, 1);
    // The arena's arrow has no length: every probe measures from (0, 0), so every direction
    // has the same value and the last one probed (348 degrees) wins.
    const core::Vector2 v = Velocity(launched_);
    const float angle = std::atan2(-v.x, v.y) * 57.29578f;
    EXPECT_NEAR(angle < 0 ? angle + 360.0f : angle, 348.0f, 0.01f);
    // The open core was the goal: the amplitude is the distance to it (clamped to the range).
    EXPECT_EQ(ai_->selectedTarget.get(), arena_->core2->gameObject());
    // The arrow is posed back to its plain length.
    EXPECT_FLOAT_EQ(arena_->arrow->EnemyArrowLengthMultiplier, 1.0f);
}

TEST_F(PlayerAISceneTest, LosingTheTurnStopsTheScanWithoutALaunch) {
    ai_->OnStartRound();
    Frames(60);
    arena_->rounds->player_turn = PLAYER_ID::PLAYER_2;
    EXPECT_EQ(FramesUntilLaunch(800), -1);
    EXPECT_FALSE(ai_->currentTask.isRunning());
}

TEST_F(PlayerAISceneTest, WithoutAPlayableHeroTheLocalTurnEndsAfterThreeSeconds) {
    for (int id = 0; id < 4; ++id) {
        arena_->heroes[static_cast<size_t>(id)]->canBeActivated = false;
    }
    EXPECT_EQ(ai_->GetNextHeroToPlay(), nullptr);
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    arena_->rounds->isPlaying = true;
    ai_->OnStartRound();
    // 0.5 s, two frames of the empty choice, then 3 s before the end-turn button is pressed.
    Frames(30 + 2 + 170);
    EXPECT_TRUE(ai_->currentTask.isRunning());
    EXPECT_FALSE(arena_->control->isEndTurnRequested);
    Frames(30);
    EXPECT_FALSE(ai_->currentTask.isRunning());
    // The end-turn button was pressed.
    EXPECT_TRUE(arena_->control->isEndTurnRequested);
    EXPECT_EQ(ai_->nbHeroMoved, 0);
    EXPECT_EQ(FramesUntilLaunch(10), -1);
}

TEST_F(PlayerAISceneTest, ARefusedEndTurnIsPressedAgainUntilItTakes) {
    for (int id = 0; id < 4; ++id) {
        arena_->heroes[static_cast<size_t>(id)]->canBeActivated = false;
    }
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    arena_->rounds->isPlaying = true;
    // A spell of the turn still open when the computer presses End turn: refused.
    arena_->control->areAllSpellFinished = false;
    ai_->OnStartRound();
    Frames(30 + 2 + 200);
    EXPECT_FALSE(arena_->control->isEndTurnRequested);
    EXPECT_TRUE(ai_->currentTask.isRunning());
    // Once it is over, the next press takes (a single press left the turn standing).
    arena_->control->areAllSpellFinished = true;
    Frames(40);
    EXPECT_TRUE(arena_->control->isEndTurnRequested);
    EXPECT_FALSE(ai_->currentTask.isRunning());
}

TEST_F(PlayerAISceneTest, HeroesWhoseLaunchIsRefusedSitOutTheTurnWhichThenEnds) {
    // Slowed so far that a full-power launch stays under the least launch speed: every launch
    // is refused. The choice took the same hero again and again, and the turn never ended.
    for (int id = 0; id < 4; ++id) {
        arena_->heroes[static_cast<size_t>(id)]->speed = 0.1f;
    }
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    arena_->rounds->isPlaying = true;
    core::LogCapture out;
    ai_->OnStartRound();
    for (int f = 0; f < 6000 && ai_->currentTask.isRunning(); ++f) {
        Frames(1);
    }
    EXPECT_FALSE(ai_->currentTask.isRunning());
    EXPECT_TRUE(arena_->control->isEndTurnRequested);
    // One try for each of the four heroes, each refusal named, none of them launched.
    EXPECT_EQ(ai_->nbHeroMoved, 4);
    EXPECT_EQ(out.Count(core::LogLevel::Warning), 4u);
    EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "sits out the rest of the turn"));
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(Velocity(id).magnitude(), 0.0f) << id;
    }
}

TEST_F(PlayerAISceneTest, AnEnemyCoreWithoutLifeMakesTheChoiceRandomAndTheAimGiveUp) {
    arena_->core2->SetLife(0);
    ai_->OnStartRound();
    // No scan: the choice takes two frames; the aim gives up at its first probe.
    EXPECT_EQ(FramesUntilLaunch(400), -1);
    ASSERT_NE(ai_->currentHeroPlaying.get(), nullptr);
    EXPECT_EQ(ai_->currentHeroPlaying->owner, PLAYER_ID::PLAYER_1);
}

TEST_F(PlayerAISceneTest, StructureLossesCountFallenTowersAndHits) {
    // One standing basic tower per side in this arena, no portal, no hits yet.
    EXPECT_EQ(ai_->GetPlayer_StructuresLifePointRemoved(PLAYER_ID::PLAYER_2), 3 * 1 + 2 * 2);
    arena_->towers[1]->NumberHit = 2;
    EXPECT_EQ(ai_->GetPlayer_StructuresLifePointRemoved(PLAYER_ID::PLAYER_2), 3 + 4 + 2);
    arena_->core2->NumberHit = 1;
    EXPECT_EQ(ai_->GetPlayer_CoreLifePointRemoved(PLAYER_ID::PLAYER_2), 1);
}

}  // namespace
