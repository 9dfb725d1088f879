// The third beginner match: from the lobby's play button to a match against three of the
// computer's heroes, with obstacles and boosters, a four-text introduction during which the
// turn timer waits, quick-time cheers, and the step reported once the computer's core falls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/ComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep3.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep3Keys = {
    "_TUTORIAL_STEPNEW_3_TXT_1",       "_TUTORIAL_STEPNEW_3_TXT_2",
    "_TUTORIAL_STEPNEW_3_TXT_4",       "_TUTORIAL_STEPNEW_3_TXT_3",
    "_TUTORIAL_STEP_3_TXT_QTE_DONE_1", "_TUTORIAL_STEP_3_TXT_QTE_DONE_2",
    "_TUTORIAL_STEP_3_TXT_QTE_DONE_3"};

class TutorialGameStep3Test : public computermatchtest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        for (const std::string& key : kStep3Keys) {
            TextManager::dictionaryUI[key] = key;
        }
        BuildLobby();
        BuildManager([this](engine::GameObject& object) {
            step = object.AddComponent<TutorialGameStep3>();
            step->Narrator = narrator;
            step->aQTE = quickTime;
            return step;
        });
        manager->ExecuteTutorial();
    }
    int32_t Share(int32_t id) const {
        const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
        return static_cast<int32_t>(static_cast<float>(hero(id + 4).get_baseHP()) * shares[id]);
    }

    TutorialGameStep3* step = nullptr;
    std::shared_ptr<engine::Sprite> narrator = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> quickTime = std::make_shared<engine::Sprite>();
};

TEST_F(TutorialGameStep3Test, TheMatchIsPlayedFromThePlayButtonToTheComputersFallenCore) {
    // Start scene shown after the step ran: still one handler on the play button.
    manager->OnShowStartScene();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    PlayMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(gameScenesLoaded, 1);
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);

    // The computer plays without its fourth hero; every hero's life share is set already.
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(hub().IsDisabled(control().hero(id)), id == 3) << "hero " << id;
    }
    EXPECT_FALSE(hero(3).gameObject()->activeSelf());
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(), Share(id)) << "hero " << id;
    }
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 600);
    ASSERT_FALSE(control().PlayerTowersList(PLAYER_ID::PLAYER_1).empty());
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(tower->GetHp(), 600) << tower->gameObject()->name();
    }
    ASSERT_TRUE(RunUntil([this] { return rounds().isStarted; }, 3.0));
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);

    // The introduction, each text with its picture, and the timer off all along.
    const std::shared_ptr<engine::Sprite> icons[3] = {narrator, quickTime, narrator};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(RunUntil([&] { return lines.size() == i + 1; }, 5.0)) << i;
        EXPECT_EQ(lines.back(), kStep3Keys[i]);
        EXPECT_FALSE(GameFunctionsController::instance->timerActive) << i;
        if (i < 3) {
            EXPECT_EQ(popup->GetPosition(), core::Vector2(0.0f, -160.0f)) << i;
            EXPECT_EQ(popup->icon->sprite, icons[i]) << i;
            EXPECT_TRUE(popup->IsIconVisible()) << i;
        } else {
            EXPECT_EQ(popup->GetPosition(), core::Vector2(0.0f, 0.0f));
            EXPECT_FALSE(popup->IsIconVisible());
        }
        // Whatever happens to the computer's heroes meanwhile, the last text's tap resets them.
        hero(0).setHP(1);
        TapLine();
        ASSERT_FALSE(HasFatalFailure());
    }
    Frames(1);
    EXPECT_TRUE(GameFunctionsController::instance->timerActive);
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(), Share(id)) << "hero " << id;
        EXPECT_TRUE(hero(id + 4).canBeActivated) << "hero " << id + 4;
    }

    // The cheers, 500 wide; the hand up to the third success only.
    for (int n = 1; n <= 3; ++n) {
        hub().OnQTEShow(SpellOf(4));
        EXPECT_TRUE(hand->IsVisible()) << n;
        hub().OnQTESuccess(SpellOf(4));
        EXPECT_FALSE(hand->IsVisible()) << n;
        ASSERT_TRUE(RunUntil([&] { return popup->GetText() == kStep3Keys[3 + n]; }, 1.0)) << n;
        EXPECT_EQ(popup->GetSize(), core::Vector2(500.0f, 200.0f)) << n;
    }
    hub().OnQTEShow(SpellOf(4));
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_EQ(EventCount("QTE_SUCCESS"), 3);
    // No end-turn prompt in this match.
    for (int stop = 0; stop < 6; ++stop) {
        hub().OnHeroEndMove();
    }
    EXPECT_TRUE(RunUntil([this] { return !popup->IsVisible(); }, 4.2));
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(lines, kStep3Keys);

    hub().OnEndTurnButtonClick();
    hub().OnEndTurnButtonClick();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);

    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 2.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_EQ(step->RunningCoroutineCount(), 0);
}

TEST_F(TutorialGameStep3Test, ThePlayersFallenCoreLeavesTheStepForTheSameMatchAgain) {
    PlayMatch();
    ASSERT_FALSE(HasFatalFailure());
    // Lost during the introduction.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_2)->SetLife(0);
    Frames(2);
    EXPECT_TRUE(step->IsRunning());
    EXPECT_EQ(EventCount("CORE_DESTROYED_PLAYER"), 1);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    ReturnToLobby();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    const size_t before = lines.size();
    PlayMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(gameScenesLoaded, 2);
    // The new match starts its own introduction, with the timer off again.
    EXPECT_EQ(lines[before], kStep3Keys[0]);
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);
    EXPECT_TRUE(hub().IsDisabled(control().hero(3)));
}

TEST_F(TutorialGameStep3Test, OnTheBotClientTheStartSceneStillTakesThePlayButton) {
    computermatchtest::BotClientOn bot;
    const computermatchtest::CodeLobby next = ReplaceLobby();
    step->OnShowStartScene();
    EXPECT_EQ(next.play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(next.lockTop->activeSelf());
    // The lobby's load stops the tutorial there all the same.
    manager->OnLevelLoaded(1, "MainMenu");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_EQ(next.play->onClick.listenerCount(), 0u);
}

}  // namespace
