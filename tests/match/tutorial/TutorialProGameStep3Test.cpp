// The third advanced match: armed on the lobby's play button, it sets up a match against the
// computer with both cores at 300 and every structure at 600, explains the special attacks,
// coaches the quick-time taps until three have succeeded, points at the end-turn button once
// and reports the step when the computer's core falls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/computer/GameAI.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/tutorial/ProComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "match/tutorial/TutorialProGameStep3.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep3ExplanationKeys = {
    "_TUTORIAL_STEP_3_TXT_1",  "_TUTORIAL_STEP_3_TXT_2",  "_TUTORIAL_STEP_3_TXT_12",
    "_TUTORIAL_STEP_3_TXT_16", "_TUTORIAL_STEP_3_TXT_17", "_TUTORIAL_STEP_3_TXT_13"};
const std::vector<std::string> kStep3QteKeys = {"_TUTORIAL_STEP_3_TXT_QTE_DONE_1",
                                                "_TUTORIAL_STEP_3_TXT_15",
                                                "_TUTORIAL_STEP_3_TXT_QTE_DONE_3"};

class TutorialProGameStep3Test : public protutotest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        ShowKeys(kStep3ExplanationKeys);
        ShowKeys(kStep3QteKeys);
        ShowKeys({"_TUTORIAL_STEP_3_TXT_SKIP"});
        step = MakeStep<TutorialProGameStep3>(3);
    }
    // Into the match from the lobby, through its six explaining lines.
    void PlayToPractice() {
        EnterLobby();
        RunTutorial();
        ASSERT_TRUE(PressPlay());
        for (size_t i = 0; i < kStep3ExplanationKeys.size(); ++i) {
            ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1; }, 8.0)) << i;
            TapLine();
        }
        Frames(2);
    }
    TutorialProGameStep3* step = nullptr;
};

TEST_F(TutorialProGameStep3Test, TheMatchIsPlayedThroughItsScriptAndTheStepIsReported) {
    EnterLobby();
    RunTutorial();
    // Waiting in the lobby: the top lock and one listener on the play button.
    EXPECT_TRUE(lobby->backgroundContentPaneLockTop->activeSelf());
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(step->started);
    ASSERT_TRUE(PressPlay());

    // The sides: the deck against the computer's four heroes at tier 1.
    const int32_t opponents[4] = {148, 147, 149, 150};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << i;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << i;
    }
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 117);
    ASSERT_NE(GameAI::Instance(), nullptr);
    EXPECT_TRUE(GameConstants::isTutorial);

    // The set-up: both cores at 300, every structure at 600, no timer and no resources yet.
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        EXPECT_EQ(control().PlayerCoreScript(side)->GetLife(), 300);
        EXPECT_FALSE(control().PlayerTowersList(side).empty());
        for (TowerScript* tower : control().PlayerTowersList(side)) {
            EXPECT_EQ(tower->GetHp(), 600) << tower->gameObject()->name();
        }
    }
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);
    EXPECT_FALSE(GameFunctionsController::instance->IsResourceActives());
    EXPECT_FALSE(TutorialGame::Hub()->btnShop->activeSelf());
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_FALSE(TutorialGame::Hub()->IsDisabled(control().hero(id))) << id;
    }

    // The launch registers the match; the first turn is the player's.
    ASSERT_TRUE(RunUntil([this] { return !CallsOf("GameGateway_play").empty(); }, 3.0));
    EXPECT_EQ(manager->GetGameID(), 77);
    EXPECT_EQ(Round_Manager::instance->player_turn, PLAYER_ID::PLAYER_2);

    for (size_t i = 0; i < kStep3ExplanationKeys.size(); ++i) {
        ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1; }, 8.0)) << i;
        // The lines wait for a tap: the timer stays frozen meanwhile.
        RunFor(0.5);
        EXPECT_EQ(lines.size(), i + 1);
        EXPECT_FALSE(GameFunctionsController::instance->timerActive);
        TapLine();
    }
    EXPECT_EQ(lines, kStep3ExplanationKeys);
    Frames(2);
    // The practice: the timer runs, the player's heroes may go, the computer's are wounded.
    EXPECT_TRUE(GameFunctionsController::instance->timerActive);
    for (int32_t id = 4; id < 8; ++id) {
        EXPECT_TRUE(hero(id).canBeActivated) << id;
    }
    const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(),
                  static_cast<int32_t>(static_cast<float>(hero(id).get_baseHP()) * shares[id]))
            << id;
    }

    // Three successes in a row: each cheer replaces the one before; the last goes after 4 s.
    SpellBase spell(1, &hero(4));
    for (int i = 0; i < 3; ++i) {
        TutorialGame::Hub()->OnQTESuccess(&spell);
        RunFor(1.0 / 60.0);
    }
    RunFor(0.2);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), kStep3QteKeys);
    EXPECT_EQ(EventCount("QTE_SUCCESS"), 3);
    // It keeps the short delay of the first cheer and is gone at the latest 4 s later.
    RunFor(1.5);
    EXPECT_TRUE(popup->IsVisible());
    RunFor(2.6);
    EXPECT_FALSE(popup->IsVisible());

    // The computer's core falls: the step is reported with the match's id.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "4");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
}

TEST_F(TutorialProGameStep3Test, TheHandTapsOnQuickTimeEventsUntilThreeHaveSucceeded) {
    PlayToPractice();
    ASSERT_FALSE(HasFatalFailure());
    SpellBase spell(1, &hero(5));
    // A failure does not count: the taps come back at the next event.
    for (bool success : {false, true, true, false, true}) {
        TutorialGame::Hub()->OnQTEShow(&spell);
        EXPECT_TRUE(hand->IsVisible());
        EXPECT_EQ(hand->transform()->position(), hero(5).transform()->position());
        if (success) {
            TutorialGame::Hub()->OnQTESuccess(&spell);
        } else {
            TutorialGame::Hub()->OnQTEFailed(&spell);
        }
        EXPECT_FALSE(hand->IsVisible());
    }
    EXPECT_EQ(step->nbQTEDones, 3);
    EXPECT_EQ(EventCount("QTE_FAILED"), 2);
    // From the third success on, no taps.
    TutorialGame::Hub()->OnQTEShow(&spell);
    Frames(2);
    EXPECT_FALSE(hand->IsVisible());
}

TEST_F(TutorialProGameStep3Test, TheFifthEndOfMovementPointsAtTheEndTurnButtonOnce) {
    PlayToPractice();
    ASSERT_FALSE(HasFatalFailure());
    for (int end = 1; end <= 7; ++end) {
        const size_t before = lines.size();
        TutorialGame::Hub()->OnHeroEndMove();
        RunFor(0.1);
        EXPECT_EQ(lines.size(), before + (end == 5 ? 1u : 0u)) << "end " << end;
    }
    EXPECT_EQ(lines.back(), "_TUTORIAL_STEP_3_TXT_SKIP");
    EXPECT_TRUE(tutorialsupport::StandsOverEndTurn(*popup));
    // No automatic hide: it waits for a tap.
    RunFor(3.0);
    EXPECT_TRUE(popup->IsVisible());
    TapLine();
    EXPECT_FALSE(popup->IsVisible());
    // Only the first end-turn click is logged.
    TutorialGame::Hub()->OnEndTurnButtonClick();
    TutorialGame::Hub()->OnEndTurnButtonClick();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);
}

TEST_F(TutorialProGameStep3Test, ALostMatchShowsTheResultButtonAndArmsThePlayButtonAgain) {
    EnterLobby();
    RunTutorial();
    ASSERT_TRUE(PressPlay());
    EXPECT_TRUE(step->OnCoreDestroyed(control().PlayerCoreScript(PLAYER_ID::PLAYER_2)));
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    EXPECT_EQ(EventCount("CORE_DESTROYED_PLAYER"), 1);
    RunFor(3.0);
    EXPECT_TRUE(step->IsRunning());
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    // Back in the lobby the same step waits on the new play button, with one listener, and a
    // press starts one new match.
    ReturnToLobby();
    EXPECT_TRUE(lobby->backgroundContentPaneLockTop->activeSelf());
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    const int loads = MatchLoads();
    ASSERT_TRUE(PressPlay());
    EXPECT_EQ(MatchLoads(), loads + 1);

    // Stopping the step gives the lobby's locks back and takes its listener off.
    ReturnToLobby();
    lobby->backgroundContentPaneLock->SetActive(true);
    manager->Pause();
    EXPECT_FALSE(lobby->backgroundContentPaneLockTop->activeSelf());
    EXPECT_FALSE(lobby->backgroundContentPaneLock->activeSelf());
    EXPECT_EQ(play->onClick.listenerCount(), 0u);
    EXPECT_FALSE(step->started);
}

TEST_F(TutorialProGameStep3Test, OnlyTheBaseAndDeckTabsStayUsableInTheLobby) {
    // No match loads here, so no hero asks for its face.
    core::Log::ClearExpectations();
    EnterLobby();
    RunTutorial();
    struct Case {
        NavBarToggle* tab;
        bool state;
        bool locked;
    };
    const Case cases[] = {{shopTab, true, true},
                          {baseTab, true, false},
                          {shopTab, false, false},
                          {deckTab, true, false}};
    for (const Case& c : cases) {
        lobby->OnNavBarToggleChanged(c.tab, c.state);
        EXPECT_TRUE(lobby->backgroundContentPaneLockTop->activeSelf());
        EXPECT_EQ(lobby->backgroundContentPaneLock->activeSelf(), c.locked);
        EXPECT_EQ(lobby->messagePanelLockUntilEndOfTtuto->activeSelf(), c.locked);
    }
}

}  // namespace
