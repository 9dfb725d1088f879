// The unattended bot client: the tuning the server sends with the opponent, its watchdogs on
// unscaled time, and the computer player it hands the match to.
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/api/MatchEntry.h"
#include "match/computer/AI.h"
#include "match/computer/PlayerAI.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/support/MatchArena.h"

namespace {

using platform::SocketObject;

class BotClientTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        GDDefines::instance().AddValue(
            "TIMER_PER_TURN",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_FLOAT}, {"value", "20"}}));
        bot = engine::GameObject::Create("AI")->AddComponent<AI>();
    }
    // Unscaled seconds, a frame every 1/10 s (the watchdogs count real time).
    // Frames of real time: the wall clock goes on with them.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            wallClock().Advance(0.1);
            Step(0.1);
        }
    }
    AI* bot = nullptr;
};

TEST_F(BotClientTest, TheServersTuningSetsEachFieldAndTakesWholeNumbersForNumbers) {
    const auto extra = SocketObject::FromJson(
        R"({"MMR_AI_UPGRADE_START":70,"MAX_MMR_AI_IS_WEAK":150,"NB_HERO_TO_MOVE_WHEN_WEAK":3,)"
        R"("QTE_MIN_SUCCESS_PERCENTAGE":75,"MIN_TIME_TO_WAIT_BETWEEN_HEROES":0.25,)"
        R"("MIN_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL":0.05,"CARRY_FOCUS_HERO_WEIGHT":12.5,)"
        R"("MMR_USE_ITEMS":"many"})");
    PlayerAIRules::Tuning tuning;
    core::Log::ExpectMessage(core::LogLevel::Warning, "tuning key MMR_USE_ITEMS left as it was");
    AI::ReadTuning(extra, tuning);
    const PlayerAIRules::Tuning defaults;
    EXPECT_EQ(tuning.playerPower_AIUpgradeStart, 70);
    EXPECT_EQ(tuning.playerPower_AI_IsWeak, 150);
    EXPECT_EQ(tuning.playerPower_NbHeroToMove_Weak, 3);
    EXPECT_FLOAT_EQ(tuning.minQTESuccess, 75.0f);  // sent as a whole number
    EXPECT_FLOAT_EQ(tuning.minTimeToWaitBetweenHero, 0.25f);
    EXPECT_FLOAT_EQ(tuning.minTimeToWaitBetweenHeroTutorial, 0.05f);
    EXPECT_FLOAT_EQ(tuning.maxTimeToWaitBetweenHeroTutorial,
                    defaults.maxTimeToWaitBetweenHeroTutorial);
    EXPECT_FLOAT_EQ(tuning.maxTimeToWaitBetweenHero, defaults.maxTimeToWaitBetweenHero);
    EXPECT_FLOAT_EQ(tuning.carryFocusHeroWeight, 12.5f);
    EXPECT_EQ(tuning.playerPower_UseItems, defaults.playerPower_UseItems);      // a text: kept
    EXPECT_FLOAT_EQ(tuning.tankFocusHeroWeight, defaults.tankFocusHeroWeight);  // no key
}

TEST_F(BotClientTest, AnOpponentFoundMakesTheComputerPlayerAndStartsTheOneMinuteWatchdog) {
    bot->OnOpponentFound(321, SocketObject::FromJson(R"({"MAX_MMR_AI_IS_VERY_WEAK":40})"));
    EXPECT_EQ(PlayerAI::PlayerPowerTest, 321);
    EXPECT_EQ(bot->tuning.playerPower_AI_IsVeryWeak, 40);
    ASSERT_TRUE(bot->player);
    EXPECT_NE(bot->player->GetComponent<PlayerAI>(), nullptr);
    const engine::GameObject* made = bot->player.get();
    bot->OnOpponentFound(5, SocketObject());
    EXPECT_EQ(bot->player.get(), made);  // made once
    Wait(59.0);
    EXPECT_EQ(bot->resets, 0);
    core::Log::ExpectMessage(core::LogLevel::Warning, "nothing happened for");
    Wait(2.0);
    EXPECT_EQ(bot->resets, 1);  // no match scene within a minute
}

TEST_F(BotClientTest, TheMatchWatchdogFiresOnlyAfterTwoTurnsWithoutTrafficWhilePlaying) {
    game_->currentState = GameState::GamePlaying;
    bot->OnLevelLoaded(2, "Game");
    ASSERT_NE(PlayerAI::instance.get(), nullptr);  // a fresh computer player for the match
    // Traffic every 30 s keeps it quiet past the 40 s limit.
    for (int i = 0; i < 3; ++i) {
        Wait(30.0);
        game_->lastServerResponseTimeExceptPingPong = engine::Time::realtimeSinceStartup();
    }
    EXPECT_EQ(bot->resets, 0);
    // Outside a match under way nothing counts.
    game_->currentState = GameState::GameStarting;
    Wait(60.0);
    EXPECT_EQ(bot->resets, 0);
    game_->currentState = GameState::GamePlaying;
    game_->lastClientRequestTimeExceptPingPong = engine::Time::realtimeSinceStartup();
    Wait(30.0);
    EXPECT_EQ(bot->resets, 0);  // the client's own request 30 s ago
    core::Log::ExpectMessage(core::LogLevel::Error, "Loss of connection : no response/request");
    Wait(15.0);
    EXPECT_EQ(bot->resets, 1);
}

TEST_F(BotClientTest, TheServersEndWaitsForTheMatchSceneToReachTheEndBeforeTheLobby) {
    // The server's end can come while the winning move still plays back here: the lobby,
    // which would take the match scene away, waits for the scene's own end, within a bound.
    struct Case {
        const char* what;
        bool scene;
        double endsAfter;  // seconds until the scene shows its end; negative: never
        double lobbyBy;    // seconds by which the lobby is asked for
    };
    for (const Case& c :
         {Case{"no match scene", false, -1.0, 0.2}, Case{"the end shown after 3 s", true, 3.0, 3.3},
          Case{"an end that never comes", true, -1.0, 60.3}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* holder = nullptr;
        Base_Manager* base = nullptr;
        if (c.scene) {
            holder = engine::GameObject::Create("Base_Manager");
            base = holder->AddComponent<Base_Manager>();
            Step(0.1);
            ASSERT_EQ(Base_Manager::instance.get(), base);
        }
        const int32_t before = bot->lobbyReturns;
        bot->OnEndGame();
        double waited = 0.0;
        for (; bot->lobbyReturns == before && waited < 61.0; waited += 0.1) {
            if (base != nullptr && c.endsAfter >= 0.0 && waited >= c.endsAfter) {
                base->gameIsEnd = true;
                base->endScreenShown = true;
            }
            Step(0.1);
        }
        EXPECT_EQ(bot->lobbyReturns, before + 1);
        EXPECT_LE(waited, c.lobbyBy);
        EXPECT_GE(waited, c.lobbyBy - 0.6);
        if (holder != nullptr) {
            engine::Object::DestroyImmediate(holder);
        }
    }
}

}  // namespace
