/*
 * Runs a scripted lesson whose progress hangs on flags kept by the base class, such as
 * hasDoneFirstMove, towerDestroyed and coreDestroyed. Run either sets up the match already being
 * played or launches one, whose loading then leads to InitTutorial. InitTutorial hides the enemy's
 * towers and portals, and RoutineTutorial brings them back one by one, frees hero 4 and then polls
 * the flags frame by frame until the core falls. OnSelectHero cuts the drag hint short from
 * outside the routine.
 */
#include "match/tutorial/TutorialProGameStep2.h"

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialProGameStep1.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// A static function, so that it can be passed to PrepareLocalMatch as a plain function pointer.
void TutorialProGameStep2::SelectOwnHero(int32_t slot) {
    TutorialProGameStep1::ChooseOwnHero(slot);
}

void TutorialProGameStep2::Run() {
    TutorialAttackOrderStep::Run();
    ListenToScenes();
    // False means that a new match is starting from the lobby: its scene has yet to load, and the
    // set-up follows from the scene listener.
    if (!TutorialMatchStep::PrepareLocalMatch(*this, &SelectOwnHero, OPPONENT_HEROES)) {
        return;
    }
    // Marked before the set-up runs, so that a scene event arriving later finds this scene already
    // done and does not start a second script.
    MarkSetUp();
    InitTutorial();
}

void TutorialProGameStep2::InitTutorial() {
    // Heroes noted in an earlier run must not be freed in this one.
    fallenHeroes.Clear();
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    QuietHud(*hub);
    // May be null; the octopus, jungle and portal buff switches are then skipped and the rest of
    // the set-up goes on.
    GameFunctionsController* switches = GameFunctionsController::instance.get();
    if (switches != nullptr) {
        switches->SetOctopusActive(false);
    }
    ClearArena(*hub);
    if (switches != nullptr) {
        switches->SetJunglesActives(false);
        switches->portalBuffsActivated = false;
    }
    SetEnemyCoreLife(ENEMY_CORE_LIFE);
    KeepHintHeroAlone(*hub);
    // The step before leaves hero 4 at 0.12 of its base life, too weak for the fight to come.
    HealFully(HINT_HERO);
    // The towers start hidden, and the script raises them later as part of the show. The two red
    // portals below are treated the same way.
    for (TowerScript* tower : control->PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        tower->gameObject()->SetActive(false);
        tower->SetHP(ENEMY_STRUCTURE_LIFE);
    }
    SetGroupEnabled(hub->portalRed1, false);
    SetGroupEnabled(hub->portalRed2, false);
    RecordGameOnce();
    StartScript(RoutineTutorial());
}

void TutorialProGameStep2::OnRoundManagerInit() {
    TutorialAttackOrderStep::OnRoundManagerInit();
    // Heroes with ids below 4 may move; hero 4 itself stays held until the script frees it.
    StartLongTurn(HINT_HERO);
}

void TutorialProGameStep2::OnSelectHero(engine::GameObject* hero) {
    TutorialAttackOrderStep::OnSelectHero(hero);
    // Before canPlay is set, selecting a hero leaves the hint alone; afterwards the first
    // selection ends it, and with no hint running there is nothing to stop.
    if (canPlay && routineHand) {
        StopHandHint();
    }
}

// `done` is a reference so that the loop sees the flag change while it is suspended; a copy would
// never turn true. The flag must outlive the routine, as the step's own members do. A flag that is
// already set ends the wait at once, so if the portal falls before the tower, its message follows
// the tower's without a pause.
engine::Routine TutorialProGameStep2::PlayUntil(const bool& done) {
    while (!done) {
        fallenHeroes.FreeReturned();
        co_await engine::NextFrame();
    }
}

// Returns without waiting for the line to hide. The popup's size is not touched, so these lines
// keep the 450 by 100 set for the first task.
void TutorialProGameStep2::ShowTask(const std::string& key, const std::string& english) {
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        return;
    }
    popup->SetIconVisible(false);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetText(TextManager::Tr(key, english));
    popup->delayBeforeHide = TASK_SECONDS;
    popup->Show();
}

engine::Routine TutorialProGameStep2::RoutineTutorial() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (TutorialGame* hub = TutorialGame::Hub()) {
        for (const auto group : {&TutorialGame::obstacleRA_0, &TutorialGame::obstacleRB1_0,
                                 &TutorialGame::obstacleRC1_0, &TutorialGame::obstacleBC1_0,
                                 &TutorialGame::obstacleBB1_0, &TutorialGame::obstacleBA_0}) {
            SetGroupEnabled(hub->*group, true);
        }
    }
    // A loading screen exists only when the match was just launched. Going on from the step
    // before, this is false and the second under the overlay is skipped.
    if (TakeAwayLoadingScreen()) {
        SetFadeOverlayActive(true);
        co_await engine::WaitForSeconds(1.0f);
        SetFadeOverlayActive(false);
    }
    co_await engine::WaitForSeconds(0.5f);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub()) {
        hub->ShowRedPortal(1);
    }
    co_await engine::WaitForSeconds(1.0f);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub()) {
        hub->ShowRedPortal(2);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowCoreShield(true, false);
    }
    co_await engine::WaitForSeconds(1.0f);

    // Holds the show until a popup still on screen is gone. The popup is fetched each frame, and a
    // missing one ends the wait too.
    while (TutorialPopup* popup = GetPopup()) {
        if (!popup->IsVisible()) {
            break;
        }
        co_await engine::NextFrame();
    }
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub(); hub != nullptr && hub->towerRed1) {
        hub->towerRed1->Activate(false);
    }
    co_await engine::WaitForSeconds(1.0f);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub(); hub != nullptr && hub->towerRed2) {
        hub->towerRed2->Activate(false);
    }
    ArenaSession::PlaySound("AudioS Power Up");
    // Reaches standing structures only, so it has to come after both portals and both towers are
    // back.
    SetEnemyStructuresLife(ENEMY_STRUCTURE_LIFE);
    co_await engine::WaitForSeconds(0.5f);
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowTowerLink();
    }
    co_await engine::WaitForSeconds(2.0f);

    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowPlayerPortalShield(true, false);
    }
    SetCanMove(HINT_HERO, true);
    // Recounted after the change, since the turn's move count would otherwise still leave hero 4
    // out.
    RecountMovableHeroes();
    canShowMoveHand = true;
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetPosition({-400.0f, -378.0f});
    }
    StopHandHint();
    // Set together with the hint, as OnSelectHero stops the hint only while canPlay is true.
    canPlay = true;
    StartHandHint(RoutineAnimationHandMove());
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetSize(TASK_WIDTH, TASK_HEIGHT);
        popup->SetIconVisible(false);
        popup->SetText(TextManager::Tr("_TUTORIAL_STEP_2_TXT_2",
                                       "[ Destroy a tower to deactivate a shield! ]"));
        popup->delayBeforeHide = TASK_SECONDS;
        popup->Show();
    }
    while (!hasDoneFirstMove) {
        co_await engine::NextFrame();
    }

    // The first move is over: hero 4 is allowed to move again and the count is renewed, and from
    // here on PlayUntil also frees heroes that come back from a fall.
    SetCanMove(HINT_HERO, true);
    RecountMovableHeroes();
    canPlayNoLimit = true;
    co_await PlayUntil(towerDestroyed);
    ShowTask("_TUTORIAL_STEP_2_TXT_6", "[ The Portal's shield is down!]");
    co_await PlayUntil(portalDestroyed);
    ShowTask("_TUTORIAL_STEP_2_TXT_7", "[ Ok that was cute, let's get serious ]");
    co_await PlayUntil(coreDestroyed);
    // Forgotten first for the same reason as in step 1: the routine still has the popup to hide
    // after the termination.
    ScriptEnded();
    TutorialManager::instance().terminateCurrentStep();
    if (TutorialPopup* popup = GetPopup()) {
        popup->Hide();
    }
}

void TutorialProGameStep2::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep2>("TutorialProGameStep2");
}
