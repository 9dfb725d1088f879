// The fifth beginner match: the play button of the lobby sets the computer match up and
// launches it, the arena has its camps, the narrator talks of the jungle, the first camp the
// player takes in his own turn is logged, and the match server's "win" ends the match won and
// reports the step. A lost match is played again from the lobby with the rosters held.
#include "match/tutorial/TutorialGameStep5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/ui/Button.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class TutorialGameStep5Test : public tutomatchtest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        step = MakeStep<TutorialGameStep5>("GameStep5");
        BuildManager(step);
    }
    // The client's start: the step runs with the lobby there, the lobby's load and the show
    // of the start scene reach it too.
    void StartInTheLobby() {
        EnterLobby(false);
        manager->ExecuteTutorial();
        manager->OnLevelLoaded(1, "MainMenu");
        manager->OnShowStartScene();
    }
    TutorialGameStep5* step = nullptr;
};

TEST_F(TutorialGameStep5Test, TheMatchIsLaunchedFromThePlayButtonPlayedThroughItsLinesAndWon) {
    TextManager::dictionaryUI["_TUTORIAL_STEP_5_TXT_1"] = "_TUTORIAL_STEP_5_TXT_1";
    TextManager::dictionaryUI["_TUTORIAL_STEP_5_TXT_3"] = "_TUTORIAL_STEP_5_TXT_3";
    StartInTheLobby();
    // Run, the start scene and the lobby's load each asked for the start action: the button
    // holds it once, and the fresh set-up wins over the launch with the rosters held.
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_EQ(step->AttachedAction(), 1);
    EXPECT_TRUE(step->started);
    EXPECT_TRUE(lobby.lockTop->activeSelf());

    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    EXPECT_TRUE(GameConstants::isTutorial);
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);
    const int32_t opponents[4] = {117, 112, 113, 114};
    const int32_t deck[4] = {111, 115, 116, 118};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << i;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << i;
        EXPECT_EQ(GameLocal::player2HeroesSelections[i].entityId, deck[i]) << i;
    }
    ASSERT_EQ(CallsOf("GameGateway_play").size(), 1u);
    EXPECT_EQ(Arg(CallsOf("GameGateway_play")[0], "type"), "tutorial");
    EXPECT_EQ(manager->GetGameID(), 77);

    // The arena of the lesson: camps, bushes and boosters on, the shop and resources off.
    TutorialGame& hub = *TutorialGame::Hub();
    const GameFunctionsController& switches = *GameFunctionsController::instance;
    EXPECT_FALSE(hub.btnShop->activeSelf());
    EXPECT_TRUE(switches.showHeroTooltips && switches.showTowerTooltips &&
                switches.showTowerStats && switches.showCoreTooltips);
    EXPECT_FALSE(switches.showCoreSurrenderPopup);
    EXPECT_FALSE(switches.octopusEnabled);
    EXPECT_TRUE(switches.timerActive);
    EXPECT_FALSE(switches.resourceActives);
    EXPECT_FALSE(switches.portalBuffsActivated);
    for (bool camp :
         {switches.jungleBAEnabled, switches.jungleBBEnabled, switches.jungleBCEnabled,
          switches.jungleRAEnabled, switches.jungleRBEnabled, switches.jungleRCEnabled}) {
        EXPECT_TRUE(camp);
    }
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 600);
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_FALSE(hub.IsDisabled(control().hero(id))) << id;
    }
    // The turn manager started the first round itself, the player's.
    EXPECT_TRUE(rounds().isStarted);
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);

    ReadLines(3);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> expected = {"_TUTORIAL_STEP_5_TXT_1",
                                               " where mystical, powerful creatures lived",
                                               "_TUTORIAL_STEP_5_TXT_3"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(popup->GetSize(), popup->GetDefaultSize());

    // A "14" without "win" changes nothing; with it the match is won and the step reported.
    SendTutorialConfig(R"({"round":3})");
    Frames(2);
    EXPECT_FALSE(Base_Manager::instance->gameIsEnd);
    SendTutorialConfig(R"({"win":true})");
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
    EXPECT_FALSE(step->IsRunning());
    EXPECT_FALSE(step->started);
}

TEST_F(TutorialGameStep5Test, OnlyTheFirstCampThePlayerTakesInHisOwnTurnIsLogged) {
    StartInTheLobby();
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    struct Take {
        int32_t hero;
        PLAYER_ID turn;
        int expectedCount;
    };
    // The computer's hero, then the player's hero pushed in the computer's turn: nothing; the
    // player's own take is logged once, and never again.
    const Take takes[] = {{0, PLAYER_ID::PLAYER_2, 0},
                          {5, PLAYER_ID::PLAYER_1, 0},
                          {5, PLAYER_ID::PLAYER_2, 1},
                          {6, PLAYER_ID::PLAYER_2, 1}};
    for (const Take& take : takes) {
        rounds().player_turn = take.turn;
        TutorialGame::Hub()->OnHeroTakeJungle(&hero(take.hero), nullptr);
        EXPECT_EQ(EventCount("FIRST_JUNGLE_TAKEN"), take.expectedCount) << "hero " << take.hero;
    }
    EXPECT_TRUE(step->firstJungleTaken);
}

TEST_F(TutorialGameStep5Test, ALostMatchIsPlayedAgainFromTheLobbyWithTheRostersHeld) {
    StartInTheLobby();
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    TutorialGame::Hub()->OnHeroTakeJungle(&hero(4), nullptr);

    // The player's own core falls: the end screen's button, the step stays current.
    Base_Manager::instance->EndGame(PLAYER_ID::PLAYER_1, false, false, false, false);
    Frames(3);
    ASSERT_TRUE(Base_Manager::instance->endGame);
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    EXPECT_EQ(EventCount("CORE_DESTROYED_PLAYER"), 1);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());
    EXPECT_TRUE(step->IsRunning());

    // The deck changes meanwhile; back in the lobby the button launches with the rosters held.
    PlayerEntityDeck::instance().LoadExternal(core::Value::Table(
        {{"hero_deck", core::Value::List({core::Value::Table({{"slot", 1}, {"id_hero", 120}}),
                                          core::Value::Table({{"slot", 2}, {"id_hero", 121}}),
                                          core::Value::Table({{"slot", 3}, {"id_hero", 122}}),
                                          core::Value::Table({{"slot", 4}, {"id_hero", 123}})})},
         {"item_deck", core::Value::List()}}));
    EnterLobby();
    EXPECT_TRUE(lobby.lockTop->activeSelf());
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_EQ(step->AttachedAction(), 2);
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 111);
    EXPECT_EQ(GameLocal::player1HeroesSelections[0].entityId, 117);
    // The second match is set up again; the camp was logged once for the step object.
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 600);
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    TutorialGame::Hub()->OnHeroTakeJungle(&hero(4), nullptr);
    EXPECT_EQ(EventCount("FIRST_JUNGLE_TAKEN"), 1);
}

TEST_F(TutorialGameStep5Test, StoppingTheStepTakesItsActionOffThePlayButtonAndOpensTheLobby) {
    StartInTheLobby();
    step->OnNavBarToggleChanged(lobby.shop, true);
    EXPECT_TRUE(lobby.lock->activeSelf());
    step->Stop();
    EXPECT_FALSE(step->IsRunning());
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 0u);
    EXPECT_EQ(step->AttachedAction(), 0);
    EXPECT_FALSE(lobby.lockTop->activeSelf());
    EXPECT_FALSE(lobby.lock->activeSelf());
    // A press now starts nothing; the step runs again and the button starts the match.
    lobby.play->Press();
    Frames(2);
    EXPECT_EQ(TutorialGame::Hub(), nullptr);
    step->Run();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
}

}  // namespace
