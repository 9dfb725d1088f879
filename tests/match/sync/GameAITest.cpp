// The session of the game against the computer: its mode, its local answers to the match's
// requests, the computer player it creates at the launch and the start of the computer's turn.
#include "match/sync/GameAI.h"

#include <gtest/gtest.h>

#include <memory>

#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"
#include "match/sync/PlayerAI.h"
#include "platform/socket/wire/SocketObject.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class GameAITest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        arena_ = std::make_unique<matchtest::MiniArena>();
        Frames(1);
        game_.reset();
        session_ = std::make_unique<GameAI>(true);
        Game::instance = session_.get();
    }
    void TearDown() override {
        Game::instance = nullptr;
        session_.reset();
        MatchFixture::TearDown();
    }
    std::unique_ptr<matchtest::MiniArena> arena_;
    std::unique_ptr<GameAI> session_;
};

TEST_F(GameAITest, TheSessionPlaysInTheComputerModeAndIsTheFactorysSession) {
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);
    EXPECT_TRUE(GameConstants::isTutorial);
    EXPECT_EQ(GameAI::Instance(), session_.get());
    EXPECT_EQ(session_->gameID, -1);
    ASSERT_TRUE(GameBehaviour::aiSessionFactory);
    const std::unique_ptr<Game> made = GameBehaviour::aiSessionFactory(false);
    EXPECT_NE(dynamic_cast<GameAI*>(made.get()), nullptr);
    EXPECT_FALSE(GameConstants::isTutorial);
}

TEST_F(GameAITest, TheMoveStreamAndTheEndOfTurnHaveNoReceiver) {
    platform::SocketObject args;
    args.PutUtfString("turn_param", GameConstants::RQ_END_TURN);
    args.PutInt("player_turn", 1);
    const PLAYER_ID owner = arena_->control->player_owner;
    const PLAYER_ID turn = arena_->rounds->player_turn;
    session_->SendRequestToServer(GameConstants::RQ_MOVE_HERO, args);
    session_->SendRequestToServer(GameConstants::RQ_END_TURN, args);
    Frames(5);
    EXPECT_EQ(arena_->control->player_owner, owner);
    EXPECT_EQ(arena_->rounds->player_turn, turn);
    EXPECT_EQ(session_->GetAI(), nullptr);
}

TEST_F(GameAITest, StartingTheGameCreatesTheComputerPlayerOfSideOneAfterASecond) {
    session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    Frames(50);
    EXPECT_EQ(session_->GetAI(), nullptr);
    Frames(20);
    ASSERT_NE(session_->GetAI(), nullptr);
    EXPECT_EQ(session_->GetAI()->GetPlayerID(), PLAYER_ID::PLAYER_1);
    EXPECT_EQ(PlayerAI::instance.get(), session_->GetAI());
    EXPECT_EQ(session_->GetAI()->gameObject()->name(), "Player AI");
}

TEST_F(GameAITest, TheEndOfTheSwitchFreesTheComputersHeroesAndStartsItsTurn) {
    session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    Frames(70);
    ASSERT_NE(session_->GetAI(), nullptr);
    arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
    for (int id = 0; id < 4; ++id) {
        arena_->heroes[static_cast<size_t>(id)]->canBeActivated = false;
    }
    session_->OnEndSwitchTurn();
    for (int id = 0; id < 4; ++id) {
        EXPECT_TRUE(arena_->heroes[static_cast<size_t>(id)]->canBeActivated) << id;
    }
    EXPECT_TRUE(session_->GetAI()->currentTask.isRunning());
    // The end of the match stops it.
    session_->OnEndGame(true, false);
    EXPECT_FALSE(session_->GetAI()->currentTask.isRunning());
}

}  // namespace
