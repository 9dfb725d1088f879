// The seventh beginner match: from the lobby's play button, a match against the computer
// without a turn timer on an arena without camps, boosters or bushes; the narrator's five
// lines on the heroes' roles each go at a tap or after 4 s, the first round starts after the
// last one, and the fall of the computer's core reports the step.
#include "match/tutorial/TutorialGameStep7.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/LaunchMenu.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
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

const std::vector<std::string> kRoleLineKeys = {
    "_TUTORIAL_NEWSTEP_2_TXT_1", "_TUTORIAL_NEWSTEP_2_TXT_2", "_TUTORIAL_NEWSTEP_2_TXT_3",
    "_TUTORIAL_NEWSTEP_2_TXT_4", "_TUTORIAL_NEWSTEP_2_TXT_6"};

class TutorialGameStep7Test : public tutomatchtest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        AddCatalogueHeroes({144, 145, 147, 150});
        step = MakeStep<TutorialGameStep7>("GameStep7");
        step->Narrator = std::make_shared<engine::Sprite>();
        BuildManager(step);
        for (const std::string& key : kRoleLineKeys) {
            TextManager::dictionaryUI[key] = key;
        }
    }
    // The client's start: the step runs with the lobby there, the lobby's load and the show
    // of the start scene reach it too.
    void StartInTheLobby() {
        EnterLobby(false);
        manager->ExecuteTutorial();
        manager->OnLevelLoaded(1, "MainMenu");
        manager->OnShowStartScene();
    }
    // Frames until the match scene's arena has been set up (the computer's core at 300).
    int FramesUntilSetUp() {
        int frames = 0;
        while (frames < 600) {
            PlayerControl* ctl = PlayerControl::Instance();
            CoreScript* core =
                ctl != nullptr ? ctl->PlayerCoreScript(PLAYER_ID::PLAYER_1) : nullptr;
            if (core != nullptr && core->GetLife() == 300) {
                return frames;
            }
            Frames(1);
            ++frames;
        }
        return -1;
    }
    TutorialGameStep7* step = nullptr;
};

TEST_F(TutorialGameStep7Test, TheRolesAreToldBeforeTheFirstRoundAndTheWinIsReported) {
    StartInTheLobby();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(lobby.lockTop->activeSelf());
    PressPlay();
    ASSERT_GE(FramesUntilSetUp(), 0);
    const int32_t opponents[4] = {144, 147, 150, 145};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << i;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << i;
    }

    // The arena: no timer, no gold, no camps, no shop; the computer weakened.
    const GameFunctionsController& switches = *GameFunctionsController::instance;
    EXPECT_FALSE(switches.timerActive);
    EXPECT_FALSE(switches.resourceActives);
    EXPECT_FALSE(switches.portalBuffsActivated);
    EXPECT_FALSE(switches.jungleBAEnabled || switches.jungleBBEnabled || switches.jungleBCEnabled ||
                 switches.jungleRAEnabled || switches.jungleRBEnabled || switches.jungleRCEnabled);
    EXPECT_FALSE(TutorialGame::Hub()->btnShop->activeSelf());
    EXPECT_TRUE(switches.showHeroTooltips && switches.showCoreTooltips);
    const auto enemyStructures = control().PlayerTowersList(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(enemyStructures.size(), 4u);
    for (TowerScript* tower : enemyStructures) {
        EXPECT_EQ(tower->GetHp(), 300) << tower->gameObject()->name();
    }
    const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(),
                  static_cast<int32_t>(static_cast<float>(hero(id).get_baseHP()) * shares[id]))
            << "hero " << id;
    }

    // Without a loading screen the first line comes 2 s after the set-up.
    int frames = 0;
    while (!popup->IsVisible() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 2);
    lines.push_back(popup->GetText());
    popupWasVisible = true;

    struct Line {
        core::Vector2 position;
        bool narratorIcon;
        bool tapped;  // else left to go by itself after 4 s
    };
    const Line table[5] = {{{0.0f, -160.0f}, true, true},
                           {{0.0f, 0.0f}, false, false},
                           {{0.0f, 0.0f}, false, true},
                           {{0.0f, 0.0f}, false, false},
                           {{0.0f, -160.0f}, true, true}};
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1 && popupWasVisible; }, 1.0))
            << "line " << i + 1;
        EXPECT_EQ(popup->GetDefaultPosition(), table[i].position) << "line " << i + 1;
        EXPECT_TRUE(popup->IsIconVisible()) << "line " << i + 1;
        if (table[i].narratorIcon) {
            EXPECT_EQ(popup->icon->sprite, step->Narrator) << "line " << i + 1;
        }
        EXPECT_TRUE(popup->IsClickToHide());
        EXPECT_FALSE(rounds().isStarted) << "line " << i + 1;
        if (table[i].tapped) {
            TapLine();
        } else {
            // Still up just before 4 s, gone at 4 s, the next line at most a frame later.
            RunUntil([] { return false; }, 3.9);
            EXPECT_TRUE(popup->IsVisible()) << "line " << i + 1;
            EXPECT_TRUE(RunUntil([this, i] { return lines.size() == i + 2; }, 0.2))
                << "line " << i + 1;
        }
    }
    EXPECT_EQ(lines, kRoleLineKeys);

    // The first round, the player's, without a running turn timer.
    ASSERT_TRUE(RunUntil([this] { return rounds().isStarted; }, 2.0));
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);

    // A camp the player takes in his own turn is logged, once.
    TutorialGame::Hub()->OnHeroTakeJungle(&hero(4), nullptr);
    TutorialGame::Hub()->OnHeroTakeJungle(&hero(5), nullptr);
    EXPECT_EQ(EventCount("FIRST_JUNGLE_TAKEN"), 1);

    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_EQ(CallsOf("GameGateway_play").size(), 1u);
    EXPECT_FALSE(step->IsRunning());
}

TEST_F(TutorialGameStep7Test, ALostMatchLeavesTheStepWaitingOnTheNextLobbysPlayButton) {
    StartInTheLobby();
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    control().PlayerCoreScript(PLAYER_ID::PLAYER_2)->SetLife(0);
    Frames(3);
    EXPECT_EQ(EventCount("CORE_DESTROYED_PLAYER"), 1);
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    RunUntil([] { return false; }, 3.0);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());
    EXPECT_TRUE(step->IsRunning());

    EnterLobby();
    EXPECT_TRUE(lobby.lockTop->activeSelf());
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_EQ(step->AttachedAction(), 1);
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    EXPECT_EQ(lines.front(), kRoleLineKeys.front());

    // A "14" without "win" changes nothing; with it the match is won.
    SendTutorialConfig(R"({"round":2})");
    Frames(2);
    EXPECT_FALSE(Base_Manager::instance->gameIsEnd);
    SendTutorialConfig(R"({"win":true})");
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
}

TEST_F(TutorialGameStep7Test, WhileTheStepWaitsOnlyTheBaseAndBuildTabsAreOpen) {
    StartInTheLobby();
    struct Change {
        int toggle;  // 0 base, 1 build, 2 shop
        bool state;
        bool locked;
    };
    const Change changes[] = {
        {2, true, true}, {0, true, false}, {2, true, true}, {2, false, false}, {1, true, false}};
    for (const Change& change : changes) {
        NavBarToggle* toggles[3] = {lobby.base, lobby.build, lobby.shop};
        step->OnNavBarToggleChanged(toggles[change.toggle], change.state);
        EXPECT_EQ(lobby.lock->activeSelf(), change.locked) << change.toggle << change.state;
        EXPECT_EQ(lobby.messageLock->activeSelf(), change.locked) << change.toggle << change.state;
        EXPECT_TRUE(lobby.lockTop->activeSelf());
    }
    // Stopped, the step opens the lobby and leaves the button to the lobby's own path.
    step->Stop();
    EXPECT_FALSE(lobby.lockTop->activeSelf());
    EXPECT_FALSE(lobby.lock->activeSelf());
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 0u);
}

TEST_F(TutorialGameStep7Test, TheOwnHeroOfASlotIsTheDecksHeroForALocalMatch) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        TutorialGameStep7::SelectOwnHero(slot);
    }
    const int32_t deck[4] = {111, 115, 116, 118};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player2HeroesSelections[i].entityId, deck[i]) << i;
        EXPECT_EQ(GameLocal::player2HeroesSelections[i].level, 1) << i;
    }
}

}  // namespace
