// The second advanced step: after the opening it goes on in the same local match (or starts
// one of its own from the lobby), rebuilds the enemy's front, shows the first drag, lets every
// hero go again without a limit and completes once the enemy core falls: tower, portal, core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchFixture.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "match/tutorial/TutorialProGameStep1.h"
#include "match/tutorial/TutorialProGameStep2.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kPro2Keys = {"_TUTORIAL_STEP_2_TXT_2", "_TUTORIAL_STEP_2_TXT_6",
                                            "_TUTORIAL_STEP_2_TXT_7"};

class TutorialProGameStep2Test : public tutomatchtest::TutorialMatchFixture {
protected:
    void SetUp() override {
        TutorialMatchFixture::SetUp();
        for (const std::string& key : kPro2Keys) {
            TextManager::dictionaryUI[key] = key;
        }
        first = MakeStep<TutorialProGameStep1>("ProGameStep1");
        second = MakeStep<TutorialProGameStep2>("ProGameStep2");
    }
    // The advanced tutorial from its opening, up to the moment the second step runs.
    void ThroughTheOpening() {
        BuildManager({}, {first, second}, TutorialManager::MODE_ADVANCED, 1);
        manager->ExecuteTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return second->IsRunning(); }, 15.0));
        runAt = engine::Time::time();
        lines.clear();
    }
    // The advanced tutorial resumed at the second step: it starts its own match.
    void FromTheLobby() {
        BuildManager({}, {first, second}, TutorialManager::MODE_ADVANCED, 2);
        manager->ExecuteTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return hub().IsDisabled(TutorialMatchStep::Hero(5)); }, 5.0));
        runAt = engine::Time::time();
    }
    // Up to the first task: the front rebuilt and the hint on.
    void ToTheFirstTask() {
        ASSERT_TRUE(RunUntil([this] { return second->canPlay; }, 10.0));
    }
    float Since() const { return engine::Time::time() - runAt; }

    TutorialProGameStep1* first = nullptr;
    TutorialProGameStep2* second = nullptr;
    float runAt = 0.0f;
};

TEST_F(TutorialProGameStep2Test, TheSameMatchGoesOnTowerPortalCoreAndTheStepIsReported) {
    ThroughTheOpening();
    ASSERT_FALSE(HasFatalFailure());
    // Set up at once in the match of the opening: obstacles off, hero 4 back at full life, the
    // enemy's structures hidden, the match registered again under this step.
    EXPECT_EQ(TutorialGame::Hub()->listeners.size(), 1u);
    EXPECT_FALSE(GroupOn(hub().obstacleRA_0));
    EXPECT_FALSE(GroupOn(hub().portalRed1));
    EXPECT_EQ(hero(4).HP(), hero(4).get_baseHP());
    EXPECT_TRUE(control().PlayerTowersList(PLAYER_ID::PLAYER_1).empty());
    EXPECT_FALSE(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->destroyed);
    ASSERT_EQ(CallsOf("GameGateway_play").size(), 2u);
    EXPECT_EQ(Arg(CallsOf("GameGateway_play")[1], "tutorial_step"), "2");
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(hub().IsDisabled(control().hero(id)), id > 4) << "hero " << id;
    }

    // The staged front: the six obstacles together, the portals, then the towers with 300 life.
    ASSERT_TRUE(RunUntil([this] { return GroupOn(hub().obstacleRA_0); }, 1.0));
    EXPECT_TRUE(GroupOn(hub().obstacleBA_0));
    EXPECT_FALSE(GroupOn(hub().obstacleBB2_0));
    ASSERT_TRUE(RunUntil([this] { return GroupOn(hub().portalRed1); }, 1.0));
    EXPECT_NEAR(Since(), 0.55f, 0.05f);
    ASSERT_TRUE(RunUntil([this] { return GroupOn(hub().portalRed2); }, 2.0));
    EXPECT_NEAR(Since(), 1.55f, 0.05f);
    ASSERT_TRUE(RunUntil([this] { return hub().towerRed1->gameObject()->activeSelf(); }, 2.0));
    EXPECT_NEAR(Since(), 3.05f, 0.05f);
    ASSERT_TRUE(RunUntil([this] { return hub().towerRed2->gameObject()->activeSelf(); }, 2.0));
    EXPECT_NEAR(Since(), 4.05f, 0.05f);
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(tower->GetHp(), 300) << tower->gameObject()->name();
    }

    // The first task, 2.5 s later: hero 4 may go, the hint shows it, the line hides in 2 s.
    ToTheFirstTask();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(Since(), 6.55f, 0.05f);
    EXPECT_TRUE(hero(4).canBeActivated);
    EXPECT_FALSE(hero(5).canBeActivated);
    EXPECT_TRUE(second->routineHand);
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->GetText(), "_TUTORIAL_STEP_2_TXT_2");
    EXPECT_EQ(popup->GetPosition(), core::Vector2(-400.0f, -378.0f));
    EXPECT_EQ(popup->GetSize(), core::Vector2(450.0f, 100.0f));
    EXPECT_FALSE(popup->IsIconVisible());
    ASSERT_TRUE(RunUntil([this] { return !popup->IsVisible(); }, 2.1));
    ASSERT_TRUE(RunUntil([this] { return hand->IsVisible(); }, 1.5));

    // The first launch; every end of a move heals hero 4 and frees the hero for another go.
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    EXPECT_EQ(EventCount("FIRST_MOVE"), 1);
    EXPECT_FALSE(second->routineHand);
    ASSERT_TRUE(RunUntil([this] { return second->canPlayNoLimit; }, 15.0));
    ASSERT_TRUE(RunUntil([this] { return !hero(4).isMoving && hero(4).canBeActivated; }, 15.0));
    EXPECT_EQ(hero(4).HP(), hero(4).get_baseHP());
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    ASSERT_TRUE(RunUntil([this] { return !hero(4).isMoving && hero(4).canBeActivated; }, 15.0));
    EXPECT_EQ(EventCount("FIRST_MOVE"), 1);

    // A tower falls, then a portal, then the core.
    ASSERT_NE(StandingRed(false), nullptr);
    StandingRed(false)->SetHP(0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 2; }, 2.0));
    EXPECT_EQ(lines.back(), "_TUTORIAL_STEP_2_TXT_6");
    EXPECT_EQ(popup->GetPosition(), core::Vector2(0.0f, 0.0f));
    ASSERT_NE(StandingRed(true), nullptr);
    StandingRed(true)->SetHP(0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 3; }, 2.0));
    EXPECT_EQ(lines.back(), "_TUTORIAL_STEP_2_TXT_7");
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").size() == 1u);
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return CallsOf("PlayerGateway_updatePlayerTutorial").size() == 2; }));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial")[1];
    EXPECT_EQ(Arg(report, "step"), "3");
    EXPECT_EQ(Arg(report, "end_game_id"), "77");
    EXPECT_FALSE(second->IsRunning());
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(EventCount("TOWER_DESTROYED_ENEMY"), 1);
    EXPECT_EQ(EventCount("PORTAL_DESTROYED_ENEMY"), 1);
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
}

// The only hero of this match falls to a shot that lands once its move has come to rest: the
// turn never ends, so the hero must be free to move again once it is back at its base.
TEST_F(TutorialProGameStep2Test, TheHeroThatFallsInTheLongTurnMovesAgainOnceBack) {
    ThroughTheOpening();
    ToTheFirstTask();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    ASSERT_TRUE(RunUntil([this] { return second->canPlayNoLimit; }, 15.0));
    ASSERT_TRUE(RunUntil([this] { return !hero(4).isMoving && hero(4).canBeActivated; }, 15.0));
    ASSERT_TRUE(hero(4).LoseHP(hero(4).HP(), nullptr, "a tower's shot", 1));
    ASSERT_TRUE(hero(4).isDying);
    EXPECT_FALSE(hero(4).canBeActivated);
    ASSERT_TRUE(RunUntil(
        [this] {
            const HeroScript& h = hero(4);
            return h.HP() > 0 && !h.isDying && !h.isRespawning && !h.isMoving;
        },
        15.0));
    ASSERT_TRUE(RunUntil([this] { return hero(4).canBeActivated; }, 2.0));
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    EXPECT_TRUE(RunUntil([this] { return hero(4).isMoving; }, 2.0));
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
}

// The portals the opening took out come back counted for their core, through the scene's
// portal groups or, on a hub without them, through side 1's portals themselves, so that the
// core is shielded again before hero 4 may go.
class TutorialProGameStep2PortalsTest : public TutorialProGameStep2Test,
                                        public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialProGameStep2PortalsTest, TheOpeningsPortalsComeBackAndShieldTheCore) {
    const bool withGroups = GetParam();
    sceneGroups = withGroups;
    ThroughTheOpening();
    ASSERT_FALSE(HasFatalFailure());
    if (!withGroups) {
        hub().portalRed1 = {};
        hub().portalRed2 = {};
    }
    const CoreScript* core = control().PlayerCoreScript(PLAYER_ID::PLAYER_1);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->listPortals.empty());
    EXPECT_FALSE(hero(4).canBeActivated);
    ToTheFirstTask();
    ASSERT_FALSE(HasFatalFailure());
    int32_t portals = 0;
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        if (tower->IsPortal()) {
            ++portals;
            EXPECT_TRUE(tower->gameObject()->activeInHierarchy()) << tower->gameObject()->name();
            EXPECT_EQ(tower->GetHp(), 300) << tower->gameObject()->name();
        }
    }
    EXPECT_EQ(portals, 2);
    EXPECT_EQ(core->listPortals.size(), 2u);
    EXPECT_TRUE(hero(4).canBeActivated);
}

INSTANTIATE_TEST_SUITE_P(PortalGroups, TutorialProGameStep2PortalsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheScenesGroups" : "WithoutPortalGroups";
                         });

TEST_F(TutorialProGameStep2Test, FromTheLobbyItStartsItsOwnMatchWithTheOpponentFreeToMove) {
    FromTheLobby();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::LOCAL);
    EXPECT_EQ(GameLocal::player1HeroesSelections[0].entityId, 111);
    ASSERT_TRUE(RunUntil([this] { return rounds().player_turn == PLAYER_ID::PLAYER_2; }, 3.0));
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(hero(id).canBeActivated, id < 4) << "hero " << id;
    }
    ASSERT_EQ(CallsOf("GameGateway_play").size(), 1u);
    EXPECT_TRUE(CallsOf("Analytics_logActivity").empty());
    ToTheFirstTask();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(hero(4).canBeActivated);
}

TEST_F(TutorialProGameStep2Test,
       TheHintStopsOnASelectionAndComesBackOnAReleaseUntilTheFirstLaunch) {
    FromTheLobby();
    ASSERT_FALSE(HasFatalFailure());
    // Before the task a release starts no hint.
    second->OnPointerUp();
    EXPECT_FALSE(second->routineHand);
    ToTheFirstTask();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(second->routineHand);
    second->OnSelectHero(hero(4).gameObject());
    EXPECT_FALSE(second->routineHand);
    EXPECT_FALSE(hand->IsVisible());
    second->OnPointerUp();
    EXPECT_TRUE(second->routineHand);
    ASSERT_TRUE(RunUntil([this] { return hand->IsVisible(); }, 1.5));
    second->OnHeroBeginMove();
    EXPECT_FALSE(second->routineHand);
    EXPECT_FALSE(hand->IsVisible());
    second->OnPointerUp();
    EXPECT_FALSE(second->routineHand);
}

TEST_F(TutorialProGameStep2Test, StructuresFallenEarlyBringTheirLinesOneAfterTheOther) {
    FromTheLobby();
    ASSERT_FALSE(HasFatalFailure());
    ToTheFirstTask();
    ASSERT_FALSE(HasFatalFailure());
    // Tower and portal already down when the first move ends: both lines at once, the second
    // in place of the first on the same frame.
    hub().OnTowerDestroyed(hub().towerRed1.get());
    hub().OnPortalDestroyed(StandingRed(true));
    lines.clear();
    hub().OnHeroEndMove();
    RunFor(0.05);
    EXPECT_EQ(lines, std::vector<std::string>{"_TUTORIAL_STEP_2_TXT_7"});
    // The player's own core: the end button, and the step waits on.
    EXPECT_TRUE(second->OnCoreDestroyed(control().PlayerCoreScript(PLAYER_ID::PLAYER_2)));
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    EXPECT_FALSE(second->coreDestroyed);
    RunFor(1.0);
    EXPECT_TRUE(second->IsRunning());
}

}  // namespace
