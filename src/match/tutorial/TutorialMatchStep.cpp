/*
 * Carries the machinery shared by tutorial steps that take place in a match. A watched level load
 * reaches OnLevelLoaded, the match scene wakes sceneSetUp, and that calls the derived step's
 * InitTutorial, which can start its script and later a hand hint. One script and one hand hint run
 * at a time, each replaced when a new one starts, and Stop ends them all. Many of the arena
 * helpers look up the match's objects at each call and do nothing when these are absent, so a
 * script can call them after a wait without checks of its own.
 */
#include "match/tutorial/TutorialMatchStep.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"

// Both members capture this, so the step has to stay at the same address while they can call back.
// Level events are dropped unless the step is running; the others go to the virtual OnLevelLoaded
// and so reach the derived step first.
TutorialMatchStep::TutorialMatchStep()
    : scenes([this](int32_t index, const std::string& name) {
          if (IsRunning()) {
              OnLevelLoaded(index, name);
          }
      }),
      sceneSetUp(*this, [this] { InitTutorial(); }) {}

// To be called from a derived Run, as step 8 does. Stop ends the watching, so each new run has to
// ask for it again.
void TutorialMatchStep::ListenToScenes() {
    scenes.Watch();
}

// The sources of new work go first, the scene watcher and the pending set-up, so that neither can
// start another script once the running one has been stopped.
void TutorialMatchStep::Stop() {
    scenes.Unwatch();
    sceneSetUp.Stop();
    StopScript();
    StopHandHint();
    TutorialStep::Stop();
}

void TutorialMatchStep::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    // Asked again after the base handler, which may have changed the state of the step. Only the
    // scene named "Game" leads to the set-up.
    if (IsRunning() && name == "Game") {
        sceneSetUp.Heard();
    }
}

// Replaces a running script, so a second set-up does not leave two scripts talking at once.
void TutorialMatchStep::StartScript(engine::Routine script) {
    StopScript();
    routineScript = StartCoroutine(std::move(script));
}

void TutorialMatchStep::StopScript() {
    if (routineScript) {
        StopCoroutine(routineScript);
    }
    routineScript = {};
}

void TutorialMatchStep::StartHandHint(engine::Routine hint) {
    StopHandHint();
    routineHand = StartCoroutine(std::move(hint));
}

// The hand is hidden here as well because the routine can be cut off in the middle of a drag, with
// the hand still on screen. Calling it with no hint running is fine.
void TutorialMatchStep::StopHandHint() {
    if (routineHand) {
        StopCoroutine(routineHand);
    }
    routineHand = {};
    if (HandHelper* hand = Hand()) {
        hand->Hide();
    }
}

// ---- Arena helpers ----

HeroScript* TutorialMatchStep::Hero(int32_t id) {
    PlayerControl* control = PlayerControl::Instance();
    // The id is checked against the dictionary first, so an unknown id gives null instead of
    // reaching hero().
    if (control == nullptr || control->heroesIDsDict.count(id) == 0) {
        return nullptr;
    }
    return control->hero(id);
}

HandHelper* TutorialMatchStep::Hand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}

void TutorialMatchStep::SetCanMove(int32_t id, bool canMove) {
    if (HeroScript* hero = Hero(id)) {
        if (canMove) {
            FreeToMove(*hero);
        } else {
            hero->set_canBeActivated(false);
        }
    }
}

void TutorialMatchStep::FreeToMove(HeroScript& hero) {
    hero.set_canBeActivated(true);
    // Its face went grey when a move of it ended with none left, and in a match only the next
    // round gives the colours back: a hero free to move must not look spent.
    if (hero.canBeActivated) {
        hero.SetGrayscale(false);
    }
}

// CheckPossibleAction is called here for its recount and its answer is dropped; step 8 uses that
// answer to decide on the end-turn hint.
void TutorialMatchStep::RecountMovableHeroes() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckPossibleAction();
    }
}

void TutorialMatchStep::SetGroupEnabled(const engine::Ref<ObstacleGroup>& group, bool enabled) {
    if (ObstacleGroup* g = group.get()) {
        g->SetEnabled(enabled);
    }
}

void TutorialMatchStep::SetEnemyStructuresLife(int32_t life) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        for (TowerScript* tower : control->PlayerTowersList(PLAYER_ID::PLAYER_1)) {
            tower->SetHP(life);
        }
    }
}

void TutorialMatchStep::SetEnemyCoreLife(int32_t life) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        if (CoreScript* core = control->PlayerCoreScript(PLAYER_ID::PLAYER_1)) {
            core->SetLife(life);
        }
    }
}

void TutorialMatchStep::KeepHintHeroAlone(TutorialGame& hub) {
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            // Disables the heroes with ids above HINT_HERO and enables the rest. With hero 4 as
            // the hint hero, 5, 6 and 7 are out, while 0 to 4 stay, the opponent's four among
            // them.
            hub.SetHeroDisabled(hero, id > HINT_HERO);
        }
    }
}

void TutorialMatchStep::SetLifeShare(int32_t id, float share) {
    if (HeroScript* hero = Hero(id)) {
        // The cast cuts off the fraction: a base life of 1005 with a share of 0.3 gives 301.5 and
        // so 301. A small base with a small share can come out as 0.
        hero->setHP(static_cast<int32_t>(static_cast<float>(hero->get_baseHP()) * share));
    }
}

void TutorialMatchStep::HealFully(int32_t id) {
    if (HeroScript* hero = Hero(id)) {
        hero->setHP(hero->get_baseHP());
        hero->RefreshLifeBar(false);
    }
}

// Keeps a reference, not a raw pointer, because the hero may be gone by the time FreeReturned
// looks at it. Heroes of the opponent and null are ignored; a hero noted twice has two entries.
void TutorialMatchStep::FallenHeroes::Note(HeroScript* hero) {
    if (hero != nullptr && hero->owner == PLAYER_ID::PLAYER_2) {
        heroes.emplace_back(hero);
    }
}

void TutorialMatchStep::FallenHeroes::FreeReturned() {
    bool freed = false;
    // The predicate also does the work: it runs once per entry, frees a hero that is fully back
    // and returns true to drop it from the list. Entries whose hero no longer exists are dropped
    // without freeing anything.
    std::erase_if(heroes, [&freed](const engine::Ref<HeroScript>& fallen) {
        HeroScript* hero = fallen.get();
        if (hero == nullptr) {
            return true;
        }
        // Being up is not enough: a hero still dying, on its way back or waiting for a move to end
        // before its resurrection stays on the list for a later call.
        const bool back = !hero->IsDown() && !hero->isDying && !hero->IsComingBack() &&
                          !hero->get_isWaitingEndMoveToBeResurrected();
        if (back) {
            FreeToMove(*hero);
            freed = true;
        }
        return back;
    });
    // One recount after the whole list is enough, and it is left out when no hero was freed.
    if (freed) {
        RecountMovableHeroes();
    }
}

void TutorialMatchStep::ShowEndButton() {
    const Base_Manager* match = Base_Manager::instance.get();
    // The end screen held by the match is preferred; the global instance serves when there is no
    // match or it holds none.
    EndGame* end =
        match != nullptr && match->endGame ? match->endGame.get() : EndGame::instance.get();
    if (end != nullptr) {
        end->ShowButton();
    }
}

void TutorialMatchStep::ShowBars() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return;
    }
    // The turn manager's own showing of the bar, which also starts the first turn once the
    // bar's opening has played (at once for a bar without one).
    rounds->ShowBars();
    engine::GameObject* bar = rounds->topBar.get();
    const engine::RectTransform* canvas = rounds->uicanvas.get();
    // The first turn has been started by now, so returning here leaves out only the placing of the
    // bar.
    if (bar == nullptr || canvas == nullptr || bar->transform()->parent() == nullptr) {
        return;
    }
    const core::Rect area = engine::RectTransformUtility::GetRect(*canvas);
    // The middle of the canvas's upper edge: for a rect from -960 to 960 and -540 to 540 this is
    // (0, 540, 0). The bar's parent is moved, not the bar itself.
    const core::Vector3 top(area.center().x, area.yMax(), 0.0f);
    bar->transform()->parent()->SetPosition(canvas->TransformVector(top));
}

// Returns true only for the call that really removes the screen. The reference is cleared
// afterwards, so later calls return false and a caller can tie its opening fade to the result.
bool TutorialMatchStep::TakeAwayLoadingScreen() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr || !rounds->loadingScreen) {
        return false;
    }
    rounds->loadingScreen->SetActive(false);
    engine::Object::Destroy(rounds->loadingScreen.get());
    rounds->loadingScreen = {};
    return true;
}

void TutorialMatchStep::SetFadeOverlayActive(bool active) {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        if (engine::GameObject* fade = rounds->fadeOut.get()) {
            fade->SetActive(active);
        }
    }
}

void TutorialMatchStep::QuietHud(TutorialGame& hub) {
    if (engine::GameObject* shop = hub.btnShop.get()) {
        shop->SetActive(false);
    }
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->SetHeroTooltipsActives(false);
        switches->SetTowerTooltipsActives(false);
        switches->SetTowerStatsActives(false);
        switches->SetCoreTooltipsActives(false);
        switches->SetCoreSurrenderPopupActives(false);
        switches->timerActive = false;
        switches->resourceActives = false;
    }
}

void TutorialMatchStep::ClearArena(TutorialGame& hub) {
    hub.SetBlueTowersActives(false, false);
    hub.SetBluePortalsActives(false);
    hub.SetObstaclesEnabled(false);
    hub.SetBushsEnabled(false);
    hub.SetBoostersEnabled(false);
    hub.SetRiverActives(false);
}

// Heroes with an id below movableBelow may move and the others are locked: 5 frees 0 to 4 and
// locks 5 to 7. The locks are set after the round has started, so they override what the start did
// to the heroes.
void TutorialMatchStep::StartLongTurn(int32_t movableBelow) {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->StartTutorialRound(PLAYER_ID::PLAYER_2);
    }
    for (int32_t id = 0; id < 8; ++id) {
        SetCanMove(id, id < movableBelow);
    }
}

void TutorialMatchStep::StartLocalMatch() {
    GameBehaviour::Holder().SetGame(true, true, false);
}

// Returns false when no hub exists and the match has been started here, true when a match scene is
// present and the caller still has to arrange the start. In the second case the step is registered
// with the hub and the opponent's core is reset and shown again.
bool TutorialMatchStep::PrepareLocalMatch(TutorialStep& step, void (*chooseOwn)(int32_t),
                                          const int32_t (&opponents)[4]) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        chooseOwn(slot);
    }
    for (int32_t slot = 1; slot <= 4; ++slot) {
        // The slot is 1 to 4 and the array index one less, so slot 1 takes opponents[0]; the last
        // argument is the tier.
        GameLocal::SetHero(PLAYER_ID::PLAYER_1, slot, opponents[slot - 1], 1);
    }
    TutorialGame* hub = TutorialGame::Hub();
    if (hub == nullptr) {
        StartLocalMatch();
        return false;
    }
    hub->RegisterListener(&step);
    if (PlayerControl* control = PlayerControl::Instance()) {
        if (CoreScript* core = control->PlayerCoreScript(PLAYER_ID::PLAYER_1)) {
            core->Reset2();
            core->gameObject()->SetActive(true);
        }
    }
    return true;
}

// Repeats the drag until the routine is stopped or the hand or the hero is gone. Each round raises
// the hand over the hero, lowers it, moves it to the target, raises it again and hides it for half
// a second.
engine::Routine TutorialMatchStep::DragHint(core::Vector3 target, float travel, float startHold,
                                            float endHold, float pause) {
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        HandHelper* hand = Hand();
        HeroScript* hero = Hero(HINT_HERO);
        if (hand == nullptr || hero == nullptr) {
            co_return;
        }
        hand->PlaceAt(HandHelper::Target(hero->gameObject()));
        hand->PutUp();
        hand->Show();
        co_await engine::WaitForSeconds(0.5f);
        // Pointers do not outlive a wait here: the scene may have changed meanwhile, so the hand
        // is fetched again after each one and the routine ends if there is none.
        if ((hand = Hand()) == nullptr) {
            co_return;
        }
        hand->PutDown();
        co_await engine::WaitForSeconds(0.1f);
        hand = Hand();
        // The hero is fetched again as well, and its position is read just before the move, so the
        // drag starts where the hero stands now.
        hero = Hero(HINT_HERO);
        if (hand == nullptr || hero == nullptr) {
            co_return;
        }
        hand->AnimateMoveLinear(HandHelper::Target(hero->gameObject()), target, travel, startHold,
                                endHold, pause, false);
        while ((hand = Hand()) != nullptr && !hand->IsDone()) {
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(0.1f);
        if ((hand = Hand()) == nullptr) {
            co_return;
        }
        hand->PutUp();
        co_await engine::WaitForSeconds(0.2f);
        if ((hand = Hand()) == nullptr) {
            co_return;
        }
        hand->Hide();
        co_await engine::WaitForSeconds(0.5f);
    }
}
