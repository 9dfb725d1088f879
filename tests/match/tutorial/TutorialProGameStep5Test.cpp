// The fifth advanced match: armed on the lobby's play button, it sets up the full map with the
// jungle against a computer core of 900, tells three lines about the jungle, logs the first
// camp the player takes in his own turn and reports the step when the computer's core falls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/ProComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialProGameStep5.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep5Lines = {"_TUTORIAL_STEP_5_TXT_1", "_TUTORIAL_STEP_5_TXT_2",
                                              "_TUTORIAL_STEP_5_TXT_3"};

class TutorialProGameStep5Test : public protutotest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        ShowKeys(kStep5Lines);
        step = MakeStep<TutorialProGameStep5>(5);
    }
    TutorialProGameStep5* step = nullptr;
};

TEST_F(TutorialProGameStep5Test, TheMatchIsPlayedThroughItsScriptAndTheStepIsReported) {
    EnterLobby();
    RunTutorial();
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    RunFor(1.0);
    EXPECT_EQ(MatchLoads(), 0);
    ASSERT_TRUE(PressPlay());

    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 900);
    EXPECT_TRUE(GameFunctionsController::instance->timerActive);
    EXPECT_FALSE(GameFunctionsController::instance->IsResourceActives());
    EXPECT_FALSE(GameFunctionsController::instance->IsPortalBuffsActivated());
    EXPECT_FALSE(TutorialGame::Hub()->btnShop->activeSelf());

    // The first line comes 2 s after the arrival, whatever the loading screen did.
    const core::Vector2 defaultSize = popup->GetDefaultSize();
    for (size_t i = 0; i < kStep5Lines.size(); ++i) {
        ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1; }, 6.0)) << i;
        RunFor(1.0);
        EXPECT_TRUE(popup->IsVisible()) << i;
        TapLine();
    }
    EXPECT_EQ(lines, kStep5Lines);
    Frames(2);
    EXPECT_EQ(popup->GetSize(), defaultSize);

    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    EXPECT_EQ(Arg(CallsOf("PlayerGateway_updatePlayerTutorial")[0], "step"), "6");
    EXPECT_FALSE(step->IsRunning());
}

TEST_F(TutorialProGameStep5Test, OnlyThePlayersFirstCampInHisOwnTurnIsLogged) {
    EnterLobby();
    RunTutorial();
    ASSERT_TRUE(PressPlay());
    struct Case {
        int32_t hero;
        PLAYER_ID turn;
        int logged;  // "FIRST_JUNGLE_TAKEN" events after the take
    };
    const Case cases[] = {{1, PLAYER_ID::PLAYER_1, 0},
                          {1, PLAYER_ID::PLAYER_2, 0},
                          {4, PLAYER_ID::PLAYER_1, 0},
                          {5, PLAYER_ID::PLAYER_2, 1},
                          {6, PLAYER_ID::PLAYER_2, 1}};
    for (const Case& c : cases) {
        Round_Manager::instance->player_turn = c.turn;
        TutorialGame::Hub()->OnHeroTakeJungle(&hero(c.hero), nullptr);
        EXPECT_EQ(EventCount("FIRST_JUNGLE_TAKEN"), c.logged) << c.hero;
    }
    EXPECT_TRUE(step->firstJungleTaken);
}

TEST_F(TutorialProGameStep5Test, OnePressStartsOneMatchAfterTheStepRanDuringAMatch) {
    // Run while the previous match's result screen is up: nothing is armed yet.
    RunTutorial();
    EXPECT_FALSE(step->started);
    // The lobby loads, then it is shown: the start and the set-up would both be on the button.
    EnterLobby();
    manager->OnShowStartScene();
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    manager->OnShowStartScene();
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    ASSERT_TRUE(PressPlay());
    RunFor(1.0);
    EXPECT_EQ(MatchLoads(), 1);

    // Lost: back in the lobby the start listener alone is on the new button.
    EXPECT_TRUE(step->OnCoreDestroyed(control().PlayerCoreScript(PLAYER_ID::PLAYER_2)));
    ReturnToLobby();
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    ASSERT_TRUE(PressPlay());
    RunFor(1.0);
    EXPECT_EQ(MatchLoads(), 2);
    EXPECT_TRUE(step->IsRunning());
}

}  // namespace
