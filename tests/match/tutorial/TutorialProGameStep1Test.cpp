// The first advanced step: a staged opening of a local match. Run by the manager, it empties
// the arena, lowers the heroes' life, rebuilds the first-level obstacles, names the lanes, the
// camp and the enemy core, and completes on its own timer; the next advanced step follows in
// the same match.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchFixture.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "match/tutorial/TutorialProGameStep1.h"
#include "match/tutorial/TutorialProGameStep2.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class TutorialProGameStep1Test : public tutomatchtest::TutorialMatchFixture {
protected:
    void SetUp() override {
        TutorialMatchFixture::SetUp();
        for (const char* key :
             {"_TUTORIAL_STEP_1_TXT_1", "_TUTORIAL_STEP_1_TXT_2", "_TUTORIAL_STEP_1_TXT_3"}) {
            TextManager::dictionaryUI[key] = key;
        }
        first = MakeStep<TutorialProGameStep1>("ProGameStep1");
        second = MakeStep<TutorialProGameStep2>("ProGameStep2");
        BuildManager({}, {first, second}, TutorialManager::MODE_ADVANCED, 1);
    }
    void StartMatch() {
        manager->ExecuteTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return hub().IsDisabled(TutorialMatchStep::Hero(5)); }, 5.0));
        setUpAt = engine::Time::time();
    }
    float Since() const { return engine::Time::time() - setUpAt; }

    TutorialProGameStep1* first = nullptr;
    TutorialProGameStep2* second = nullptr;
    float setUpAt = 0.0f;
};

TEST_F(TutorialProGameStep1Test, TheOpeningRebuildsTheLanesNamesThemAndHandsTheMatchOn) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    const auto launch = CallsOf("Analytics_logActivity");
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_EQ(Arg(launch[0], "activity"), "TutorialLaunch");
    EXPECT_EQ(Arg(launch[0], "activity_params"), "");
    const std::vector<int32_t> opponents = {111, 112, 113, 114};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << "slot " << i + 1;
    }
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::LOCAL);

    // The arena emptied; heroes 5 to 7 out; nothing launchable, whoever's turn it is.
    EXPECT_TRUE(control().PlayerTowersList(PLAYER_ID::PLAYER_1).empty());
    EXPECT_TRUE(control().PlayerTowersList(PLAYER_ID::PLAYER_2).empty());
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 300);
    EXPECT_FALSE(GameFunctionsController::instance->timerActive);
    EXPECT_FALSE(hub().btnShop->activeSelf());
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(hub().IsDisabled(control().hero(id)), id > 4) << "hero " << id;
    }

    // Two frames in: every hero's life drops to its share; 0.8 s later hero 4 to 12 %.
    const int shares[8] = {30, 20, 30, 10, 80, 10, 30, 20};
    Frames(3);
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(hero(id).HP(), hero(id).get_baseHP() * shares[id] / 100) << "hero " << id;
    }

    // The first-level obstacles come back 0.1 s apart, the enemy's first; the lines follow.
    const std::vector<std::pair<const char*, engine::Ref<ObstacleGroup> TutorialGame::*>> order = {
        {"RA_0", &TutorialGame::obstacleRA_0},   {"RB1_0", &TutorialGame::obstacleRB1_0},
        {"RC1_0", &TutorialGame::obstacleRC1_0}, {"BC1_0", &TutorialGame::obstacleBC1_0},
        {"BB1_0", &TutorialGame::obstacleBB1_0}, {"BA_0", &TutorialGame::obstacleBA_0}};
    std::map<std::string, float> onAt;
    struct Line {
        std::string text;
        core::Vector2 at;
        float since;
    };
    std::vector<Line> shown;
    bool reported = false;
    float reportedAt = 0.0f;
    for (int frame = 0; frame < 12 * 60 && !reported; ++frame) {
        Frames(1);
        for (const auto& [name, member] : order) {
            if (onAt.count(name) == 0 && GroupOn(hub().*member)) {
                onAt[name] = Since();
            }
        }
        if (popup->IsVisible() && (shown.empty() || shown.back().text != popup->GetText() ||
                                   shown.back().at != popup->GetPosition())) {
            shown.push_back({popup->GetText(), popup->GetPosition(), Since()});
        }
        if (!CallsOf("PlayerGateway_updatePlayerTutorial").empty()) {
            reported = true;
            reportedAt = Since();
        }
    }
    ASSERT_TRUE(reported);
    ASSERT_EQ(onAt.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_NEAR(onAt[order[i].first], 0.8f + 0.1f * static_cast<float>(i), 0.05f)
            << order[i].first;
    }
    EXPECT_FALSE(GroupOn(hub().obstacleBB2_0));
    const std::vector<Line> expected = {{"_TUTORIAL_STEP_1_TXT_1", {0.0f, 400.0f}, 1.4f},
                                        {"_TUTORIAL_STEP_1_TXT_1", {0.0f, 0.0f}, 2.4f},
                                        {"_TUTORIAL_STEP_1_TXT_1", {0.0f, -400.0f}, 3.4f},
                                        {"_TUTORIAL_STEP_1_TXT_2", {-400.0f, -400.0f}, 5.4f},
                                        {"_TUTORIAL_STEP_1_TXT_3", {800.0f, 400.0f}, 7.4f}};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].at, expected[i].at);
        EXPECT_NEAR(shown[i].since, expected[i].since, 0.05f);
    }

    // The launched match gave the first turn to the player, with nothing to launch, and was
    // registered once.
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_FALSE(hero(id).canBeActivated) << "hero " << id;
    }
    EXPECT_EQ(CallsOf("GameGateway_play").size(), 1u);

    // The step completes on its timer, about 9.4 s after the set-up.
    EXPECT_NEAR(reportedAt, 9.4f, 0.05f);
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_EQ(Arg(report[0], "finished"), "<none>");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(first->IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hero(4).circleCollider()->enabled());
    // Hero 4 is left at 12 % of its life, heroes 5 to 7 hidden with none.
    EXPECT_EQ(hero(4).HP(), static_cast<int32_t>(static_cast<float>(hero(4).get_baseHP()) * 0.12f));
    for (int32_t id = 5; id < 8; ++id) {
        EXPECT_EQ(hero(id).HP(), 0) << "hero " << id;
        EXPECT_FALSE(hero(id).gameObject()->activeSelf()) << "hero " << id;
    }
    EXPECT_EQ(manager->GetGameID(), 0);
    // The opening logs nothing after its first frames: no tutorial event at all.
    EXPECT_TRUE(CallsOf("PlayerGateway_logPlayerTutorialEvent").empty());

    // Two seconds later the second advanced step goes on in the same match.
    TutorialGame* sameHub = TutorialGame::Hub();
    ASSERT_TRUE(RunUntil([this] { return second->IsRunning(); }, 2.1));
    EXPECT_EQ(TutorialGame::Hub(), sameHub);
}

// With the match scene's own groups the opening takes the arena's walls down and raises them
// again 0.1 s apart in the rebuild's order; the bushes and the enemy portals stay down.
TEST_F(TutorialProGameStep1Test, WithTheScenesGroupsTheRebuildRaisesTheArenasWalls) {
    sceneGroups = true;
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    struct Wall {
        const char* name;
        engine::GameObject* stack;
        float at;
    };
    // The empty groups of the order (RB1_0, BB1_0) keep their beats.
    const std::vector<Wall> walls = {
        {"Stack_East", FirstLinkOf(&TutorialGame::obstacleRA_0), 0.8f},
        {"Stack_SouthCentre", FirstLinkOf(&TutorialGame::obstacleRC1_0), 1.0f},
        {"Stack_NorthCentre", FirstLinkOf(&TutorialGame::obstacleBC1_0), 1.1f},
        {"Stack_West", FirstLinkOf(&TutorialGame::obstacleBA_0), 1.3f}};
    for (const Wall& wall : walls) {
        ASSERT_NE(wall.stack, nullptr) << wall.name;
        EXPECT_EQ(wall.stack->name(), wall.name);
        EXPECT_FALSE(wall.stack->activeSelf()) << wall.name;
    }
    std::vector<engine::GameObject*> down;
    for (auto member : {&TutorialGame::bushRB2_0, &TutorialGame::bushBB2_0,
                        &TutorialGame::portalRed1, &TutorialGame::portalRed2}) {
        for (const engine::Ref<engine::GameObject>& link : (hub().*member)->links) {
            down.push_back(link.get());
        }
    }
    ASSERT_EQ(down.size(), 6u);
    for (const Wall& wall : walls) {
        ASSERT_TRUE(RunUntil([&wall] { return wall.stack->activeSelf(); }, 2.0)) << wall.name;
        EXPECT_NEAR(Since(), wall.at, 0.05f) << wall.name;
    }
    for (const engine::GameObject* object : down) {
        EXPECT_FALSE(object->activeInHierarchy()) << object->name();
    }
}

// A new account's advanced tutorial starts at the client's start, before any lobby has made the
// match's holder: the step makes one and its match starts all the same.
TEST_F(TutorialProGameStep1Test, WithoutAMatchHolderTheStepMakesOneAndStartsItsMatch) {
    engine::GameObject* holder = GameBehaviour::instance->gameObject();
    engine::Object::DestroyImmediate(holder);
    ASSERT_FALSE(GameBehaviour::instance);
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(GameBehaviour::instance);
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::LOCAL);
}

TEST_F(TutorialProGameStep1Test, AFallenCoreDoesNotEndTheMatchAndIsNotLogged) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    Frames(3);
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    RunFor(1.0);
    EXPECT_FALSE(Base_Manager::instance->gameIsEnd);
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(first->OnCoreDestroyed(control().PlayerCoreScript(PLAYER_ID::PLAYER_2)));
    EXPECT_TRUE(CallsOf("PlayerGateway_logPlayerTutorialEvent").empty());
}

TEST_F(TutorialProGameStep1Test, TheLinearMoveEndsOnItsTargetOnlyWhenClamped) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        bool clamped;
        bool beyond;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.clamped ? "clamped" : "extrapolated");
        engine::GameObject* object = engine::GameObject::Create("Moved");
        first->StartCoroutine(first->RoutineMoveLinearToPosition(
            object->transform(), {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.26f, c.clamped));
        Frames(7);
        const float midway = object->transform()->position().x;
        EXPECT_GT(midway, 2.0f);
        EXPECT_LT(midway, 9.0f);
        Frames(30);
        const float last = object->transform()->position().x;
        if (c.beyond) {
            EXPECT_GT(last, 10.0f);
        } else {
            EXPECT_EQ(last, 10.0f);
        }
        Frames(5);
        EXPECT_EQ(object->transform()->position().x, last) << "the move is over";
    }
}

}  // namespace
