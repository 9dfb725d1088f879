// The first beginner match: started from the tutorial's manager as the lobby does, it loads the
// real match scene, cuts the arena down to its lesson, talks the player through the first
// launch and the order of the enemy structures, and reports the step once the enemy core falls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/HeroInfo_Manager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep1.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "support/GatewayRecorder.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kLineKeys = {
    "_TUTORIAL_NEWSTEP_1_TXT_1", "_TUTORIAL_NEWSTEP_1_TXT_2", "_TUTORIAL_NEWSTEP_1_TXT_3",
    "_TUTORIAL_NEWSTEP_1_TXT_4", "_TUTORIAL_STEP_2_TXT_6",    "_TUTORIAL_STEP_2_TXT_7"};

class TutorialGameStep1Test : public tutorialsupport::TutorialMatchFixtureBase {
protected:
    void SetUp() override {
        SetUpTutorialMatch();
        // Every line shows its own key, so that the order of the keys can be read back.
        for (const std::string& key : kLineKeys) {
            TextManager::dictionaryUI[key] = key;
        }
        BuildManager();
    }

    void TearDown() override { TearDownTutorialMatch(); }

    // The boot scene's tutorial objects: the manager, its canvas with the narrator pop-up and
    // the hand, and the match step as the beginner sequence's first step.
    void BuildManager() {
        engine::GameObject* root = MakeTutorialObjects();
        step = engine::GameObject::Create("GameStep1", root->transform())
                   ->AddComponent<TutorialGameStep1>();
        manager->stepsBeginner.emplace_back(step);
        root->SetActive(true);
        manager->LoadExternal(core::Value::Table({{"mode", "1"}, {"current_step", "1"}}));
    }

    bool HeroIsMoving(int32_t id) const { return hero(id).isMoving; }
    // A drag from the hero towards the middle of the arena, well inside the screen.
    bool LaunchTowardsTheMiddle(int32_t id) const {
        const core::Vector3 at = hero(id).transform()->position();
        const float degrees = std::atan2(-at.y, -at.x) * 180.0f / 3.14159265f;
        return matchtest::ScriptedLaunch(id, degrees, 150.0f);
    }
    // Starts the step as the manager does and waits for the set-up in the loaded match.
    void StartMatch() {
        manager->ExecuteTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return !lines.empty(); }, 10.0));
    }
    // Through the three opening lines up to the drag hint.
    void ReadOpening() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(RunUntil([this, i] { return static_cast<int>(lines.size()) == i + 1; }));
            TapLine();
        }
        ASSERT_TRUE(RunUntil([this] { return step->canPlay; }, 1.0));
    }
    TutorialGame& hub() const { return *TutorialGame::Hub(); }
    TowerScript* StandingRed(bool portal) const {
        for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
            if (tower->IsPortal() == portal) {
                return tower;
            }
        }
        return nullptr;
    }

    TutorialGameStep1* step = nullptr;
};

TEST_F(TutorialGameStep1Test, TheMatchIsPlayedThroughItsScriptAndTheStepIsReported) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());

    // The rosters: the player's deck for side 2, the fixed opponents at tier 1 for side 1.
    const std::vector<int32_t> opponents = {148, 147, 149, 146};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << "slot " << i + 1;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << "slot " << i + 1;
    }
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 117);
    EXPECT_EQ(GameLocal::player2HeroesSelections[3].entityId, 126);
    EXPECT_TRUE(GameConstants::isTutorial);
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::LOCAL);

    // The arena cut down to the lesson.
    TutorialGame& hub = *TutorialGame::Hub();
    for (int32_t id = 0; id < 8; ++id) {
        HeroScript* h = control().hero(id);
        if (h == nullptr) {
            continue;
        }
        EXPECT_EQ(hub.IsDisabled(h), id < 4) << "hero " << id;
        EXPECT_EQ(h->gameObject()->activeSelf(), id >= 4) << "hero " << id;
        EXPECT_FALSE(h->canBeActivated) << "hero " << id;
    }
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 300);
    EXPECT_TRUE(control().PlayerTowersList(PLAYER_ID::PLAYER_1).empty());
    EXPECT_TRUE(control().PlayerTowersList(PLAYER_ID::PLAYER_2).empty());
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);
    EXPECT_FALSE(GameFunctionsController::instance->IsResourceActives());
    EXPECT_FALSE(hub.btnShop->activeSelf());
    EXPECT_EQ(Round_Manager::instance->player_turn, PLAYER_ID::PLAYER_2);
    // The game record is asked for once and its id kept.
    ASSERT_EQ(CallsOf("GameGateway_play").size(), 1u);
    EXPECT_EQ(Arg(CallsOf("GameGateway_play")[0], "type"), "tutorial");
    EXPECT_EQ(manager->GetGameID(), 77);

    ReadOpening();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(hero(4).canBeActivated);
    EXPECT_FALSE(hero(5).canBeActivated);

    // The first launch; whatever hero 4 hits, it comes to rest with full life.
    hero(4).setHP(hero(4).get_baseHP() / 2);
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    EXPECT_EQ(EventCount("FIRST_MOVE"), 1);
    ASSERT_TRUE(RunUntil([this] { return step->hasDoneFirstMove; }, 15.0));
    EXPECT_EQ(hero(4).HP(), hero(4).get_baseHP());

    // The reveal: the enemy towers and portals come back with 300 life, then the tower line.
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 4; }, 5.0));
    EXPECT_EQ(control().PlayerTowersList(PLAYER_ID::PLAYER_1).size(), 4u);
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(tower->GetHp(), 300) << tower->gameObject()->name();
    }
    // Hero 4's face went grey when its first move ended with no move left; free again, it
    // shows its colours as the others do.
    EXPECT_TRUE(hero(4).grayscale);
    TapLine();
    ASSERT_TRUE(RunUntil([this] { return step->canPlayNoLimit; }, 1.0));
    for (int32_t id = 4; id < 8; ++id) {
        EXPECT_TRUE(hero(id).canBeActivated) << "hero " << id;
        EXPECT_FALSE(hero(id).grayscale) << "hero " << id;
    }

    // Without a move limit the same hero goes again in the same turn; the launch is logged
    // once only.
    ASSERT_TRUE(RunUntil([this] { return !HeroIsMoving(4) && hero(4).canBeActivated; }, 15.0));
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    EXPECT_FALSE(hero(4).canBeActivated);
    ASSERT_TRUE(RunUntil([this] { return !HeroIsMoving(4) && hero(4).canBeActivated; }, 15.0));
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    ASSERT_TRUE(RunUntil([this] { return !HeroIsMoving(4) && hero(4).canBeActivated; }, 15.0));
    EXPECT_EQ(EventCount("FIRST_MOVE"), 1);
    EXPECT_EQ(Round_Manager::instance->player_turn, PLAYER_ID::PLAYER_2);

    // A tower falls: the portal line; a portal falls: the core line.
    ASSERT_NE(StandingRed(false), nullptr);
    StandingRed(false)->SetHP(0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 5; }, 2.0));
    TapLine();
    ASSERT_NE(StandingRed(true), nullptr);
    StandingRed(true)->SetHP(0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 6; }, 2.0));
    TapLine();
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    // The core falls: the match ends with the player as winner and the step is reported.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 2.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);

    EXPECT_EQ(lines, kLineKeys);
    EXPECT_EQ(EventCount("TOWER_DESTROYED_ENEMY"), 1);
    EXPECT_EQ(EventCount("PORTAL_DESTROYED_ENEMY"), 1);
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
}

// Each line that names what to destroy rings it on the arena, as long as it stands: the towers
// (the portal's shield generators), then the portals, then the core.
TEST_F(TutorialGameStep1Test, WhatTheNarratorAsksToDestroyIsRingedOnTheArena) {
    StartMatch();
    ReadOpening();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 4; }, 20.0));
    const auto ringed = [](const engine::Component* structure, const char* child) {
        const engine::Transform* ring = structure->transform()->Find(child);
        if (ring == nullptr || !ring->gameObject()->activeInHierarchy()) {
            return false;
        }
        const auto* picture = ring->gameObject()->GetComponent<engine::SpriteRenderer>();
        return picture != nullptr && picture->sprite != nullptr;
    };
    const auto red = [this](bool portals) {
        std::vector<TowerScript*> found;
        for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
            if (tower->IsPortal() == portals) {
                found.push_back(tower);
            }
        }
        return found;
    };
    CoreScript* core = control().PlayerCoreScript(PLAYER_ID::PLAYER_1);
    ASSERT_EQ(red(false).size(), 2u);
    for (TowerScript* tower : red(false)) {
        EXPECT_TRUE(ringed(tower, "Target")) << tower->gameObject()->name();
    }
    for (TowerScript* portal : red(true)) {
        EXPECT_FALSE(ringed(portal, "Target")) << portal->gameObject()->name();
    }
    EXPECT_FALSE(ringed(core, "Targeted"));
    TapLine();
    // Still ringed in play, whatever the aim shows meanwhile.
    red(false)[0]->transform()->Find("Target")->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_TRUE(ringed(red(false)[0], "Target"));

    red(false)[0]->SetHP(0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 5; }, 2.0));
    for (TowerScript* tower : red(false)) {
        if (tower->gameObject()->activeInHierarchy()) {
            EXPECT_FALSE(ringed(tower, "Target")) << tower->gameObject()->name();
        }
    }
    ASSERT_FALSE(red(true).empty());
    for (TowerScript* portal : red(true)) {
        EXPECT_TRUE(ringed(portal, "Target")) << portal->gameObject()->name();
    }
    TapLine();
    red(true)[0]->SetHP(0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 6; }, 2.0));
    EXPECT_TRUE(ringed(core, "Targeted"));
}

TEST_F(TutorialGameStep1Test, TheDragHintStopsOnATouchAndComesBackAfterAReleaseWithoutALaunch) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    ReadOpening();
    ASSERT_FALSE(HasFatalFailure());
    // The hint waits 1 s, then shows the hand on hero 4.
    EXPECT_FALSE(hand->IsVisible());
    ASSERT_TRUE(RunUntil([this] { return hand->IsVisible(); }, 1.5));

    // A touch on hero 4 ends the hint; its release without a drag starts it again.
    const core::Vector2 on = MatchPointer::WorldToScreen(hero(4).transform()->position());
    engine::Input::QueuePointerDown(-1, on);
    Frames(1);
    if (control().goSelectedHero.get() != hero(4).gameObject()) {
        hero(4).OnPointerDown();
    }
    ASSERT_EQ(control().goSelectedHero.get(), hero(4).gameObject());
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_FALSE(step->routineHand);
    engine::Input::QueuePointerUp(-1, on);
    Frames(1);
    EXPECT_TRUE(step->routineHand);
    EXPECT_FALSE(step->hasStartedFirstMove);
    EXPECT_FALSE(hand->IsVisible());
    ASSERT_TRUE(RunUntil([this] { return hand->IsVisible(); }, 1.5));

    // Once a hero was launched, neither a release nor anything else brings the hint back.
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    EXPECT_FALSE(step->routineHand);
    EXPECT_FALSE(hand->IsVisible());
    step->OnPointerUp();
    EXPECT_FALSE(step->routineHand);
    RunUntil([] { return false; }, 3.0);
    EXPECT_FALSE(hand->IsVisible());
}

TEST_F(TutorialGameStep1Test, OnlyTheFirstHeroIsHealedAtTheEndOfAMove) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    hero(4).setHP(10);
    hero(5).setHP(10);
    step->OnHeroEndMove();
    EXPECT_EQ(hero(4).HP(), hero(4).get_baseHP());
    EXPECT_EQ(hero(5).HP(), 10);
    EXPECT_TRUE(step->hasDoneFirstMove);
}

// The turn of this match never ends, so a hero that falls (to a structure's return fire) and
// comes back at its base must be free to move again: before, it stood there for good, and with
// the other heroes spent nothing on the arena could move.
TEST_F(TutorialGameStep1Test, AHeroThatFallsInTheLongTurnMovesAgainOnceBack) {
    StartMatch();
    ReadOpening();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(LaunchTowardsTheMiddle(4));
    ASSERT_TRUE(RunUntil([this] { return lines.size() == 4; }, 15.0));
    TapLine();
    ASSERT_TRUE(RunUntil([this] { return step->canPlayNoLimit; }, 1.0));
    ASSERT_TRUE(hero(5).canBeActivated);

    // Hero 5 falls once its move has come to rest, to a structure's shot still on its way.
    ASSERT_TRUE(RunUntil([this] { return !HeroIsMoving(4); }, 15.0));
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(5));
    ASSERT_TRUE(RunUntil([this] { return HeroIsMoving(5); }, 2.0));
    ASSERT_TRUE(RunUntil([this] { return !HeroIsMoving(5) && hero(5).canBeActivated; }, 15.0));
    ASSERT_TRUE(hero(5).LoseHP(hero(5).HP(), nullptr, "a tower's return fire", 1));
    ASSERT_TRUE(hero(5).isDying);
    EXPECT_FALSE(hero(5).canBeActivated);
    ASSERT_TRUE(RunUntil(
        [this] {
            const HeroScript& h = hero(5);
            return h.HP() > 0 && !h.isDying && !h.isRespawning && !HeroIsMoving(5);
        },
        15.0));
    ASSERT_TRUE(RunUntil([this] { return hero(5).canBeActivated; }, 2.0));
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(LaunchTowardsTheMiddle(5));
    EXPECT_TRUE(RunUntil([this] { return HeroIsMoving(5); }, 2.0));
    EXPECT_EQ(Round_Manager::instance->player_turn, PLAYER_ID::PLAYER_2);
}

TEST_F(TutorialGameStep1Test, ThePlayersOwnFallenCoreShowsTheEndButtonsAndLeavesTheStepWaiting) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    CoreScript* own = control().PlayerCoreScript(PLAYER_ID::PLAYER_2);
    ASSERT_NE(own, nullptr);
    // The match's own end goes on (the answer is true) and the step is not complete.
    EXPECT_TRUE(step->OnCoreDestroyed(own));
    EXPECT_FALSE(step->coreDestroyed);
    EXPECT_EQ(EventCount("CORE_DESTROYED_PLAYER"), 1);
    ASSERT_TRUE(Base_Manager::instance->endGame);
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    RunUntil([] { return false; }, 3.0);
    EXPECT_TRUE(step->IsRunning());
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());
}

TEST_F(TutorialGameStep1Test, RunInsideAMatchResetsTheEnemyCoreAndSetsUpAtOnce) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    step->Stop();
    CoreScript* enemy = control().PlayerCoreScript(PLAYER_ID::PLAYER_1);
    enemy->destroyed = true;
    enemy->SetLife(900);
    hub().SetHeroDisabled(control().hero(0), false);
    // The opponents' rows, missing from the content's catalogue, with a base life of 100.
    for (size_t slot = 0; slot < 4; ++slot) {
        auto row = std::make_shared<HeroInfo_Manager::HeroInfo>();
        row->uniqueID = static_cast<int32_t>(slot);
        row->base_HP = 100;
        HeroInfo_Manager::instance().player1HeroesInfo[slot] = row;
    }
    lines.clear();

    step->Run();
    EXPECT_FALSE(enemy->destroyed);
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(enemy->GetLife(), 300);
    EXPECT_TRUE(hub().IsDisabled(control().hero(0)));
    // The opponents start with a share of their base life.
    const int32_t shares[4] = {80, 10, 30, 20};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(), shares[id]) << "hero " << id;
    }
    // The manager already holds the match's record: it is not asked for again.
    EXPECT_EQ(CallsOf("GameGateway_play").size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return !lines.empty(); }, 5.0));
    EXPECT_EQ(lines.front(), kLineKeys.front());
}

}  // namespace
