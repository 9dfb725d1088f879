/*
 * Gathers the shared steps of a computer match: filling the rosters and launching, covering the
 * lobby's tabs, cutting the arena down, opening the script and ending the match. The free
 * functions keep no state of their own; they reach the lobby hub, the heroes, the round manager
 * and the switches through global instances, and test those for null so that a call made too early
 * skips that part. PlayHandler and SceneWatch do hold state: each keeps a single callback object,
 * so that what it added can be removed again. PrepareArena combines many of the arena functions,
 * and its hero settings reach only heroes already registered.
 */
#include "match/tutorial/TutorialComputerMatch.h"

#include <exception>
#include <string>
#include <utility>

#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/computer/GameAI.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace TutorialComputerMatch {

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// ---- The play button ----

PlayHandler::PlayHandler(std::function<void()> press)
    : onPress(std::move(press)), callback([this] {
          // Calling an empty std::function throws, so a handler made without an action ignores the
          // press.
          if (onPress) {
              onPress();
          }
      }) {}

void PlayHandler::Attach(engine::Button* target) {
    // Moving to another button, or to none, first takes the callback off the old one. Attaching to
    // the same button again skips this and relies on the removal below.
    if (target != button.get()) {
        Detach();
    }
    button = target;
    if (target == nullptr) {
        return;
    }
    // Taken off first: a handler already there is not added a second time.
    target->onClick.RemoveListener(callback);
    target->onClick.AddListener(callback);
}

void PlayHandler::Detach() {
    if (engine::Button* b = button.get()) {
        b->onClick.RemoveListener(callback);
    }
    button = nullptr;
}

// ---- Scene loads ----

SceneWatch::SceneWatch(std::function<void(int32_t, const std::string&)> onLoaded)
    : listener([loaded = std::move(onLoaded)](engine::Scene& scene, engine::LoadSceneMode) {
          if (loaded) {
              loaded(scene.buildIndex(), scene.name());
          }
      }) {}

// The scene manager's event outlives this object; a listener left on it would go on calling an
// owner that may be destroyed.
SceneWatch::~SceneWatch() {
    Unwatch();
}

void SceneWatch::Watch() {
    // The flag makes a repeated Watch harmless: with two listeners, one scene load would be
    // reported twice.
    if (!watching) {
        engine::SceneManager::sceneLoaded().AddListener(listener);
        watching = true;
    }
}

void SceneWatch::Unwatch() {
    if (watching) {
        engine::SceneManager::sceneLoaded().RemoveListener(listener);
        watching = false;
    }
}

// ---- The lobby ----

void SetOpponentHeroes(const int32_t (&opponents)[4]) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        // Slots count from 1 and the array from 0: with OPPONENT_HEROES, slot 1 gets 117 and slot
        // 4 gets 114.
        GameAI::SetHero(PLAYER_ID::PLAYER_1, slot, opponents[slot - 1], 1);
    }
}

void SetRosters(const int32_t (&opponents)[4]) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnHero(slot);
    }
    SetOpponentHeroes(opponents);
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnItem(slot);
    }
}

void StartComputerMatch() {
    GameBehaviour::Holder().SetGameAI(true);
}

void SetOwnDeckHero(int32_t slot) {
    try {
        const int32_t id = PlayerEntityDeck::instance().GetHero(slot);
        const auto card = EntityCollectionDatas::instance().GetEntityCollection(id);
        // A deck hero with no card in the collection is set at tier 1. If a lookup throws, SetHero
        // is not reached and the slot keeps its hero.
        GameLocal::SetHero(PLAYER_ID::PLAYER_2, slot, id, card != nullptr ? card->tier : 1);
    } catch (const std::exception& error) {
        core::Log::Warning("tutorial",
                           "no deck hero for slot " + std::to_string(slot) + ": " + error.what());
    }
}

void LaunchMatch(const int32_t (&opponents)[4]) {
    SetRosters(opponents);
    // The match starts with the rosters as they stand, so they have to be filled before this call.
    StartComputerMatch();
}

void SetTopLock(bool on) {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        ui::SetShown(hub->backgroundContentPaneLockTop, on);
    }
}

void LockTabs(NavBarToggle* toggle, bool state) {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    ui::SetShown(hub->backgroundContentPaneLockTop, true);
    // False for any tab being switched off as well as for the base and build tabs, so such a call
    // lifts both covers; the latest call decides what is shown.
    const bool locked = state && !hub->IsBaseOrBuildToggle(toggle);
    ui::SetShown(hub->backgroundContentPaneLock, locked);
    ui::SetShown(hub->messagePanelLockUntilEndOfTtuto, locked);
}

void ReleaseLobby() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        ui::SetShown(hub->backgroundContentPaneLockTop, false);
        ui::SetShown(hub->backgroundContentPaneLock, false);
    }
}

// ---- The match ----

HeroScript* Hero(int32_t id) {
    PlayerControl* control = PlayerControl::Instance();
    // An unknown id is answered with null before the lookup, which lets callers loop over a fixed
    // range of ids and skip the heroes that are not there.
    if (control == nullptr || control->heroesIDsDict.count(id) == 0) {
        return nullptr;
    }
    return control->hero(id);
}

void SetOpponentLife() {
    for (int32_t id = 0; id < 4; ++id) {
        HeroScript* opponent = Hero(id);
        const HeroScript* own = Hero(id + 4);
        if (opponent != nullptr && own != nullptr) {
            // Opponent 1 is measured against the player's hero 5: a base life of 1005 times 0.1 is
            // 100.5, cut to 100. A pair with either hero missing is left unchanged.
            opponent->setHP(static_cast<int32_t>(static_cast<float>(own->get_baseHP()) *
                                                 OPPONENT_LIFE_SHARES[id]));
        }
    }
}

void SetEnemyStructuresLife(int32_t life) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        for (TowerScript* tower : control->PlayerTowersList(PLAYER_ID::PLAYER_1)) {
            tower->SetHP(life);
        }
    }
}

void SetEnemyCore(int32_t life) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // The object and the script are looked up separately, and each is tested on its own: the
    // object is switched on first, then the life is set.
    if (CoreScript* core = control->corePlayer1.get()) {
        core->gameObject()->SetActive(true);
    }
    if (CoreScript* core = control->PlayerCoreScript(PLAYER_ID::PLAYER_1)) {
        core->SetLife(life);
    }
}

void FreePlayerHeroes() {
    for (int32_t id = 4; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hero->set_canBeActivated(true);
        }
    }
}

void SetTimerWidgets(bool on) {
    if (TutorialGame* hub = TutorialGame::Hub()) {
        ui::SetShown(hub->timerBar, on);
        ui::SetShown(hub->timerBorder, on);
    }
}

void StartFirstRound() {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->StartTutorialRound(PLAYER_ID::PLAYER_2);
        if (engine::GameObject* bar = rounds->topBar.get()) {
            bar->SetActive(true);
            if (engine::Animator* animation = bar->GetComponent<engine::Animator>()) {
                animation->Play("END");
            }
        }
    }
    // Done even without a round manager. SetMatchSwitches shows the same widgets, so whichever of
    // the two runs later decides whether they are seen.
    SetTimerWidgets(false);
}

void SetLessonTooltips() {
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->SetHeroTooltipsActives(true);
        switches->SetTowerTooltipsActives(true);
        switches->SetTowerStatsActives(true);
        switches->SetCoreTooltipsActives(true);
        switches->SetCoreSurrenderPopupActives(false);
        switches->SetOctopusActive(false);
    }
}

void SetMatchSwitches(TutorialGame& hub, bool shop, bool timerRunning, bool resources) {
    ui::SetShown(hub.btnShop, shop);
    SetLessonTooltips();
    GameFunctionsController* switches = GameFunctionsController::instance.get();
    if (switches != nullptr) {
        switches->timerActive = timerRunning;
    }
    // Shown whatever timerRunning says: with it false, the timer bar is visible while the turn
    // timer is off.
    ui::SetShown(hub.timerBar, true);
    ui::SetShown(hub.timerBorder, true);
    if (switches != nullptr) {
        switches->resourceActives = resources;
    }
}

void ShowLanes(TutorialGame& hub) {
    hub.SetBlueTowersActives(true, false);
    hub.SetBluePortalsActives(true);
    hub.SetRedPortalsActives(true, false);
    hub.SetRedTowersActives(true, false);
}

void SetJungles(bool camps, bool portalBuffs) {
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->SetJunglesActives(camps);
        switches->portalBuffsActivated = portalBuffs;
    }
}

// Called after PrepareArena, this also brings back the hero the lesson left out.
void EnableAllHeroes(TutorialGame& hub) {
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hub.SetHeroDisabled(hero, false);
        }
    }
}

void WoundOpponents() {
    for (int32_t id = 0; id < 4; ++id) {
        if (HeroScript* hero = Hero(id)) {
            // Uses the hero's own base life, unlike SetOpponentLife, so the player's heroes need
            // not be registered: hero 2 with a base of 500 gets 150.
            hero->setHP(static_cast<int32_t>(static_cast<float>(hero->get_baseHP()) *
                                             OPPONENT_LIFE_SHARES[id]));
        }
    }
}

void ShowLinksAndShields() {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowTowerLink();
        rounds->ShowCoreShield(true, true);
        rounds->ShowPlayerPortalShield(true, true);
    }
}

void PrepareArena(TutorialGame& hub, const ArenaLesson& lesson) {
    SetMatchSwitches(hub, false, lesson.timerRunning, false);
    hub.SetObstacleLv1Enabled(lesson.obstacles);
    hub.SetObstacleLv2Enabled(lesson.obstacles);
    hub.SetBushsEnabled(false);
    hub.SetBoosterLv3Enabled(lesson.obstacles);
    hub.SetRiverActives(false);
    SetEnemyCore(lesson.coreLife);
    SetJungles(false, false);
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            // With absentHero at 6, hero 6 is disabled and the others are enabled; the default -1
            // matches no id, so every registered hero is enabled.
            hub.SetHeroDisabled(hero, id == lesson.absentHero);
        }
    }
    // When this is off, the opponents' life is left as it was, not reset to full.
    if (lesson.woundOpponents) {
        SetOpponentLife();
    }
    SetEnemyStructuresLife(lesson.structureLife);
    ShowLinksAndShields();
}

engine::Routine Opening() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr || !rounds->loadingScreen) {
        co_await engine::WaitForSeconds(OPENING_SECONDS);
        co_return;
    }
    rounds->loadingScreen->SetActive(false);
    engine::Object::Destroy(rounds->loadingScreen.get());
    // Cleared so that a second Opening in the same match takes the short branch: 2 s in all,
    // against 4 s with the loading screen.
    rounds->loadingScreen = {};
    ui::SetShown(rounds->fadeOut, true);
    co_await engine::WaitForSeconds(OPENING_SECONDS);
    // Looked up again, because the match scene may have been left during the wait and the earlier
    // pointer would then dangle.
    if (Round_Manager* still = Round_Manager::instance.get()) {
        ui::SetShown(still->fadeOut, false);
    }
    co_await engine::WaitForSeconds(OPENING_SECONDS);
}

// ---- The end ----

void EndOfMatch(const CoreScript* core) {
    // The player's own core and a null core both fall through to the end button; only the
    // computer's core completes the step.
    if (core != nullptr && core->owner == PLAYER_ID::PLAYER_1) {
        TutorialManager::instance().terminateCurrentStep();
        return;
    }
    TutorialMatchStep::ShowEndButton();
}

}  // namespace TutorialComputerMatch
