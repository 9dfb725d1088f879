// The fourth advanced match: launched at once from the lobby (and again after a lost match),
// it plays a timed match against the computer with wounded opponents, recalls the lanes and the
// goal, leaves the player alone for 40 s, cheers bumper passes and reports the step when the
// computer's core falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/tutorial/ProComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialProGameStep4.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// The timed opening, line by line: key, default position, seconds it stays.
struct Step4TimedLine {
    const char* key;
    float x;
    float y;
};
const Step4TimedLine kStep4Opening[] = {{"_TUTORIAL_STEP_1_TXT_1", 0, 400},
                                        {"_TUTORIAL_STEP_1_TXT_1", 0, 0},
                                        {"_TUTORIAL_STEP_1_TXT_1", 0, -400},
                                        {"_TUTORIAL_STEP_1_TXT_2", -400, -400},
                                        {"_TUTORIAL_STEP_1_TXT_3", 800, 400}};
const std::vector<std::string> kProStep4Keys = {"_TUTORIAL_STEP_1_TXT_1",
                                                "_TUTORIAL_STEP_1_TXT_2",
                                                "_TUTORIAL_STEP_1_TXT_3",
                                                "_TUTORIAL_STEP_2_TXT_5",
                                                "_TUTORIAL_STEP_2_TXT_61",
                                                "_TUTORIAL_PRO_STEP_4_TXT_6",
                                                "_TUTORIAL_STEP_1_TXT_111",
                                                "_TUTORIAL_STEP_3_TXT_112",
                                                "_TUTORIAL_STEP_5_TXT_33",
                                                "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_1",
                                                "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_2",
                                                "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3"};

class TutorialProGameStep4Test : public protutotest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        ShowKeys(kProStep4Keys);
        step = MakeStep<TutorialProGameStep4>(4);
    }
    // Into the match, through its opening, with the turn kept the player's (no timer), so
    // that the computer moves nothing.
    void ToTheQuietPart() {
        EnterLobby();
        RunTutorial();
        ASSERT_TRUE(WaitForMatch());
        GameFunctionsController::instance->timerActive = false;
        ASSERT_TRUE(
            RunUntil([this] { return popup->GetText() == "_TUTORIAL_STEP_2_TXT_5"; }, 12.0));
        TapLine();
        ASSERT_TRUE(RunUntil(
            [this] {
                return popup->GetText() == "_TUTORIAL_PRO_STEP_4_TXT_6" && !popup->IsVisible();
            },
            8.0));
    }
    TutorialProGameStep4* step = nullptr;
};

TEST_F(TutorialProGameStep4Test, TheMatchStartsAtOnceAndIsPlayedThroughItsScript) {
    EnterLobby();
    RunTutorial();
    // No press: the match is on its way, once although the lobby is also shown.
    manager->OnShowStartScene();
    // (The lobby's scene, and its button with it, may already have gone for the match's.)
    EXPECT_EQ(play ? play->onClick.listenerCount() : 0u, 0u);
    ASSERT_TRUE(WaitForMatch());
    EXPECT_EQ(MatchLoads(), 1);
    EXPECT_EQ(GameLocal::player1HeroesSelections[3].entityId, 150);

    // The set-up: timed turns, no resources, 300 for the cores, 600 for every structure,
    // the computer's heroes wounded.
    EXPECT_TRUE(GameFunctionsController::instance->timerActive);
    EXPECT_FALSE(GameFunctionsController::instance->IsResourceActives());
    EXPECT_FALSE(TutorialGame::Hub()->btnShop->activeSelf());
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        EXPECT_EQ(control().PlayerCoreScript(side)->GetLife(), 300);
        for (TowerScript* tower : control().PlayerTowersList(side)) {
            EXPECT_EQ(tower->GetHp(), 600) << tower->gameObject()->name();
        }
    }
    const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(),
                  static_cast<int32_t>(static_cast<float>(hero(id).get_baseHP()) * shares[id]))
            << id;
    }

    // The timed opening: each line at its place, without waiting for a tap.
    for (const Step4TimedLine& line : kStep4Opening) {
        ASSERT_TRUE(RunUntil(
            [this, &line] {
                return popup->IsVisible() && popup->GetText() == line.key &&
                       popup->GetDefaultPosition() == core::Vector2(line.x, line.y);
            },
            4.0))
            << line.key << " at " << line.x << "," << line.y;
    }
    // The shield line waits for a tap.
    ASSERT_TRUE(RunUntil([this] { return popup->GetText() == "_TUTORIAL_STEP_2_TXT_5"; }, 3.0));
    RunFor(5.0);
    EXPECT_EQ(popup->GetText(), "_TUTORIAL_STEP_2_TXT_5");
    TapLine();
    ASSERT_TRUE(RunUntil([this] { return popup->GetText() == "_TUTORIAL_STEP_2_TXT_61"; }, 1.0));
    ASSERT_TRUE(RunUntil([this] { return popup->GetText() == "_TUTORIAL_PRO_STEP_4_TXT_6"; }, 4.0));
    // 40 s alone (the match itself may show its own hints), then the three remarks, each until
    // tapped. The turn is kept the player's meanwhile, so that no strike of the computer's
    // heroes pushes the player's into a booster, whose cheer would take a remark's place.
    GameFunctionsController::instance->timerActive = false;
    RunFor(41.0);
    for (const char* key :
         {"_TUTORIAL_STEP_1_TXT_111", "_TUTORIAL_STEP_3_TXT_112", "_TUTORIAL_STEP_5_TXT_33"}) {
        ASSERT_TRUE(RunUntil([this, key] { return popup->GetText() == key; }, 1.0)) << key;
        RunFor(2.0);
        EXPECT_EQ(popup->GetText(), key);
        TapLine();
    }
    const std::vector<std::string> script = {
        "_TUTORIAL_STEP_1_TXT_1",   "_TUTORIAL_STEP_1_TXT_2",   "_TUTORIAL_STEP_1_TXT_3",
        "_TUTORIAL_STEP_2_TXT_5",   "_TUTORIAL_STEP_2_TXT_61",  "_TUTORIAL_PRO_STEP_4_TXT_6",
        "_TUTORIAL_STEP_1_TXT_111", "_TUTORIAL_STEP_3_TXT_112", "_TUTORIAL_STEP_5_TXT_33"};
    std::vector<std::string> narrated;
    for (const std::string& line : lines) {
        if (std::find(script.begin(), script.end(), line) != script.end() &&
            (narrated.empty() || narrated.back() != line)) {
            narrated.push_back(line);
        }
    }
    EXPECT_EQ(narrated, script);

    // A "win" configuration ends the match as the player's victory and reports the step.
    TutorialGame::Hub()->OnTutorialConfig(core::Value::Table({{"other", 1}}));
    Frames(2);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());
    TutorialGame::Hub()->OnTutorialConfig(core::Value::Table({{"win", true}}));
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    EXPECT_EQ(Arg(CallsOf("PlayerGateway_updatePlayerTutorial")[0], "step"), "5");
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
}

TEST_F(TutorialProGameStep4Test, BumperPassesOfThePlayersHeroesAreCheered) {
    ToTheQuietPart();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int32_t hero;
        const char* text;  // shown, or none
    };
    const Case cases[] = {{1, nullptr},
                          {4, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_1"},
                          {2, nullptr},
                          {6, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_2"},
                          {5, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3"},
                          {7, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3"}};
    int passes = 0;
    for (const Case& c : cases) {
        RunUntil([this] { return !popup->IsVisible(); }, 3.0);
        popup->SetText("before");
        TutorialGame::Hub()->OnHeroUseBumper(&hero(c.hero), nullptr);
        if (c.text == nullptr) {
            EXPECT_FALSE(popup->IsVisible()) << c.hero;
            continue;
        }
        ++passes;
        ASSERT_TRUE(popup->IsVisible()) << c.hero;
        // The fourth pass keeps whatever text the pop-up holds.
        EXPECT_EQ(popup->GetText(), passes < 4 ? std::string(c.text) : "before") << c.hero;
        EXPECT_EQ(popup->GetPosition(), core::Vector2(0.0f, 0.0f));
        // It hides itself 2 s later.
        RunFor(1.9);
        EXPECT_TRUE(popup->IsVisible());
        RunFor(0.2);
        EXPECT_FALSE(popup->IsVisible());
    }
    EXPECT_EQ(step->nbBump, 4);
    EXPECT_EQ(EventCount("FIRST_BUMPER_USE"), 1);
}

TEST_F(TutorialProGameStep4Test, ALostMatchIsLaunchedAgainWhenTheLobbyComesBack) {
    ToTheQuietPart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(step->OnCoreDestroyed(control().PlayerCoreScript(PLAYER_ID::PLAYER_2)));
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    RunFor(3.0);
    EXPECT_TRUE(step->IsRunning());
    // The skip hint counts across matches and never comes again once shown.
    for (int i = 0; i < 5; ++i) {
        TutorialGame::Hub()->OnHeroEndMove();
    }
    EXPECT_EQ(step->nbEndMoves, 5);

    // The lobby's load launches the next match at once (the lobby goes with it).
    ReturnToLobby();
    ASSERT_TRUE(WaitForMatch());
    EXPECT_EQ(MatchLoads(), 2);
    EXPECT_TRUE(step->started);
    const size_t shown = lines.size();
    TutorialGame::Hub()->OnHeroEndMove();
    RunFor(0.1);
    EXPECT_EQ(step->nbEndMoves, 6);
    EXPECT_FALSE(lines.size() > shown && lines.back() == "_TUTORIAL_STEP_3_TXT_SKIP");
    TutorialGame::Hub()->OnEndTurnButtonClick();
    TutorialGame::Hub()->OnEndTurnButtonClick();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);
}

TEST_F(TutorialProGameStep4Test, ARunWithoutLobbyLaunchesNothingUntilTheLobbyLoads) {
    // Run while the previous match's result screen is up: no lobby, no match.
    RunTutorial();
    RunFor(1.0);
    EXPECT_EQ(MatchLoads(), 0);
    EXPECT_FALSE(step->started);
    EnterLobby();
    ASSERT_TRUE(WaitForMatch());
    EXPECT_EQ(MatchLoads(), 1);
}

}  // namespace
