// The fourth beginner match: from the lobby's play button to a match with obstacles and speed
// boosters, the top bar placed and the first round started by the turn manager, the booster
// cheers, and the match server's "win" ending the match as won and reporting the step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Rect.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/ComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep4.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep4Keys = {"_TUTORIAL_STEP_4_TXT_1",
                                             "_TUTORIAL_STEP_4_TXT_2",
                                             "_TUTORIAL_STEP_4_TXT_3",
                                             "_TUTORIAL_STEP_4_TXT_4",
                                             "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_1",
                                             "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_2",
                                             "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3"};

class TutorialGameStep4Test : public computermatchtest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        for (const std::string& key : kStep4Keys) {
            TextManager::dictionaryUI[key] = key;
        }
        BuildLobby();
        BuildManager([this](engine::GameObject& object) {
            step = object.AddComponent<TutorialGameStep4>();
            return step;
        });
        manager->ExecuteTutorial();
    }
    void ReadStory() {
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_TRUE(RunUntil([&] { return lines.size() == i + 1; }, 5.0)) << i;
            EXPECT_EQ(lines.back(), kStep4Keys[i]);
            TapLine();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    void Bump(int32_t id) { hub().OnHeroUseBumper(&hero(id), nullptr); }

    TutorialGameStep4* step = nullptr;
};

TEST_F(TutorialGameStep4Test, TheMatchIsPlayedFromThePlayButtonToTheWinCommand) {
    // Run and the start scene in the same lobby: the handler is attached once.
    manager->OnShowStartScene();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(step->started);

    PressPlay();
    ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 3.0));
    // The match's top bar, in its container, and the UI canvas it is placed on.
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("UICanvas");
    auto* canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
    canvas->SetSizeDelta({1920.0f, 1080.0f});
    canvas->SetPosition({5.0f, 7.0f, 3.0f});
    engine::GameObject* container = engine::GameObject::CreateUI("TopBarContainer");
    engine::GameObject* bar = engine::GameObject::CreateUI("TopBar", container->transform());
    bar->SetActive(false);
    rounds().topBar = bar;
    rounds().uicanvas = canvas;
    ASSERT_FALSE(rounds().isStarted);

    ASSERT_TRUE(RunUntil([this] { return rounds().isStarted; }, 4.0));
    // The turn manager started the first round itself, the player first.
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(bar->activeSelf());
    const core::Rect area = engine::RectTransformUtility::GetRect(*canvas);
    core::Vector3 top = canvas->TransformVector({area.center().x, area.yMax(), 0.0f});
    top.z = 0.0f;
    EXPECT_EQ(container->transform()->position(), top);

    // The set-up: every hero in play, the computer's life shares, stronger structures.
    EXPECT_TRUE(hub().GetDisabledHeroes().empty());
    const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(),
                  static_cast<int32_t>(static_cast<float>(hero(id + 4).get_baseHP()) * shares[id]))
            << "hero " << id;
    }
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 600);
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(tower->GetHp(), 600) << tower->gameObject()->name();
    }
    EXPECT_TRUE(GameFunctionsController::instance->timerActive);
    EXPECT_EQ(CallsOf("GameGateway_play").size(), 1u);

    ReadStory();
    ASSERT_FALSE(HasFatalFailure());

    // The booster cheers: only the player's heroes count; the first hit is logged; a cheer
    // cannot be tapped away and goes after 2 s; from the fourth hit on the text stays.
    struct BumpCase {
        int32_t hero;
        int32_t count;
        const char* text;
    };
    const BumpCase cases[] = {
        {0, 0, nullptr},
        {4, 1, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_1"},
        {1, 1, nullptr},
        {5, 2, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_2"},
        {6, 3, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3"},
        {7, 4, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3"},
    };
    for (const BumpCase& c : cases) {
        Bump(c.hero);
        EXPECT_EQ(step->nbBump, c.count) << "hero " << c.hero;
        if (c.text == nullptr) {
            EXPECT_FALSE(popup->IsVisible()) << "hero " << c.hero;
            continue;
        }
        ASSERT_TRUE(popup->IsVisible()) << "hero " << c.hero;
        EXPECT_EQ(popup->GetText(), c.text);
        EXPECT_EQ(popup->GetSize(), core::Vector2(400.0f, 200.0f));
        popup->OnClickCatched();
        RunUntil([] { return false; }, 1.9);
        EXPECT_TRUE(popup->IsVisible()) << "hero " << c.hero;
        EXPECT_TRUE(RunUntil([this] { return !popup->IsVisible(); }, 0.2)) << "hero " << c.hero;
    }
    EXPECT_EQ(EventCount("FIRST_BUMPER_USE"), 1);

    // "14" with "win": the match ends won, and the step is reported.
    hub().OnTutorialConfig(core::Value::Table({{"other", 1}}));
    Frames(2);
    EXPECT_FALSE(Base_Manager::instance->gameIsEnd);
    hub().OnTutorialConfig(core::Value::Table({{"win", true}}));
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_FALSE(step->started);
}

TEST_F(TutorialGameStep4Test, ACheerOverTheStoryHoldsItAndTheCountOutlivesALostMatch) {
    PlayMatch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(lines.back(), kStep4Keys[0]);
    // A booster hit during the first text replaces it; the story goes on once the cheer is gone.
    Bump(4);
    EXPECT_EQ(popup->GetText(), kStep4Keys[4]);
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(popup->GetText(), kStep4Keys[4]);
    ASSERT_TRUE(RunUntil([this] { return lines.back() == kStep4Keys[1]; }, 1.0));

    // Lost: back in the lobby the play button starts the match again, and the count goes on.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_2)->SetLife(0);
    Frames(2);
    EXPECT_TRUE(step->IsRunning());
    ReturnToLobby();
    manager->OnShowStartScene();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(lobby.lockTop->activeSelf());
    const size_t before = lines.size();
    PlayMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(gameScenesLoaded, 2);
    EXPECT_EQ(lines[before], kStep4Keys[0]);
    Bump(5);
    EXPECT_EQ(popup->GetText(), kStep4Keys[5]);
    EXPECT_EQ(step->nbBump, 2);
    EXPECT_EQ(EventCount("FIRST_BUMPER_USE"), 1);
}

}  // namespace
