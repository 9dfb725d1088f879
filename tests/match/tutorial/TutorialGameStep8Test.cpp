// The last beginner match: run by the manager, it starts a match against the computer, builds
// the arena in stages, talks the player through the first drag and the fourth role, points at
// the end-turn button when nothing can move, and finishes the beginner sequence once the enemy
// core falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/LaunchMenu.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep8.h"
#include "match/tutorial/TutorialMatchFixture.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep8Keys = {"_TUTORIAL_NEWSTEP_111", "_TUTORIAL_NEWSTEP_112",
                                             "_TUTORIAL_NEWSTEP_2_TXT_5",
                                             "_TUTORIAL_STEP_3_TXT_SKIP"};

// The obstacle groups of the build, in the order it brings them back, then those it leaves out.
const std::vector<engine::Ref<ObstacleGroup> TutorialGame::*> kStep8Built = {
    &TutorialGame::obstacleBA_0, &TutorialGame::obstacleBB1_0, &TutorialGame::obstacleBC1_0,
    &TutorialGame::obstacleRA_0, &TutorialGame::obstacleRB1_0, &TutorialGame::obstacleRC1_0};
const std::vector<engine::Ref<ObstacleGroup> TutorialGame::*> kStep8LeftOut = {
    &TutorialGame::obstacleBB2_0, &TutorialGame::obstacleBC2_0, &TutorialGame::obstacleRB2_0,
    &TutorialGame::obstacleRC2_0, &TutorialGame::obstacleBA_1,  &TutorialGame::obstacleRA_1};

class TutorialGameStep8Test : public tutomatchtest::TutorialMatchFixture {
protected:
    void SetUp() override {
        TutorialMatchFixture::SetUp();
        for (const std::string& key : kStep8Keys) {
            TextManager::dictionaryUI[key] = key;
        }
        step = MakeStep<TutorialGameStep8>("GameStep8");
        step->Narrator = std::make_shared<engine::Sprite>();
        // The last step of the beginner sequence, after one that is already done.
        filler = MakeStep<TutorialGameStep8>("Done");
        BuildManager({filler, step}, {}, TutorialManager::MODE_BEGINNER, 2);
    }

    // Runs the step as the manager does, up to the match's set-up.
    void StartMatch() {
        manager->ExecuteTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return hub().IsDisabled(TutorialMatchStep::Hero(1)); }, 5.0));
        setUpAt = engine::Time::time();
    }
    // Through the build and the two opening lines, up to the drag hint.
    void ReadOpening() {
        ASSERT_TRUE(RunUntil([this] { return lines.size() == 1; }, 12.0));
        TapLine();
        ASSERT_TRUE(RunUntil([this] { return lines.size() == 2; }, 1.0));
        TapLine();
        ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(step->routineHand); }, 1.0));
    }
    // Every hero of the player has moved: nothing can be launched any more.
    void NothingLeftToMove() const {
        for (int32_t id = 4; id < 8; ++id) {
            hero(id).set_canBeActivated(false);
        }
    }
    Player_UI& ui() const { return *rounds().Players_UI; }

    TutorialGameStep8* step = nullptr;
    TutorialGameStep8* filler = nullptr;
    float setUpAt = 0.0f;
};

// With the match scene's own groups the build raises the arena's walls and the enemy portals
// one by one, and leaves the bushes down.
TEST_F(TutorialGameStep8Test, WithTheScenesGroupsTheBuildRaisesTheArenasWallsOneByOne) {
    sceneGroups = true;
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    struct Stage {
        const char* name;
        engine::GameObject* object;
        float at;
    };
    // Without a loading screen the first wall is up at once.
    const std::vector<Stage> stages = {
        {"Stack_West", FirstLinkOf(&TutorialGame::obstacleBA_0), 0.0f},
        {"Stack_NorthCentre", FirstLinkOf(&TutorialGame::obstacleBC1_0), 0.9f},
        {"Stack_East", FirstLinkOf(&TutorialGame::obstacleRA_0), 1.5f},
        {"Stack_SouthCentre", FirstLinkOf(&TutorialGame::obstacleRC1_0), 2.4f},
        {"Portal_P1", FirstLinkOf(&TutorialGame::portalRed1), 3.0f},
        {"Portal_P1_Top", FirstLinkOf(&TutorialGame::portalRed2), 3.2f}};
    for (size_t i = 0; i < stages.size(); ++i) {
        ASSERT_NE(stages[i].object, nullptr) << stages[i].name;
        EXPECT_EQ(stages[i].object->name(), stages[i].name);
        EXPECT_EQ(stages[i].object->activeSelf(), i == 0) << stages[i].name;
    }
    std::vector<engine::GameObject*> bushes;
    for (const engine::Ref<engine::GameObject>& link : hub().bushRB2_0->links) {
        bushes.push_back(link.get());
    }
    for (const engine::Ref<engine::GameObject>& link : hub().bushBB2_0->links) {
        bushes.push_back(link.get());
    }
    ASSERT_FALSE(bushes.empty());
    for (const Stage& stage : stages) {
        ASSERT_TRUE(RunUntil([&stage] { return stage.object->activeSelf(); }, 3.0)) << stage.name;
        EXPECT_NEAR(engine::Time::time() - setUpAt, stage.at, 0.05f) << stage.name;
    }
    for (const Stage& stage : stages) {
        EXPECT_TRUE(stage.object->activeInHierarchy()) << stage.name;
    }
    for (const engine::GameObject* bush : bushes) {
        EXPECT_FALSE(bush->activeSelf()) << bush->name();
    }
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->listPortals.size(), 2u);
}

TEST_F(TutorialGameStep8Test, TheMatchIsBuiltPlayedAndWonAndTheBeginnerSequenceEnds) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());

    // The rosters: the deck for side 2, the fixed opponents at tier 1 for side 1.
    const std::vector<int32_t> opponents = {144, 147, 150, 145};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << "slot " << i + 1;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << "slot " << i + 1;
    }
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 117);
    EXPECT_EQ(GameLocal::player2HeroesSelections[3].entityId, 126);
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);
    EXPECT_TRUE(GameConstants::isTutorial);

    // The set-up: the opponent's heroes 1 and 2 out, the arena stripped, no turn timer.
    for (int32_t id = 0; id < 8; ++id) {
        HeroScript* h = control().hero(id);
        ASSERT_NE(h, nullptr) << "hero " << id;
        EXPECT_EQ(hub().IsDisabled(h), id == 1 || id == 2) << "hero " << id;
    }
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 300);
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);
    EXPECT_FALSE(GameFunctionsController::instance->IsResourceActives());
    EXPECT_FALSE(GameFunctionsController::instance->IsOctopusActive());
    EXPECT_TRUE(GameFunctionsController::instance->CanShowHeroTooltips());
    EXPECT_FALSE(hub().btnShop->activeSelf());
    // Every obstacle off; without a loading screen the build's first group is back at once.
    EXPECT_TRUE(GroupOn(hub().*kStep8Built.front()));
    for (size_t i = 1; i < kStep8Built.size(); ++i) {
        EXPECT_FALSE(GroupOn(hub().*kStep8Built[i])) << "group " << i;
    }
    for (auto member : kStep8LeftOut) {
        EXPECT_FALSE(GroupOn(hub().*member));
    }
    EXPECT_FALSE(GroupOn(hub().portalRed1));
    EXPECT_FALSE(GroupOn(hub().portalRed2));

    // The build, stage by stage, takes 5.8 s before the welcome line (the test scene has no
    // loading screen to fade out first).
    ASSERT_FALSE(rounds().loadingScreen);
    struct Stage {
        const char* name;
        std::function<bool()> standing;
        float at;
    };
    const auto group = [this](engine::Ref<ObstacleGroup> TutorialGame::*member) {
        return [this, member] { return GroupOn(hub().*member); };
    };
    const std::vector<Stage> stages = {
        {"BB1_0", group(&TutorialGame::obstacleBB1_0), 0.3f},
        {"BC1_0", group(&TutorialGame::obstacleBC1_0), 0.9f},
        {"RA_0", group(&TutorialGame::obstacleRA_0), 1.5f},
        {"RB1_0", group(&TutorialGame::obstacleRB1_0), 1.8f},
        {"RC1_0", group(&TutorialGame::obstacleRC1_0), 2.4f},
        {"portal 1", group(&TutorialGame::portalRed1), 3.0f},
        {"portal 2", group(&TutorialGame::portalRed2), 3.2f},
        {"welcome line", [this] { return lines.size() == 1; }, 5.8f}};
    for (const Stage& stage : stages) {
        ASSERT_TRUE(RunUntil(stage.standing, 3.0)) << stage.name;
        EXPECT_NEAR(engine::Time::time() - setUpAt, stage.at, 0.05f) << stage.name;
    }
    for (auto member : kStep8Built) {
        EXPECT_TRUE(GroupOn(hub().*member));
    }
    for (auto member : kStep8LeftOut) {
        EXPECT_FALSE(GroupOn(hub().*member));
    }
    EXPECT_TRUE(GroupOn(hub().portalRed1));
    EXPECT_TRUE(GroupOn(hub().portalRed2));
    EXPECT_TRUE(hub().towerRed1->gameObject()->activeSelf());
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(tower->GetHp(), 300) << tower->gameObject()->name();
    }
    // The narrator's lines carry its picture and hide by a tap.
    EXPECT_EQ(popup->icon->sprite, step->Narrator);
    EXPECT_TRUE(popup->IsIconVisible());
    EXPECT_TRUE(popup->IsClickToHide());
    TapLine();
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 2; }, 1.0));
    // Untapped, the goal line goes by itself after 4 s.
    ASSERT_TRUE(RunUntil([this] { return !popup->IsVisible(); }, 4.1));
    EXPECT_TRUE(RunUntil([this] { return static_cast<bool>(step->routineHand); }, 0.1));

    // The first turn is the player's, with hero 4 movable and the hand on it a second later.
    ASSERT_TRUE(RunUntil([this] { return rounds().player_turn == PLAYER_ID::PLAYER_2; }, 3.0));
    EXPECT_TRUE(hero(4).canBeActivated);
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);
    ASSERT_TRUE(RunUntil([this] { return hand->IsVisible(); }, 1.5));

    // The first launch stops the hint; hero 4 comes to rest at full life; the role line.
    hero(4).setHP(hero(4).get_baseHP() / 2);
    // The top bar's opening starts the turn, which takes a launch once its start is recorded.
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    EXPECT_EQ(EventCount("FIRST_MOVE"), 1);
    EXPECT_FALSE(step->routineHand);
    EXPECT_FALSE(hand->IsVisible());
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 3; }, 15.0));
    EXPECT_TRUE(step->hasDoneFirstMove);
    EXPECT_EQ(hero(4).HP(), hero(4).get_baseHP());
    EXPECT_EQ(popup->GetDefaultPosition(), core::Vector2(0.0f, 0.0f));
    TapLine();

    // The end-turn button: the first press is logged, a later one is not.
    ASSERT_TRUE(RunUntil([this] { return !hero(4).isMoving; }, 10.0));
    matchtest::RunUntilMoveSent();
    rounds().Btn_EndTurn();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);
    step->OnEndTurnButtonClick();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    // The enemy core falls: the match is won and the beginner sequence is reported finished.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 2.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "3");
    EXPECT_EQ(Arg(report[0], "finished"), "True");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(manager->IsFinished());
    EXPECT_EQ(CallsOf("GameGateway_play").size(), 1u);
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
    // Two seconds later the tutorial is over.
    RunFor(1.9);
    EXPECT_TRUE(GameConstants::isTutorial);
    RunFor(0.2);
    EXPECT_FALSE(GameConstants::isTutorial);
}

TEST_F(TutorialGameStep8Test, TheEndTurnHintComesOnlyWhenNothingCanMoveAndAtMostFiveTimes) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    ReadOpening();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return rounds().player_turn == PLAYER_ID::PLAYER_2; }, 3.0));
    ASSERT_TRUE(ui().get_ButtonEndTurn_Visible());

    // A hero that can still move: no hint.
    hero(5).set_canBeActivated(true);
    hub().OnHeroEndMove();
    Frames(2);
    EXPECT_EQ(step->nbEndMoves, 0);

    struct Round {
        bool shown;
    };
    const Round expected[] = {{true}, {true}, {true}, {true}, {true}, {false}, {false}};
    int round = 0;
    for (const Round& r : expected) {
        SCOPED_TRACE("round " + std::to_string(++round));
        NothingLeftToMove();
        lines.clear();
        hub().OnHeroEndMove();
        RunFor(0.1);
        EXPECT_EQ(!lines.empty() && lines.back() == "_TUTORIAL_STEP_3_TXT_SKIP", r.shown);
        if (r.shown) {
            EXPECT_TRUE(tutorialsupport::StandsOverEndTurn(*popup));
            EXPECT_FALSE(popup->IsIconVisible());
            EXPECT_EQ(popup->GetDefaultDelayBeforeHide(), 50.0f);
            // A tap does not take it away; the end-turn button going does, on that frame.
            popup->OnClickCatched();
            Frames(1);
            EXPECT_TRUE(popup->IsVisible());
            ui().set_ButtonEndTurn_Visible(false);
            Frames(1);
            EXPECT_FALSE(popup->IsVisible());
            ui().set_ButtonEndTurn_Visible(true);
        }
    }
    EXPECT_EQ(step->nbEndMoves, 5);
}

TEST_F(TutorialGameStep8Test, ALostMatchLeavesTheStepWaitingOnThePlayButtonOfTheLobby) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    CoreScript* own = control().PlayerCoreScript(PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(step->OnCoreDestroyed(own));
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    EXPECT_EQ(EventCount("CORE_DESTROYED_PLAYER"), 1);
    RunFor(2.5);
    EXPECT_TRUE(step->IsRunning());
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    // Back in the lobby (loaded twice over, as both the loader and the scenes report it): the
    // top lock is on and the play button holds the start action once.
    engine::GameObject* lobbyObject = engine::GameObject::Create("TutorialMainMenu");
    auto* lobby = lobbyObject->AddComponent<TutorialMainMenu>();
    auto* play = engine::GameObject::CreateUI("Play")->AddComponent<engine::Button>();
    lobby->playerButton = play;
    lobby->backgroundContentPaneLockTop = engine::GameObject::Create("LockTop");
    lobby->backgroundContentPaneLock = engine::GameObject::Create("Lock");
    lobby->messagePanelLockUntilEndOfTtuto = engine::GameObject::Create("MessageLock");
    lobby->backgroundContentPaneLockTop->SetActive(false);
    step->OnLevelLoaded(1, "MainMenu");
    step->OnLevelLoaded(1, "MainMenu");
    EXPECT_TRUE(lobby->backgroundContentPaneLockTop->activeSelf());
    EXPECT_EQ(play->onClick.listenerCount(), 1u);

    // Only the base and build tabs are free of the lock.
    lobby->baseToggle = engine::GameObject::Create("Base")->AddComponent<NavBarToggle>();
    lobby->buildToggle = engine::GameObject::Create("Build")->AddComponent<NavBarToggle>();
    NavBarToggle* shop = engine::GameObject::Create("Shop")->AddComponent<NavBarToggle>();
    struct Case {
        NavBarToggle* toggle;
        bool state;
        bool locked;
    };
    const Case cases[] = {{shop, true, true},
                          {lobby->baseToggle.get(), true, false},
                          {shop, false, false},
                          {lobby->buildToggle.get(), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle->gameObject()->name() + (c.state ? " on" : " off"));
        lobby->backgroundContentPaneLockTop->SetActive(false);
        step->OnNavBarToggleChanged(c.toggle, c.state);
        EXPECT_TRUE(lobby->backgroundContentPaneLockTop->activeSelf());
        EXPECT_EQ(lobby->backgroundContentPaneLock->activeSelf(), c.locked);
        EXPECT_EQ(lobby->messagePanelLockUntilEndOfTtuto->activeSelf(), c.locked);
    }

    // The stop takes the start action off the button and the locks away.
    step->OnNavBarToggleChanged(shop, true);
    manager->Stop();
    EXPECT_EQ(play->onClick.listenerCount(), 0u);
    EXPECT_FALSE(step->startGameListener);
    EXPECT_FALSE(lobby->backgroundContentPaneLockTop->activeSelf());
    EXPECT_FALSE(lobby->backgroundContentPaneLock->activeSelf());
}

TEST_F(TutorialGameStep8Test, AWinConfigurationEndsTheMatchAndOnlyTheOwnFirstJungleIsLogged) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    // The jungle event: the player's hero in the player's turn, once.
    struct Case {
        int32_t hero;
        PLAYER_ID turn;
        int logged;
    };
    const Case cases[] = {{0, PLAYER_ID::PLAYER_2, 0},
                          {4, PLAYER_ID::PLAYER_1, 0},
                          {4, PLAYER_ID::PLAYER_2, 1},
                          {5, PLAYER_ID::PLAYER_2, 1}};
    const PLAYER_ID turn = rounds().player_turn;
    for (const Case& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        rounds().player_turn = c.turn;
        step->OnHeroTakeJungle(&hero(c.hero), nullptr);
        EXPECT_EQ(EventCount("FIRST_JUNGLE_TAKEN"), c.logged);
    }
    rounds().player_turn = turn;

    // A configuration without "win" changes nothing; with it the player wins the match.
    hub().OnTutorialConfig(core::Value::Table({{"other", true}}));
    RunFor(0.5);
    EXPECT_FALSE(Base_Manager::instance->gameIsEnd);
    hub().OnTutorialConfig(core::Value::Table({{"win", true}}));
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(Arg(CallsOf("PlayerGateway_updatePlayerTutorial")[0], "finished"), "True");
    EXPECT_FALSE(step->IsRunning());
}

TEST_F(TutorialGameStep8Test, RunInTheMatchOfTheStepBeforeItWaitsForThePlayButton) {
    // The match of the step before is still on when the manager runs this step.
    GameBehaviour::instance->SetGameAI(true);
    ASSERT_TRUE(RunUntil([] { return TutorialMatchStep::Hero(4) != nullptr; }, 5.0));
    const Game* before = Game::instance;
    TutorialGame* earlier = TutorialGame::Hub();
    manager->ExecuteTutorial();
    RunFor(1.5);
    EXPECT_EQ(Game::instance, before) << "no match of its own";
    EXPECT_EQ(TutorialGame::Hub(), earlier);
    EXPECT_EQ(std::count(hub().listeners.begin(), hub().listeners.end(), step), 1);
    EXPECT_FALSE(hub().IsDisabled(control().hero(1))) << "that match is not set up";
    EXPECT_FALSE(popup->IsVisible());
    lines.clear();
    EXPECT_EQ(GameLocal::player1HeroesSelections[0].entityId, 144);

    // In the lobby the play button starts the match, which is set up as it loads.
    auto* lobby = engine::GameObject::Create("TutorialMainMenu")->AddComponent<TutorialMainMenu>();
    auto* play = engine::GameObject::CreateUI("Play")->AddComponent<engine::Button>();
    lobby->playerButton = play;
    step->OnLevelLoaded(1, "MainMenu");
    ASSERT_EQ(play->onClick.listenerCount(), 1u);
    play->Press();
    ASSERT_TRUE(RunUntil(
        [earlier] {
            return TutorialGame::Hub() != nullptr && TutorialGame::Hub() != earlier &&
                   TutorialMatchStep::Hero(1) != nullptr &&
                   TutorialGame::Hub()->IsDisabled(TutorialMatchStep::Hero(1));
        },
        5.0));
    EXPECT_NE(Game::instance, before);
    EXPECT_TRUE(RunUntil([this] { return lines.size() == 1; }, 7.0));
    EXPECT_EQ(lines.front(), "_TUTORIAL_NEWSTEP_111");
}

}  // namespace
