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
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "match/api/TutorialGameListener.h"
#include "match/arena/BoostBumper.h"
#include "match/arena/Bush.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroArena.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/TutorialGame.h"
#include "platform/socket/wire/SocketObject.h"
#include "support/SilentTutorialListeners.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Writes down every hook it hears, by name; answers the fallen core with `coreAnswer`.
class RecordingListener : public testsupport::SilentTutorialGameListener {
public:
    // Holds the hook names in the order they arrive, with a repeated hook listed again. Tests look
    // names up by exact spelling, so a misspelt name counts as 0 and would satisfy a check that
    // expects no call.
    std::vector<std::string> heard;
    // True lets a fallen core end the match, so a test that sets nothing gets the ordinary
    // outcome.
    bool coreAnswer = true;
    // Starts at a side the shop test never expects, so a hook that was not delivered can't pass
    // for a right answer.
    PLAYER_ID visibility = PLAYER_ID::NEUTRAL;
    // The value from the latest config hook, kept here because the parameter is a reference that
    // need not outlive the call.
    core::Value config;
    // Optional action run from inside the hook, which lets a test change the hub while it is still
    // delivering. Empty means nothing extra happens.
    std::function<void()> onPointerUp;

    int Count(const std::string& hook) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), hook));
    }

    void OnSelectHero(engine::GameObject*) override { heard.push_back("OnSelectHero"); }
    void OnPointerUp() override {
        // Recorded before the action runs, so the call is counted even when the action takes this
        // listener off the hub.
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
    // Needs the base arena first, then a running turn. The assertion on the hub is the
    // precondition of hub(), which dereferences without a check of its own.
    void SetUp() override {
        HeroArenaTest::SetUp();
        StartFirstTurn();
        ASSERT_NE(TutorialGame::Hub(), nullptr);
    }
    void TearDown() override {
        // The flag is static and outlives the arena. It is cleared before the base tears down, so
        // that neither the teardown nor the next test runs as a tutorial.
        GameConstants::isTutorial = false;
        HeroArenaTest::TearDown();
    }
    // Looks the hub up on each call instead of keeping a reference, because some tests tear the
    // arena down and build it again in mid-body, which brings a new hub. Must not be called once
    // the hub has been destroyed.
    TutorialGame& hub() { return *TutorialGame::Hub(); }
    // Finds a structure by its object's name among both sides' towers and portals, stepping over
    // empty entries. An unknown name records a failure and still returns the first entry, so that
    // the caller has something valid to refer to; the list must therefore not be empty.
    TowerScript& Structure(const std::string& name) {
        for (const auto& tower : control().FullTowersList()) {
            if (tower && tower->gameObject()->name() == name) {
                return *tower;
            }
        }
        ADD_FAILURE() << "no structure " << name;
        return *control().FullTowersList().front();
    }

    // One row of the expected scene layout: the name used in failure messages, the hub member to
    // look at, and the names of the objects its group links to, in link order.
    struct GroupContent {
        const char* name;
        // A pointer to member names the slot without tying it to one hub; `hub().*member` then
        // reads it from the hub of the moment.
        engine::Ref<ObstacleGroup> TutorialGame::*member;
        std::vector<std::string> holds;
    };
    using Groups = std::vector<engine::Ref<ObstacleGroup> TutorialGame::*>;
    // The lists are kept apart by kind so that a part can be checked against the groups of its own
    // kind alone.
    static Groups ObstacleGroups() {
        return {&TutorialGame::obstacleBA_0,  &TutorialGame::obstacleBA_1,
                &TutorialGame::obstacleBB1_0, &TutorialGame::obstacleBB2_0,
                &TutorialGame::obstacleBC1_0, &TutorialGame::obstacleBC2_0,
                &TutorialGame::obstacleRA_0,  &TutorialGame::obstacleRA_1,
                &TutorialGame::obstacleRB1_0, &TutorialGame::obstacleRB2_0,
                &TutorialGame::obstacleRC1_0, &TutorialGame::obstacleRC2_0};
    }
    static Groups BushGroups() {
        return {&TutorialGame::bushBA_0,  &TutorialGame::bushBA_1,  &TutorialGame::bushBA_2,
                &TutorialGame::bushBB2_0, &TutorialGame::bushBB2_1, &TutorialGame::bushBC2_0,
                &TutorialGame::bushBC2_1, &TutorialGame::bushRA_0,  &TutorialGame::bushRA_1,
                &TutorialGame::bushRA_2,  &TutorialGame::bushRB2_0, &TutorialGame::bushRB2_1,
                &TutorialGame::bushRC2_0, &TutorialGame::bushRC2_1};
    }
    static Groups PortalGroups() { return {&TutorialGame::portalRed1, &TutorialGame::portalRed2}; }
    // 12 obstacle groups, 14 bush groups and 2 portal groups make 28. The layout test compares its
    // table with this size, so a group added to one of these lists needs a row there too.
    static Groups AllGroups() {
        Groups all = ObstacleGroups();
        for (const Groups& more : {BushGroups(), PortalGroups()}) {
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }
    // Whether the object is `ancestor` or lies below it.
    static bool Within(const engine::GameObject* object, const engine::GameObject* ancestor) {
        // The walk starts at the object itself, so an object counts as within itself. A null
        // object gives a null transform, the loop does not run and the answer is false.
        for (const engine::Transform* t = object != nullptr ? object->transform() : nullptr;
             t != nullptr; t = t->parent()) {
            if (t->gameObject() == ancestor) {
                return true;
            }
        }
        return false;
    }
    // The `true` asks for inactive objects as well. The tests depend on it: twelve obstacles are
    // found while only six of them stand active at the start.
    static std::vector<CollidableObstacle*> Obstacles() {
        return engine::Object::FindObjectsOfType<CollidableObstacle>(true);
    }
};

TEST_F(TutorialGameTest, TheSceneHubIsTheFrontDoorAndASecondOneRemovesItself) {
    EXPECT_EQ(TutorialGameHub::Current(), &hub());
    // The match's lower floors reach the same hub through the hooks it installs.
    EXPECT_EQ(MatchTutorialHooks::Hub(), static_cast<MatchTutorialHooks*>(&hub()));
    // The scene's references point at the arena's objects; what the arena lacks stays unset
    // (the turn manager builds the timer bar at run time, and the arena has two boosters).
    EXPECT_EQ(hub().river.get(), engine::GameObject::Find("River"));
    // Asserted, not just expected, because the next lines dereference the reference.
    ASSERT_TRUE(hub().towerRed1);
    EXPECT_EQ(hub().towerRed1->owner, PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(hub().towerRed1->IsPortal());
    ASSERT_TRUE(hub().towerRed2);
    EXPECT_EQ(hub().towerRed2->owner, PLAYER_ID::PLAYER_1);
    // Both towers belong to side 1, so the owner checks alone would pass if the two references
    // pointed at the same one.
    EXPECT_NE(hub().towerRed2, hub().towerRed1);
    EXPECT_TRUE(hub().obstacleBA_0);
    EXPECT_TRUE(hub().mainCamera);
    EXPECT_TRUE(hub().btnShop);
    EXPECT_EQ(hub().boosterRA_2.get(), engine::GameObject::Find("BoostBumper_0"));
    EXPECT_EQ(hub().boosterBA_2.get(), engine::GameObject::Find("BoostBumper_1"));
    EXPECT_FALSE(hub().timerBar);
    EXPECT_FALSE(hub().timerBorder);
    EXPECT_FALSE(hub().boosterBB_2);
    EXPECT_FALSE(hub().boosterRB_2);

    // Held through a Ref because it reads as false once its object is destroyed, which a raw
    // pointer could not show. The frame that follows gives the second hub time to go.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("SecondHub"));
    second->AddComponent<TutorialGame>();
    Frames(1);
    EXPECT_FALSE(second);
    // The second hub must not clear the shared pointers on its way out; both ways to the hub still
    // lead to the first one.
    EXPECT_EQ(TutorialGameHub::Current(), &hub());
    EXPECT_EQ(MatchTutorialHooks::Hub(), static_cast<MatchTutorialHooks*>(&hub()));

    // From here on hub() can't be used, so the checks go through the static lookups, which have to
    // turn null instead of keeping a stale pointer.
    engine::Destroy(hub().gameObject());
    Frames(1);
    EXPECT_EQ(TutorialGame::Hub(), nullptr);
    EXPECT_EQ(TutorialGameHub::Current(), nullptr);
    EXPECT_EQ(MatchTutorialHooks::Hub(), nullptr);
    EXPECT_EQ(MatchTutorialHooks::InTutorial(), nullptr);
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
        // Both changes hit the listener list while the hub is going through it, one removing an
        // entry and one adding.
        hub().UnregisterListener(&first);
        hub().RegisterListener(&late);
    };
    // The delivery works on the listeners present when it began: `second` is still reached
    // although `first` has just left, and `late` is not reached yet. The counts are 1, 1 and 0.
    hub().OnPointerUp();
    EXPECT_EQ(first.Count("OnPointerUp"), 1);
    EXPECT_EQ(second.Count("OnPointerUp"), 1);
    EXPECT_EQ(late.Count("OnPointerUp"), 0);
    // Now the changes count: `first` stays at 1, `second` rises to 2 and `late` hears its first.
    hub().OnPointerUp();
    EXPECT_EQ(first.Count("OnPointerUp"), 1);
    EXPECT_EQ(second.Count("OnPointerUp"), 2);
    EXPECT_EQ(late.Count("OnPointerUp"), 1);
    // Unregistering one that is not there is harmless.
    hub().UnregisterListener(&first);
    // What remains is `second` and `late`. The repeated registration of `first` left no extra
    // entry behind.
    EXPECT_EQ(hub().listeners.size(), 2u);
}

TEST_F(TutorialGameTest, OnlyTheFirstListenerAnswersForAFallenCore) {
    // With nobody registered the hub answers true, so a tutorial without a step lets the match
    // end.
    EXPECT_TRUE(hub().OnCoreDestroyed(nullptr));
    RecordingListener first;
    RecordingListener second;
    // The second listener keeps its default answer of true, so a false result can only come from
    // the first. The counts below show that the second is not even asked.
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
    // The first row's listener would answer false and the match ends all the same, which shows
    // that the answer has no say outside the tutorial. In the second row the answer is unused,
    // since no listener is registered.
    const Case cases[] = {
        {"outside the tutorial the match always ends", false, true, false, true},
        {"a tutorial without a step ends it", true, false, false, true},
        {"the step keeps the match going", true, true, false, false},
        {"the step lets it end", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fallen core and an ended match would carry over, so each case gets a fresh arena. The
        // framework has already run SetUp once, hence the teardown comes first, and the last SetUp
        // is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        RecordingListener step;
        step.coreAnswer = c.answer;
        if (c.withListener) {
            hub().RegisterListener(&step);
        }
        // Has to come after the rebuild above, because TearDown sets the flag back to false.
        GameConstants::isTutorial = c.tutorial;
        CoreScript* core = control().PlayerCoreScript(PLAYER_ID::PLAYER_2);
        ASSERT_NE(core, nullptr);
        // The core falls in all four cases; only the end of the match depends on the listener's
        // answer.
        core->SetLife(0);
        EXPECT_TRUE(core->destroyed);
        EXPECT_EQ(Base_Manager::IsGameEnded(), c.ends);
        // The condition groups as (tutorial && withListener) ? 1 : 0, so the hook is expected only
        // in the last two cases.
        EXPECT_EQ(step.Count("OnCoreDestroyed"), c.tutorial && c.withListener ? 1 : 0);
        // `step` dies at the end of this pass while the hub lives on until the next TearDown, so
        // the hub must let go of the pointer here.
        hub().UnregisterListener(&step);
    }
}

TEST_F(TutorialGameTest, ADisabledHeroIsListedOnceCannotMoveAndTakesNoHits) {
    HeroScript& h = hero(4);
    hub().SetHeroDisabled(&h, true);
    // The repeated call must not add a second entry, or one later enabling could leave the hero on
    // the list.
    hub().SetHeroDisabled(&h, true);
    ASSERT_EQ(hub().GetDisabledHeroes().size(), 1u);
    EXPECT_FALSE(h.gameObject()->activeSelf());
    EXPECT_FALSE(hub().CanMove(&h));
    EXPECT_TRUE(hub().IsInvincible(&h));
    EXPECT_TRUE(hub().CanMove(&hero(5)));

    // The match asks the hub only during the tutorial.
    GameConstants::isTutorial = true;
    // Disabling switched the object off. It is switched on again by hand while the hero stays
    // listed, so the refusals below come from the hub's list and not from an inactive object.
    h.gameObject()->SetActive(true);
    h.canBeActivated = false;
    // The line above writes the field directly to get a known start; this call goes through the
    // setter, which asks the hub and refuses.
    h.set_canBeActivated(true);
    EXPECT_FALSE(h.canBeActivated);
    const int32_t life = h.HP();
    // The 30 points are dropped whole, because the hub calls a listed hero invincible.
    h.LoseHP(30, nullptr, "test", 1);
    EXPECT_EQ(h.HP(), life);
    // Its start of turn is skipped, the other heroes' is not.
    h.firstMove = false;
    // Both heroes start from false, so the turn's start shows up as a change to true on hero 5 and
    // as no change on the disabled one.
    hero(5).firstMove = false;
    h.OnBeginTurn();
    hero(5).OnBeginTurn();
    EXPECT_FALSE(h.firstMove);
    EXPECT_TRUE(hero(5).firstMove);
    // The hero is still on the hub's list here. With the flag off the match no longer consults it,
    // so the activation goes through and the same hit costs the full 30.
    GameConstants::isTutorial = false;
    h.set_canBeActivated(true);
    EXPECT_TRUE(h.canBeActivated);
    h.LoseHP(30, nullptr, "test", 1);
    EXPECT_EQ(h.HP(), life - 30);

    // Enabling takes it off the list; enabling one never disabled still switches it on.
    hub().SetHeroDisabled(&h, false);
    EXPECT_TRUE(hub().GetDisabledHeroes().empty());
    EXPECT_TRUE(h.gameObject()->activeSelf());
    // Switched off directly, without the hub, so this hero has no entry to remove and enabling
    // must still switch its object on.
    hero(6).gameObject()->SetActive(false);
    hub().SetHeroDisabled(&hero(6), false);
    EXPECT_TRUE(hero(6).gameObject()->activeSelf());
}

TEST_F(TutorialGameTest, AHeroKilledAndHealedInTheHookDoesNotDie) {
    struct Healer : RecordingListener {
        void OnHeroKilled(HeroScript* hero) override {
            // The qualified call keeps the record in `heard`; the override would otherwise replace
            // it and the count below would be 0.
            RecordingListener::OnHeroKilled(hero);
            hero->setHP(10);
            hero->set_HP(10);
        }
    } healer;
    hub().RegisterListener(&healer);
    sync().Start_Sampler("test");
    HeroScript& h = hero(4);
    // 50 points more than the hero has left, so the hit is deadly whatever its starting life. The
    // hook comes before the death is settled, and the life it gives back is what decides.
    h.LoseHP(h.HP() + 50, nullptr, "test", 1);
    EXPECT_EQ(healer.Count("OnHeroKilled"), 1);
    EXPECT_EQ(h.HP(), 10);
    // No rounds of death were set, so the hero was spared and not killed and then revived.
    EXPECT_EQ(h.deadNbRound, 0);
}

TEST_F(TutorialGameTest, TheStructureSwitchesOnlyTakeTheirOwnKindOut) {
    // The three structures show each way a switch could reach too far: the portal shares the
    // tower's side but not its kind, and the second tower shares the kind but not the side.
    TowerScript& tower = Structure("Tower_P1_Bottom");
    TowerScript& portal = Structure("Portal_P1");
    TowerScript& blueTower = Structure("Tower_P2_Bottom");
    // Called with true on structures that already stand, the switches must change nothing.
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
    // A hub without groups skips them and leaves the arena as it stands.
    for (engine::Ref<ObstacleGroup> TutorialGame::*member : AllGroups()) {
        (hub().*member).reset();
    }
    // All 28 references are empty by now, so both switches have to step over null groups.
    hub().SetObstaclesEnabled(false);
    hub().SetBushsEnabled(false);
    // An obstacle fails this only if its own flag is on while a parent is off, as a switched-off
    // stack would leave it. Obstacles that are off by their own flag, like the rubble, pass.
    for (const CollidableObstacle* obstacle : Obstacles()) {
        EXPECT_TRUE(obstacle->gameObject()->activeInHierarchy() ||
                    !obstacle->gameObject()->activeSelf())
            << obstacle->gameObject()->name();
    }
    EXPECT_TRUE(engine::GameObject::Find("Bush_P1")->activeSelf());
}

// Where each group of the shipped scene sits: B is side 2's half (the player's in the tutorial),
// R side 1's; lane A is the one with the half's booster, C the middle one. The walls on the
// river line count for the half whose booster lane they stand in.
TEST_F(TutorialGameTest, TheSceneGivesTheHubAGroupForEachArenaPartOnce) {
    // An empty list means that the group must exist in the scene but links to nothing. Names such
    // as "BushGroup" and "Bush" occur in several rows, so this table can't tell the objects apart;
    // the holder counts further down compare the objects themselves.
    const std::vector<GroupContent> contents = {
        {"obstacleBA_0", &TutorialGame::obstacleBA_0, {"Stack_West"}},
        {"obstacleBA_1", &TutorialGame::obstacleBA_1, {"Stack_Terraform_North"}},
        {"obstacleBB1_0", &TutorialGame::obstacleBB1_0, {"Stack_Grove_North"}},
        {"obstacleBB2_0", &TutorialGame::obstacleBB2_0, {}},
        {"obstacleBC1_0", &TutorialGame::obstacleBC1_0, {"Stack_NorthCentre"}},
        {"obstacleBC2_0", &TutorialGame::obstacleBC2_0, {}},
        {"obstacleRA_0", &TutorialGame::obstacleRA_0, {"Stack_East"}},
        {"obstacleRA_1", &TutorialGame::obstacleRA_1, {"Stack_Terraform_South"}},
        {"obstacleRB1_0", &TutorialGame::obstacleRB1_0, {"Stack_Grove_South"}},
        {"obstacleRB2_0", &TutorialGame::obstacleRB2_0, {}},
        {"obstacleRC1_0", &TutorialGame::obstacleRC1_0, {"Stack_SouthCentre"}},
        {"obstacleRC2_0", &TutorialGame::obstacleRC2_0, {}},
        {"bushBA_0", &TutorialGame::bushBA_0, {"Bush_Bare_North", "BushGroup"}},
        {"bushBA_1", &TutorialGame::bushBA_1, {}},
        {"bushBA_2", &TutorialGame::bushBA_2, {}},
        {"bushBB2_0", &TutorialGame::bushBB2_0, {"Bush_P2", "BushGroup"}},
        {"bushBB2_1", &TutorialGame::bushBB2_1, {"Bush"}},
        {"bushBC2_0", &TutorialGame::bushBC2_0, {}},
        {"bushBC2_1", &TutorialGame::bushBC2_1, {}},
        {"bushRA_0", &TutorialGame::bushRA_0, {"Bush_Bare_South", "BushGroup"}},
        {"bushRA_1", &TutorialGame::bushRA_1, {}},
        {"bushRA_2", &TutorialGame::bushRA_2, {}},
        {"bushRB2_0", &TutorialGame::bushRB2_0, {"Bush_P1", "BushGroup"}},
        {"bushRB2_1", &TutorialGame::bushRB2_1, {"Bush"}},
        {"bushRC2_0", &TutorialGame::bushRC2_0, {}},
        {"bushRC2_1", &TutorialGame::bushRC2_1, {}},
        {"portalRed1", &TutorialGame::portalRed1, {"Portal_P1"}},
        {"portalRed2", &TutorialGame::portalRed2, {"Portal_P1_Top"}},
    };
    ASSERT_EQ(contents.size(), AllGroups().size());
    std::vector<const ObstacleGroup*> seen;
    for (const GroupContent& c : contents) {
        // Reads as hub().*(c.member), since the dot binds tighter than the pointer-to-member
        // operator.
        const ObstacleGroup* group = (hub().*c.member).get();
        ASSERT_NE(group, nullptr) << c.name;
        // Needed for the empty groups above all: obstacleBB2_0 and obstacleBC2_0 both expect no
        // links, so one group wired to both would pass the comparison of names.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), group), 0) << c.name << " shared";
        seen.push_back(group);
        EXPECT_FALSE(group->collider) << c.name;
        std::vector<std::string> held;
        for (const engine::Ref<engine::GameObject>& link : group->links) {
            ASSERT_TRUE(link) << c.name;
            held.push_back(link->name());
        }
        // Compares whole vectors, so a missing, extra or reordered link fails.
        EXPECT_EQ(held, c.holds) << c.name;
    }

    // Every obstacle, bush and side 1 portal of the arena is held by exactly one group of its
    // kind, and no group holds anything else.
    const auto holders = [this](const engine::GameObject* part, const Groups& members) {
        // Counts the groups that hold a part, not the links: several matching links in one group
        // still add 1. A part is held when a link is the part itself or an ancestor of it, which
        // is how eight stack links can cover twelve obstacles.
        int32_t count = 0;
        for (auto member : members) {
            const auto& links = (hub().*member)->links;
            count += std::any_of(links.begin(), links.end(),
                                 [part](const engine::Ref<engine::GameObject>& link) {
                                     return Within(part, link.get());
                                 })
                         ? 1
                         : 0;
        }
        return count;
    };
    const std::vector<CollidableObstacle*> obstacles = Obstacles();
    // Fixes the number first, since the loop below would pass without checking anything if no
    // obstacle were found. The bushes are treated the same way.
    ASSERT_EQ(obstacles.size(), 12u);
    for (const CollidableObstacle* obstacle : obstacles) {
        EXPECT_EQ(holders(obstacle->gameObject(), ObstacleGroups()), 1)
            << obstacle->gameObject()->name();
    }
    const std::vector<Bush*> bushes = engine::Object::FindObjectsOfType<Bush>(true);
    ASSERT_EQ(bushes.size(), 6u);
    for (const Bush* bush : bushes) {
        EXPECT_EQ(holders(bush->gameObject(), BushGroups()), 1) << bush->gameObject()->name();
    }
    for (TowerScript* tower : engine::Object::FindObjectsOfType<TowerScript>(true)) {
        // Towers and side 2's portals must come out at 0, so the loop also proves that the portal
        // groups hold nothing foreign.
        const bool redPortal = tower->owner == PLAYER_ID::PLAYER_1 && tower->IsPortal();
        EXPECT_EQ(holders(tower->gameObject(), PortalGroups()), redPortal ? 1 : 0)
            << tower->gameObject()->name();
    }
}

TEST_F(TutorialGameTest, TheScenesGroupsSwitchTheArenasPartsWithTheirColliders) {
    GameConstants::isTutorial = true;
    struct Part {
        const char* name;
        std::function<void(bool)> enable;
        std::vector<engine::GameObject*> watched;
    };
    std::vector<engine::GameObject*> walls;
    for (CollidableObstacle* obstacle : Obstacles()) {
        // Only the obstacles standing at the start are watched. The others wait in a later state
        // and are not expected to follow the switch.
        if (obstacle->gameObject()->activeSelf()) {
            walls.push_back(obstacle->gameObject());
        }
    }
    ASSERT_EQ(walls.size(), 6u);
    std::vector<engine::GameObject*> bushes;
    for (Bush* bush : engine::Object::FindObjectsOfType<Bush>(true)) {
        if (bush->gameObject()->activeInHierarchy()) {  // a bare spot's bush has not grown
            bushes.push_back(bush->gameObject());
        }
    }
    // The bushes hold their pictures apart while a hero hides in one; the group holds them there.
    const std::vector<Part> parts = {
        {"obstacles", [this](bool on) { hub().SetObstaclesEnabled(on); }, walls},
        {"bushes", [this](bool on) { hub().SetBushsEnabled(on); }, bushes},
        {"red portals",
         [this](bool on) {
             // The portals are switched through their two groups directly, not through a switch on
             // the hub.
             hub().portalRed1->SetEnabled(on);
             hub().portalRed2->SetEnabled(on);
         },
         {Structure("Portal_P1").gameObject(), Structure("Portal_P1_Top").gameObject()}},
    };
    // Counts the colliders covering the object's own position that belong to it or to something
    // below it. A neighbour overlapping the same point is filtered out by Within, and asking for
    // all layers and for triggers makes sure that no kind of collider is missed.
    const auto collidersAt = [](const engine::GameObject* object) {
        int32_t count = 0;
        const core::Vector3 at = object->transform()->position();
        for (const engine::Collider2D* c : engine::Physics2D::OverlapPointAll(
                 {at.x, at.y}, engine::Physics2D::kAllLayers, engine::QueryTriggers::Collide)) {
            count += Within(c->gameObject(), object) ? 1 : 0;
        }
        return count;
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        // Runs parallel to `watched`: entry i is the collider count of object i before the switch,
        // compared again once the part is back on.
        std::vector<int32_t> standing;
        for (const engine::GameObject* object : part.watched) {
            ASSERT_TRUE(object->activeInHierarchy()) << object->name();
            standing.push_back(collidersAt(object));
            // Without a collider at the start, the later check for 0 would pass without proving
            // anything.
            EXPECT_GT(standing.back(), 0) << object->name();
        }
        part.enable(false);
        // A frame runs between the switch and the physics query, so the query sees the arena after
        // the change has been taken in.
        Frames(1);
        for (const engine::GameObject* object : part.watched) {
            EXPECT_FALSE(object->activeInHierarchy()) << object->name();
            EXPECT_EQ(collidersAt(object), 0) << object->name();
        }
        part.enable(true);
        Frames(1);
        for (size_t i = 0; i < part.watched.size(); ++i) {
            EXPECT_TRUE(part.watched[i]->activeInHierarchy()) << part.watched[i]->name();
            // The exact earlier number is required, so a collider that came back twice fails as
            // well as one that was lost.
            EXPECT_EQ(collidersAt(part.watched[i]), standing[i]) << part.watched[i]->name();
        }
    }
    // A stack's later states stay as they were: the rubble waits for the wall to fall.
    hub().SetObstaclesEnabled(false);
    // A group that simply switched on everything below it would bring up the rubble beside its
    // standing wall; the loop below catches that by comparing each obstacle's own flag.
    hub().SetObstaclesEnabled(true);
    int32_t rubbles = 0;
    for (const CollidableObstacle* obstacle : Obstacles()) {
        const bool wall =
            std::find(walls.begin(), walls.end(), obstacle->gameObject()) != walls.end();
        EXPECT_EQ(obstacle->gameObject()->activeSelf(), wall) << obstacle->gameObject()->name();
        rubbles += wall ? 0 : 1;
    }
    // Twelve obstacles less the six standing walls.
    EXPECT_EQ(rubbles, 6);  // two rubbles, the groves' two and the terraforming spots' two rocks
}

// The portals a step took out come back through their groups counted for their core again, so
// that it stands shielded behind them; without groups the hub brings back side 1's portals in
// scene order.
TEST_F(TutorialGameTest, ARedPortalShownAgainShieldsItsCore) {
    CoreScript* core = control().PlayerCoreScript(PLAYER_ID::PLAYER_1);
    ASSERT_NE(core, nullptr);
    // The order matters: the second pass empties the references and nothing puts them back. The
    // first pass ends with both portals shown again, so the second starts from the same arena.
    for (const bool withGroups : {true, false}) {
        SCOPED_TRACE(withGroups ? "the scene's groups" : "no groups");
        if (!withGroups) {
            hub().portalRed1.reset();
            hub().portalRed2.reset();
        }
        hub().SetRedPortalsActives(false, false);
        // The sizes checked below count up from an empty list, so the test can't go on without it.
        ASSERT_TRUE(core->listPortals.empty());
        const std::vector<std::string> order = {"Portal_P1", "Portal_P1_Top"};
        for (size_t i = 0; i < order.size(); ++i) {
            // The hub numbers the portals from 1. For i = 0 it is asked for portal 1, "Portal_P1",
            // and the core's list grows to 1; for i = 1 it is portal 2, "Portal_P1_Top", and the
            // list grows to 2.
            hub().ShowRedPortal(static_cast<int32_t>(i + 1));
            TowerScript& portal = Structure(order[i]);
            EXPECT_TRUE(portal.gameObject()->activeInHierarchy()) << order[i];
            EXPECT_EQ(core->listPortals.size(), i + 1) << order[i];
            // The portal just shown must be the last entry, so it was added now and is not one
            // that had stayed in the list.
            EXPECT_EQ(core->listPortals.back().get(), portal.gameObject()) << order[i];
        }
    }
}

// Each hook raised by the match code, and whether it is raised only during the tutorial.
TEST_F(TutorialGameTest, TheGuardedHooksAreRaisedOnlyDuringTheTutorial) {
    struct Case {
        const char* hook;
        bool tutorialOnly;
        std::function<void()> raise;
    };
    // The lambdas look up heroes, structures and managers only when they run. This is required
    // because the loop below rebuilds the arena before each call, and anything fetched here would
    // belong to an old one.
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
             // The warning has to be announced before the fall that logs it.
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
             // Written straight to the field, so that the setter below sees a hero stop that was
             // moving.
             hero(0).isMoving = true;
             hero(0).set_isMoving(false);
         }},
        {"OnGameReady", false, [this] { rounds().StartTutorialRound(PLAYER_ID::PLAYER_1); }},
        {"OnRoundManagerInit", true, [this] { rounds().Init(PLAYER_ID::PLAYER_2); }},
        {"OnLaunchRound", true, [this] { rounds().OnLaunchRound(); }},
        {"OnEndTurnButtonClick", true,
         [this] {
             // The button is heard only on side 2's turn with time left, so both are set;
             // otherwise the hook would be missing for a reason other than the flag.
             rounds().player_turn = PLAYER_ID::PLAYER_2;
             rounds().TimerTurn = 10.0f;
             rounds().Btn_EndTurn();
         }},
        {"OnGoldObtained", true, [this] { Resources_Manager::instance->AddGold(false); }},
        {"OnShowMenuItem", true,
         [this] {
             SubMenuPanel* shop = SubMenuPanel::instance.get();
             // Set directly so that the panel counts as closed and the next call really opens it.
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
            // Raising a hook can fell a structure, move a hero or change the turn, so each of the
            // 36 runs, 18 hooks with the flag off and on, starts from a new arena.
            TearDown();
            SetUp();
            RecordingListener step;
            hub().RegisterListener(&step);
            GameConstants::isTutorial = tutorial;
            c.raise();
            GameConstants::isTutorial = false;
            // Groups as (tutorial || !tutorialOnly) ? 1 : 0. Outside the tutorial OnTowerHit gives
            // 0 and OnCoreHit gives 1; inside it both give 1.
            const int expected = tutorial || !c.tutorialOnly ? 1 : 0;
            // Only the named hook is counted. An action may raise others on its way, and those are
            // not judged here.
            EXPECT_EQ(step.Count(c.hook), expected);
            // Goes through the static lookup with a null check, unlike hub(), which would
            // dereference whatever it gets.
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
    // The first row meets both conditions; each of the other two breaks just one, so either alone
    // is enough to keep the hook silent. Exactly 0 seconds counts as no time left.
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
        // One listener and one arena serve all the rows, so the record is emptied before each of
        // them.
        step.heard.clear();
        rounds().player_turn = c.turn;
        rounds().TimerTurn = c.timeLeft;
        // The hook table above goes through Btn_EndTurn; this is the other way to end a turn, and
        // it raises the same hook.
        rounds().Forced_EndTurn();
        // The arena is not rebuilt between rows, so a request left standing would carry over into
        // the next one.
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
    // Each click flips the side: the first reports side 1, the second goes back to side 2.
    shop->OnButtonSwitchPlayerUIClick();
    EXPECT_EQ(step.visibility, PLAYER_ID::PLAYER_1);
    shop->OnButtonSwitchPlayerUIClick();
    EXPECT_EQ(step.visibility, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(step.Count("OnSetMenuItemVisibility"), 2);
}

TEST_F(TutorialGameTest, TheRevealStepsShowTheChosenHalves) {
    // The test arena's structures carry no link or shield pictures: give each one hidden ones.
    const auto hidden = [](const char* name) {
        // Created and then switched off, so a picture found active later can only have been
        // switched on by the reveal step under test.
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
    // The first argument stands for side 1 and the second for side 2. The next call uses the
    // opposite pair, so swapped arguments would fail in either.
    rounds().ShowCoreShield(true, false);
    EXPECT_TRUE(red->shield->activeSelf());
    EXPECT_FALSE(blue->shield->activeSelf());
    rounds().ShowPlayerPortalShield(false, true);
    EXPECT_FALSE(red->link->activeSelf());
    EXPECT_TRUE(blue->link->activeSelf());
    rounds().ShowTowerLink();
    for (const auto& tower : control().FullTowersList()) {
        SCOPED_TRACE(tower->gameObject()->name());
        // Towers of both sides show their link, but only side 2's towers show the shield. Portals
        // show neither.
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
    // Outside the tutorial the command is dropped. The same parameters are sent again below, so
    // the flag is the only difference between the two calls.
    EXPECT_EQ(step.Count("OnTutorialConfig"), 0);
    GameConstants::isTutorial = true;
    game_->HandleCmd(GameConstants::RP_TUTORIAL_CONFIG, params);
    // Asserted because the lines below read `config`, which holds nothing useful until the hook
    // has come.
    ASSERT_EQ(step.Count("OnTutorialConfig"), 1);
    ASSERT_TRUE(step.config.IsTable());
    EXPECT_TRUE(step.config.AsTable()->Get("win").AsBool());
}

}  // namespace
