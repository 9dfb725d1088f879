// The tutorial's hub in the match scene: delivery to its listeners, the heroes out of play and
// the match's questions about them, the arena switches, the fallen core's answer deciding the
// end of match, and which hooks the match raises only during the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "match/api/TutorialGameListener.h"
#include "match/arena/BoostBumper.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroArena.h"
#include "match/session/Base_Manager.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/TutorialGame.h"
#include "platform/socket/wire/SocketObject.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Writes down every hook it hears, by name; answers the fallen core with `coreAnswer`.
class RecordingListener : public TutorialGameListener {
public:
    std::vector<std::string> heard;
    bool coreAnswer = true;
    PLAYER_ID visibility = PLAYER_ID::NEUTRAL;
    core::Value config;
    std::function<void()> onPointerUp;

    int Count(const std::string& hook) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), hook));
    }

    void OnSelectHero(engine::GameObject*) override { heard.push_back("OnSelectHero"); }
    void OnPointerUp() override {
        heard.push_back("OnPointerUp");
        if (onPointerUp) {
            onPointerUp();
        }
    }
    void OnHeroBeginMove() override { heard.push_back("OnHeroBeginMove"); }
    void OnHeroEndMove() override { heard.push_back("OnHeroEndMove"); }
    void OnPortalDestroyed(TowerScript*) override { heard.push_back("OnPortalDestroyed"); }
    void OnTutorialConfig(const core::Value& param) override {
        heard.push_back("OnTutorialConfig");
        config = param;
    }
    void OnTowerHit(TowerScript*) override { heard.push_back("OnTowerHit"); }
    void OnTowerDestroyed(TowerScript*) override { heard.push_back("OnTowerDestroyed"); }
    void OnPortalHit(TowerScript*) override { heard.push_back("OnPortalHit"); }
    void OnCoreHit() override { heard.push_back("OnCoreHit"); }
    void OnGameReady() override { heard.push_back("OnGameReady"); }
    bool OnCoreDestroyed(CoreScript*) override {
        heard.push_back("OnCoreDestroyed");
        return coreAnswer;
    }
    void OnHeroKilled(HeroScript*) override { heard.push_back("OnHeroKilled"); }
    void OnHeroCheckNextMove(HeroScript*) override { heard.push_back("OnHeroCheckNextMove"); }
    void OnRoundManagerInit() override { heard.push_back("OnRoundManagerInit"); }
    void OnLaunchRound(PLAYER_ID, int32_t) override { heard.push_back("OnLaunchRound"); }
    void OnGoldObtained(int32_t) override { heard.push_back("OnGoldObtained"); }
    void OnHeroUseBumper(HeroScript*, BoostBumper*) override { heard.push_back("OnHeroUseBumper"); }
    void OnHeroTakeJungle(HeroScript*, Jungle*) override { heard.push_back("OnHeroTakeJungle"); }
    void OnShowMenuItem() override { heard.push_back("OnShowMenuItem"); }
    void OnHideMenuItem() override { heard.push_back("OnHideMenuItem"); }
    void OnSetMenuItemVisibility(PLAYER_ID player) override {
        heard.push_back("OnSetMenuItemVisibility");
        visibility = player;
    }
    void OnEndTurnButtonClick() override { heard.push_back("OnEndTurnButtonClick"); }
};

class TutorialGameTest : public matchtest::HeroArenaTest {
protected:
    void SetUp() override {
        HeroArenaTest::SetUp();
        StartFirstTurn();
        ASSERT_NE(TutorialGame::Hub(), nullptr);
    }
    void TearDown() override {
        GameConstants::isTutorial = false;
        HeroArenaTest::TearDown();
    }
    TutorialGame& hub() { return *TutorialGame::Hub(); }
    TowerScript& Structure(const std::string& name) {
        for (const auto& tower : control().FullTowersList()) {
            if (tower && tower->gameObject()->name() == name) {
                return *tower;
            }
        }
        ADD_FAILURE() << "no structure " << name;
        return *control().FullTowersList().front();
    }
};

TEST_F(TutorialGameTest, TheSceneHubIsTheFrontDoorAndASecondOneRemovesItself) {
    EXPECT_EQ(TutorialGameHub::Current(), &hub());
    // The scene's references point at the arena's objects; what the arena lacks stays unset.
    EXPECT_EQ(hub().river.get(), engine::GameObject::Find("River"));
    ASSERT_TRUE(hub().towerRed1);
    EXPECT_EQ(hub().towerRed1->owner, PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(hub().towerRed1->IsPortal());
    EXPECT_FALSE(hub().obstacleBA_0);
    EXPECT_TRUE(hub().mainCamera);
    EXPECT_TRUE(hub().btnShop);

    engine::Ref<engine::GameObject> second(engine::GameObject::Create("SecondHub"));
    second->AddComponent<TutorialGame>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(TutorialGameHub::Current(), &hub());

    engine::Destroy(hub().gameObject());
    Frames(1);
    EXPECT_EQ(TutorialGame::Hub(), nullptr);
    EXPECT_EQ(TutorialGameHub::Current(), nullptr);
}

TEST_F(TutorialGameTest, ChangesToTheListenersDuringAHookApplyFromTheNextOne) {
    RecordingListener first;
    RecordingListener second;
    RecordingListener late;
    hub().RegisterListener(&first);
    hub().RegisterListener(&first);  // once only
    hub().RegisterListener(&second);
    // The first one leaves and brings a new one in while the hook is delivered.
    first.onPointerUp = [&] {
        hub().UnregisterListener(&first);
        hub().RegisterListener(&late);
    };
    hub().OnPointerUp();
    EXPECT_EQ(first.Count("OnPointerUp"), 1);
    EXPECT_EQ(second.Count("OnPointerUp"), 1);
    EXPECT_EQ(late.Count("OnPointerUp"), 0);
    hub().OnPointerUp();
    EXPECT_EQ(first.Count("OnPointerUp"), 1);
    EXPECT_EQ(second.Count("OnPointerUp"), 2);
    EXPECT_EQ(late.Count("OnPointerUp"), 1);
    // Unregistering one that is not there is harmless.
    hub().UnregisterListener(&first);
    EXPECT_EQ(hub().listeners.size(), 2u);
}

TEST_F(TutorialGameTest, OnlyTheFirstListenerAnswersForAFallenCore) {
    EXPECT_TRUE(hub().OnCoreDestroyed(nullptr));
    RecordingListener first;
    RecordingListener second;
    first.coreAnswer = false;
    hub().RegisterListener(&first);
    hub().RegisterListener(&second);
    EXPECT_FALSE(hub().OnCoreDestroyed(nullptr));
    EXPECT_EQ(first.Count("OnCoreDestroyed"), 1);
    EXPECT_EQ(second.Count("OnCoreDestroyed"), 0);
}

TEST_F(TutorialGameTest, TheFallenCoreEndsTheMatchOnlyWhenTheStepSaysSo) {
    struct Case {
        const char* name;
        bool tutorial;
        bool withListener;
        bool answer;
        bool ends;
    };
    const Case cases[] = {
        {"outside the tutorial the match always ends", false, true, false, true},
        {"a tutorial without a step ends it", true, false, false, true},
        {"the step keeps the match going", true, true, false, false},
        {"the step lets it end", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RecordingListener step;
        step.coreAnswer = c.answer;
        if (c.withListener) {
            hub().RegisterListener(&step);
        }
        GameConstants::isTutorial = c.tutorial;
        CoreScript* core = control().PlayerCoreScript(PLAYER_ID::PLAYER_2);
        ASSERT_NE(core, nullptr);
        core->SetLife(0);
        EXPECT_TRUE(core->destroyed);
        EXPECT_EQ(Base_Manager::IsGameEnded(), c.ends);
        EXPECT_EQ(step.Count("OnCoreDestroyed"), c.tutorial && c.withListener ? 1 : 0);
        hub().UnregisterListener(&step);
    }
}

TEST_F(TutorialGameTest, ADisabledHeroIsListedOnceCannotMoveAndTakesNoHits) {
    HeroScript& h = hero(4);
    hub().SetHeroDisabled(&h, true);
    hub().SetHeroDisabled(&h, true);
    ASSERT_EQ(hub().GetDisabledHeroes().size(), 1u);
    EXPECT_FALSE(h.gameObject()->activeSelf());
    EXPECT_FALSE(hub().CanMove(&h));
    EXPECT_TRUE(hub().IsInvincible(&h));
    EXPECT_TRUE(hub().CanMove(&hero(5)));

    // The match asks the hub only during the tutorial.
    GameConstants::isTutorial = true;
    h.gameObject()->SetActive(true);
    h.canBeActivated = false;
    h.set_canBeActivated(true);
    EXPECT_FALSE(h.canBeActivated);
    const int32_t life = h.HP();
    h.LoseHP(30, nullptr, "test", 1);
    EXPECT_EQ(h.HP(), life);
    // Its start of turn is skipped, the other heroes' is not.
    h.firstMove = false;
    hero(5).firstMove = false;
    h.OnBeginTurn();
    hero(5).OnBeginTurn();
    EXPECT_FALSE(h.firstMove);
    EXPECT_TRUE(hero(5).firstMove);
    GameConstants::isTutorial = false;
    h.set_canBeActivated(true);
    EXPECT_TRUE(h.canBeActivated);
    h.LoseHP(30, nullptr, "test", 1);
    EXPECT_EQ(h.HP(), life - 30);

    // Enabling takes it off the list; enabling one never disabled still switches it on.
    hub().SetHeroDisabled(&h, false);
    EXPECT_TRUE(hub().GetDisabledHeroes().empty());
    EXPECT_TRUE(h.gameObject()->activeSelf());
    hero(6).gameObject()->SetActive(false);
    hub().SetHeroDisabled(&hero(6), false);
    EXPECT_TRUE(hero(6).gameObject()->activeSelf());
}

TEST_F(TutorialGameTest, AHeroKilledAndHealedInTheHookDoesNotDie) {
    struct Healer : RecordingListener {
        void OnHeroKilled(HeroScript* hero) override {
            RecordingListener::OnHeroKilled(hero);
            hero->setHP(10);
            hero->set_HP(10);
        }
    } healer;
    hub().RegisterListener(&healer);
    sync().Start_Sampler("test");
    HeroScript& h = hero(4);
    h.LoseHP(h.HP() + 50, nullptr, "test", 1);
    EXPECT_EQ(healer.Count("OnHeroKilled"), 1);
    EXPECT_EQ(h.HP(), 10);
    EXPECT_EQ(h.deadNbRound, 0);
}

TEST_F(TutorialGameTest, TheStructureSwitchesOnlyTakeTheirOwnKindOut) {
    TowerScript& tower = Structure("Tower_P1_Bottom");
    TowerScript& portal = Structure("Portal_P1");
    TowerScript& blueTower = Structure("Tower_P2_Bottom");
    hub().SetRedTowersActives(true, false);
    hub().SetRedPortalsActives(true, false);
    EXPECT_TRUE(tower.gameObject()->activeSelf());
    EXPECT_TRUE(portal.gameObject()->activeSelf());

    hub().SetRedPortalsActives(false, false);
    EXPECT_FALSE(portal.gameObject()->activeSelf());
    EXPECT_TRUE(tower.gameObject()->activeSelf());
    hub().SetRedTowersActives(false, true);
    EXPECT_FALSE(tower.gameObject()->activeSelf());
    EXPECT_TRUE(blueTower.gameObject()->activeSelf());
    // Enabling does not bring them back.
    hub().SetAllTowersActives(true);
    hub().SetAllPortalsActives(true);
    EXPECT_FALSE(tower.gameObject()->activeSelf());
    EXPECT_FALSE(portal.gameObject()->activeSelf());

    hub().SetRiverActives(false);
    EXPECT_FALSE(hub().river->activeSelf());
    hub().SetRiverActives(true);
    EXPECT_TRUE(hub().river->activeSelf());
    hub().SetBoostersEnabled(false);
    EXPECT_FALSE(hub().boosterRA_2->activeSelf());
    // The groups the arena lacks are skipped.
    hub().SetObstaclesEnabled(false);
    hub().SetBushsEnabled(false);
}

// Each hook raised by the match code, and whether it is raised only during the tutorial.
TEST_F(TutorialGameTest, TheGuardedHooksAreRaisedOnlyDuringTheTutorial) {
    struct Case {
        const char* hook;
        bool tutorialOnly;
        std::function<void()> raise;
    };
    const std::vector<Case> cases = {
        {"OnTowerHit", true,
         [this] { Structure("Tower_P2_Bottom").DamageTower(hero(0).gameObject(), 1.0f); }},
        {"OnPortalHit", true,
         [this] { Structure("Portal_P2").DamagePortal(hero(0).gameObject(), 1.0f); }},
        {"OnTowerDestroyed", false,
         [this] {
             // The test arena's defines give no gold for a fall.
             core::Log::ExpectMessage(core::LogLevel::Warning, "no define GOLD_POP_");
             Structure("Tower_P2_Bottom").DestroyTower(false, false);
         }},
        {"OnPortalDestroyed", false,
         [this] {
             core::Log::ExpectMessage(core::LogLevel::Warning, "no define GOLD_POP_");
             Structure("Portal_P2").DestroyPortal();
         }},
        {"OnHeroBeginMove", false,
         [this] {
             control().MoveHero(hero(0).gameObject(), {0.0f, 1.0f}, 300.0f, false, true);
         }},
        {"OnCoreHit", false,
         [this] {
             control().PlayerCoreScript(PLAYER_ID::PLAYER_2)->damageCore(nullptr, nullptr, 1.0f);
         }},
        {"OnSelectHero", true, [this] { control().SelectHero(hero(1).gameObject()); }},
        {"OnHeroCheckNextMove", true, [this] { hero(0).CheckNextMove(); }},
        {"OnHeroEndMove", false,
         [this] {
             hero(0).isMoving = true;
             hero(0).set_isMoving(false);
         }},
        {"OnGameReady", false, [this] { rounds().StartTutorialRound(PLAYER_ID::PLAYER_1); }},
        {"OnRoundManagerInit", true, [this] { rounds().Init(PLAYER_ID::PLAYER_2); }},
        {"OnLaunchRound", true, [this] { rounds().OnLaunchRound(); }},
        {"OnEndTurnButtonClick", true,
         [this] {
             rounds().player_turn = PLAYER_ID::PLAYER_2;
             rounds().TimerTurn = 10.0f;
             rounds().Btn_EndTurn();
         }},
        {"OnGoldObtained", true, [this] { Resources_Manager::instance->AddGold(false); }},
        {"OnShowMenuItem", true,
         [this] {
             SubMenuPanel* shop = SubMenuPanel::instance.get();
             shop->isSubMenuDisplayed = false;
             shop->showSubMenuItems();
         }},
        {"OnHideMenuItem", true, [this] { SubMenuPanel::instance->HideWithBackBtn(); }},
        {"OnHeroUseBumper", true,
         [this] {
             engine::GameObject::Find("BoostBumper_0")
                 ->GetComponent<BoostBumper>()
                 ->OnHitByHeroReplay(&hero(0));
         }},
        {"OnHeroTakeJungle", true,
         [this] {
             // The camps stand hidden until their first round: reach one through its parent.
             engine::GameObject::Find("Jungles")
                 ->transform()
                 ->Find("Jungle_B_A")
                 ->gameObject()
                 ->GetComponent<Jungle>()
                 ->ManageCollision(hero(0));
         }},
    };
    for (const Case& c : cases) {
        for (bool tutorial : {false, true}) {
            SCOPED_TRACE(std::string(c.hook) + (tutorial ? " in a tutorial" : " outside"));
            TearDown();
            SetUp();
            RecordingListener step;
            hub().RegisterListener(&step);
            GameConstants::isTutorial = tutorial;
            c.raise();
            GameConstants::isTutorial = false;
            const int expected = tutorial || !c.tutorialOnly ? 1 : 0;
            EXPECT_EQ(step.Count(c.hook), expected);
            if (TutorialGame* h = TutorialGame::Hub()) {
                h->UnregisterListener(&step);
            }
        }
    }
}

TEST_F(TutorialGameTest, TheEndTurnButtonIsHeardOnlyOnThePlayersTurnWithTimeLeft) {
    RecordingListener step;
    hub().RegisterListener(&step);
    GameConstants::isTutorial = true;
    const struct {
        PLAYER_ID turn;
        float timeLeft;
        int heard;
    } cases[] = {
        {PLAYER_ID::PLAYER_2, 5.0f, 1},
        {PLAYER_ID::PLAYER_2, 0.0f, 0},
        {PLAYER_ID::PLAYER_1, 5.0f, 0},
    };
    for (const auto& c : cases) {
        step.heard.clear();
        rounds().player_turn = c.turn;
        rounds().TimerTurn = c.timeLeft;
        rounds().Forced_EndTurn();
        control().isEndTurnRequested = false;
        EXPECT_EQ(step.Count("OnEndTurnButtonClick"), c.heard)
            << static_cast<int>(c.turn) << " " << c.timeLeft;
    }
}

TEST_F(TutorialGameTest, TheShopSwitchTellsWhichSidesCardsShow) {
    RecordingListener step;
    hub().RegisterListener(&step);
    GameConstants::isTutorial = true;
    SubMenuPanel* shop = SubMenuPanel::instance.get();
    ASSERT_NE(shop, nullptr);
    shop->OnButtonSwitchPlayerUIClick();
    EXPECT_EQ(step.visibility, PLAYER_ID::PLAYER_1);
    shop->OnButtonSwitchPlayerUIClick();
    EXPECT_EQ(step.visibility, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(step.Count("OnSetMenuItemVisibility"), 2);
}

TEST_F(TutorialGameTest, TheRevealStepsShowTheChosenHalves) {
    // The test arena's structures carry no link or shield pictures: give each one hidden ones.
    const auto hidden = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return engine::Ref<engine::GameObject>(object);
    };
    for (const auto& tower : control().FullTowersList()) {
        tower->imgLinksTower = hidden("Link");
        tower->goShieldLinked = hidden("Shield");
    }
    CoreScript* red = control().PlayerCoreScript(PLAYER_ID::PLAYER_1);
    CoreScript* blue = control().PlayerCoreScript(PLAYER_ID::PLAYER_2);
    for (CoreScript* core : {red, blue}) {
        core->shield = hidden("CoreShield");
        core->link = hidden("CoreLink");
    }
    rounds().ShowCoreShield(true, false);
    EXPECT_TRUE(red->shield->activeSelf());
    EXPECT_FALSE(blue->shield->activeSelf());
    rounds().ShowPlayerPortalShield(false, true);
    EXPECT_FALSE(red->link->activeSelf());
    EXPECT_TRUE(blue->link->activeSelf());
    rounds().ShowTowerLink();
    for (const auto& tower : control().FullTowersList()) {
        SCOPED_TRACE(tower->gameObject()->name());
        EXPECT_EQ(tower->imgLinksTower->activeSelf(), !tower->IsPortal());
        EXPECT_EQ(tower->goShieldLinked->activeSelf(),
                  !tower->IsPortal() && tower->owner == PLAYER_ID::PLAYER_2);
    }
}

TEST_F(TutorialGameTest, TheMatchServersTutorialConfigReachesTheStepAsItCame) {
    RecordingListener step;
    hub().RegisterListener(&step);
    platform::SocketObject params;
    params.PutBool("win", true);
    game_->HandleCmd(GameConstants::RP_TUTORIAL_CONFIG, params);
    EXPECT_EQ(step.Count("OnTutorialConfig"), 0);
    GameConstants::isTutorial = true;
    game_->HandleCmd(GameConstants::RP_TUTORIAL_CONFIG, params);
    ASSERT_EQ(step.Count("OnTutorialConfig"), 1);
    ASSERT_TRUE(step.config.IsTable());
    EXPECT_TRUE(step.config.AsTable()->Get("win").AsBool());
}

}  // namespace
