/*
 * Runs a lesson as a chain of coroutines over a match that is first stripped down. Run prepares
 * the match, then InitTutorial takes the opponent's heroes and structures out of play and starts
 * RoutineTutorial, which brings the structures back in beats and ends the tutorial step. The
 * script learns of the player's progress by polling shared flags such as hasDoneFirstMove and
 * towerDestroyed once per frame. The set-up has to run before the script, because it fills
 * stagedPortals, which both the reveal and MarkGoal read.
 */
#include "match/tutorial/TutorialGameStep1.h"

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// Static, so that Run can hand its address to PrepareLocalMatch as a plain callback.
void TutorialGameStep1::SelectOwnHero(int32_t slot) {
    TutorialComputerMatch::SetOwnDeckHero(slot);
}

void TutorialGameStep1::Run() {
    ResetLesson();
    TutorialAttackOrderStep::Run();
    ListenToScenes();
    // Only a true result goes on to the set-up here; on false Run ends with the arena untouched.
    if (!PrepareLocalMatch(*this, &SelectOwnHero, OPPONENT_HEROES)) {
        return;
    }
    InitTutorial();
}

void TutorialGameStep1::InitTutorial() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        core::Log::Warning("tutorial", "TutorialGameStep1: the match scene has no tutorial hub");
        return;
    }
    // Reached only with both the hub and the player control present, so an attempt that fails
    // above is not marked as set up.
    MarkSetUp();
    QuietHud(*hub);
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->SetOctopusActive(false);
        switches->SetJunglesActives(false);
        switches->portalBuffsActivated = false;
    }
    hub->SetBlueTowersActives(false, false);
    hub->SetBluePortalsActives(false);
    hub->SetObstacleLv1Enabled(false);
    hub->SetObstacleLv2Enabled(false);
    hub->SetBushsEnabled(false);
    hub->SetBoosterLv3Enabled(false);
    hub->SetRiverActives(false);
    SetEnemyCoreLife(ENEMY_CORE_LIFE);
    // Heroes 0 to 3 go on the hub's disabled list. Passing false for 4 to 7 also takes off the
    // list any of them that was still on it.
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hub->SetHeroDisabled(hero, id < 4);
        }
    }
    for (int32_t id = 0; id < 4; ++id) {
        SetLifeShare(id, OPPONENT_LIFE_SHARES[id]);
    }
    // Cleared first, so that a repeated set-up does not keep portals gathered by an earlier one.
    // Only portals are gathered here; the towers deactivated in the same loop come back through
    // the hub's towerRed1 and towerRed2.
    stagedPortals.clear();
    for (TowerScript* tower : control->PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        if (tower->IsPortal()) {
            stagedPortals.emplace_back(tower);
        }
        tower->SetHP(ENEMY_STRUCTURE_LIFE);
        tower->Deactivate(false);
    }
    // The portals' groups are switched off on top of the portals' own deactivation, so the reveal
    // has to undo both.
    SetGroupEnabled(hub->portalRed1, false);
    SetGroupEnabled(hub->portalRed2, false);
    RecordGameOnce();
    StartScript(RoutineTutorial());
}

void TutorialGameStep1::OnRoundManagerInit() {
    TutorialAttackOrderStep::OnRoundManagerInit();
    StartLongTurn(0);
}

void TutorialGameStep1::OnSelectHero(engine::GameObject* hero) {
    TutorialAttackOrderStep::OnSelectHero(hero);
    // Selecting a hero before the script opens play leaves the hint alone; the script sets canPlay
    // just before it starts the hint.
    if (canPlay) {
        StopHandHint();
    }
}

// The flag is taken by reference because it changes while the coroutine is suspended: a copy would
// keep its first value and the loop might never end. Pass a flag that outlives the wait, not a
// temporary. If it is already true, the routine finishes without waiting a frame.
engine::Routine TutorialGameStep1::PlayUntil(const bool& done, Goal goal) {
    while (!done) {
        MarkGoal(goal);
        fallenHeroes.FreeReturned();
        co_await engine::NextFrame();
    }
}

// The icon and strings are taken by value, so the coroutine owns them across its waits. Without a
// popup it ends at once and the script goes on without the line. Otherwise it lasts until the
// popup is hidden, by the delay or by a tap.
engine::Routine TutorialGameStep1::ShowLine(float x, float y, std::shared_ptr<engine::Sprite> icon,
                                            std::string key, std::string english) {
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetDefaultPosition({x, y});
    popup->SetIcon(std::move(icon));
    popup->SetIconVisible(true);
    popup->SetText(TextManager::Tr(key, english));
    popup->delayBeforeHide = LINE_SECONDS;
    popup->SetClickToHide(true);
    popup->Show();
    while (popup->IsVisible()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialGameStep1::RoutineTutorial() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(1.5f);
    if (TakeAwayLoadingScreen()) {
        // Under the fade overlay for 2 s, where the match has one.
        if (const Round_Manager* rounds = Round_Manager::instance.get();
            rounds && rounds->fadeOut) {
            SetFadeOverlayActive(true);
            co_await engine::WaitForSeconds(2.0f);
            SetFadeOverlayActive(false);
        }
    }

    co_await ShowLine(50.0f, -160.0f, Narrator, "_TUTORIAL_NEWSTEP_1_TXT_1", "WELCOME TO VORNHAL!");
    co_await ShowLine(150.0f, -160.0f, Narrator, "_TUTORIAL_NEWSTEP_1_TXT_2",
                      "LET'S COMPLETE SOME TRAINING MATCHES FIRST");
    co_await ShowLine(0.0f, -160.0f, aCore, "_TUTORIAL_NEWSTEP_1_TXT_3", "DESTROY THE ENEMY CORE");

    // Only the hinted hero may move at first; heroes 4 to 7 are all released after the reveal.
    SetCanMove(HINT_HERO, true);
    RecountMovableHeroes();
    canShowMoveHand = true;
    canPlay = true;
    // A launch before this point already ended the need for the hint.
    if (!hasStartedFirstMove) {
        StartHandHint(RoutineAnimationHandMove());
    }

    while (!hasDoneFirstMove) {
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(REVEAL_BEAT_SECONDS);
    // The enemy portals come back with their obstacle groups: the first, then the others.
    for (size_t beat = 0; beat < 2; ++beat) {
        ArenaSession::PlaySound("AudioS Bomb");
        // The hub is fetched again after each wait instead of being held across it, so a hub that
        // has gone meanwhile is skipped.
        if (TutorialGame* hub = TutorialGame::Hub()) {
            SetGroupEnabled(beat == 0 ? hub->portalRed1 : hub->portalRed2, true);
        }
        // The extra condition stops beat 0 after one portal. With three staged portals, beat 0
        // activates index 0 and beat 1 activates indices 1 and 2; with none, only the groups and
        // the sound remain.
        for (size_t i = beat; i < stagedPortals.size() && (beat == 1 || i == 0); ++i) {
            if (TowerScript* portal = stagedPortals[i].get()) {
                portal->Activate(false);
            }
        }
        co_await engine::WaitForSeconds(REVEAL_BEAT_SECONDS);
    }
    if (Round_Manager* r = Round_Manager::instance.get()) {
        r->ShowCoreShield(true, false);
    }
    co_await engine::WaitForSeconds(REVEAL_BEAT_SECONDS);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub(); hub != nullptr && hub->towerRed1) {
        hub->towerRed1->Activate(false);
    }
    co_await engine::WaitForSeconds(REVEAL_BEAT_SECONDS);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub(); hub != nullptr && hub->towerRed2) {
        hub->towerRed2->Activate(false);
    }
    ArenaSession::PlaySound("AudioS Power Up");
    // The same life as in the set-up, given again now that the structures are back.
    SetEnemyStructuresLife(ENEMY_STRUCTURE_LIFE);
    co_await engine::WaitForSeconds(REVEAL_BEAT_SECONDS);
    if (Round_Manager* r = Round_Manager::instance.get()) {
        r->ShowTowerLink();
    }
    co_await engine::WaitForSeconds(REVEAL_BEAT_SECONDS);
    if (Round_Manager* r = Round_Manager::instance.get()) {
        r->ShowPlayerPortalShield(true, false);
    }
    // Marked before the line is shown, so that the ring is on while the player reads; PlayUntil
    // takes over the refresh afterwards.
    MarkGoal(Goal::Towers);
    co_await ShowLine(0.0f, 0.0f, Tower, "_TUTORIAL_NEWSTEP_1_TXT_4",
                      "DESTROY THE TOWER SHIELD GENERATOR FIRST!");

    for (int32_t id = 4; id < 8; ++id) {
        SetCanMove(id, true);
    }
    RecountMovableHeroes();
    canPlayNoLimit = true;

    co_await PlayUntil(towerDestroyed, Goal::Towers);
    MarkGoal(Goal::Portals);
    co_await ShowLine(50.0f, -240.0f, Narrator, "_TUTORIAL_STEP_2_TXT_6",
                      "[ The Portal's shield is down! Attack! ]");
    // A portal that falls while the line above is still showing has already set the flag, so this
    // returns at once and the script moves on to the core.
    co_await PlayUntil(portalDestroyed, Goal::Portals);
    MarkGoal(Goal::Core);
    co_await ShowLine(50.0f, -240.0f, Narrator, "_TUTORIAL_STEP_2_TXT_7", "[ Destroy the Core! ]");
    co_await PlayUntil(coreDestroyed, Goal::Core);
    MarkGoal(Goal::None);
    if (TutorialPopup* popup = GetPopup()) {
        popup->Hide();
    }
    ScriptEnded();
    TutorialManager::instance().terminateCurrentStep();
}

// One call settles the rings of all the goals: Goal::Portals, for example, turns the towers' and
// the core's off and the portals' on, and Goal::None clears them all. Missing or inactive
// structures are skipped, which lets the script keep calling this after some have fallen.
void TutorialGameStep1::MarkGoal(Goal goal) {
    // The narrator names what to destroy; its ring on the arena shows which one it is. The
    // aim's own prediction hides the rings it does not point at, so they are put back each
    // frame while the goal stands.
    const auto mark = [](engine::Component* structure, const char* child, bool shown) {
        if (structure == nullptr || !structure->gameObject()->activeInHierarchy()) {
            return;
        }
        if (engine::Transform* ring = structure->transform()->Find(child)) {
            // Set only on a difference, since this runs every frame.
            if (ring->gameObject()->activeSelf() != shown) {
                ring->gameObject()->SetActive(shown);
            }
        }
    };
    if (TutorialGame* hub = TutorialGame::Hub()) {
        mark(hub->towerRed1.get(), "Target", goal == Goal::Towers);
        mark(hub->towerRed2.get(), "Target", goal == Goal::Towers);
    }
    for (const engine::Ref<TowerScript>& portal : stagedPortals) {
        mark(portal.get(), "Target", goal == Goal::Portals);
    }
    if (const PlayerControl* control = PlayerControl::Instance()) {
        // The core's ring is a child named "Targeted", unlike the "Target" of towers and portals;
        // a name that is not found is silently skipped.
        mark(control->PlayerCoreScript(PLAYER_ID::PLAYER_1), "Targeted", goal == Goal::Core);
    }
}

void TutorialGameStep1::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep1>("TutorialGameStep1")
        .Member("Narrator", &TutorialGameStep1::Narrator)
        .Member("Tower", &TutorialGameStep1::Tower)
        .Member("aCore", &TutorialGameStep1::aCore);
}
