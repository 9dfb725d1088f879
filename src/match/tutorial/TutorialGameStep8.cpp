/*
 * Plays a match against the computer in an arena that is first stripped and then rebuilt by a
 * script. Run chooses heroes and items, then either starts the match at once or, when a match hub
 * already exists, registers with it and leaves the start to the lobby's play button. Once the
 * match scene is ready, InitTutorial switches the structures off and starts RoutineTutorial, which
 * raises them beat by beat, talks to the player and starts the hand hint. The hero move callbacks
 * steer that script through shared flags: it waits for hasDoneFirstMove, which OnHeroEndMove sets.
 * Stop takes back the listener, the hints and the lobby locks.
 */
#include "match/tutorial/TutorialGameStep8.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "match/api/MatchEntry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/computer/GameAI.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

TutorialGameStep8::TutorialGameStep8() = default;

void TutorialGameStep8::SelectOwnHero(int32_t slot) {
    TutorialComputerMatch::SetOwnDeckHero(slot);
}

void TutorialGameStep8::Run() {
    TutorialMatchStep::Run();
    // Without this call the step gets no level events through its scene watcher, and so neither
    // the set-up in the match scene nor the return to the lobby would be noticed.
    ListenToScenes();
    if (HandHelper* hand = Hand()) {
        hand->Hide();
    }
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnHero(slot);
    }
    for (int32_t slot = 1; slot <= 4; ++slot) {
        // Slots count from 1 and the table from 0: slot 1 gets OPPONENT_HEROES[0], which is 144,
        // and slot 4 gets OPPONENT_HEROES[3], which is 145.
        GameAI::SetHero(PLAYER_ID::PLAYER_1, slot, OPPONENT_HEROES[slot - 1], 1);
    }
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnItem(slot);
    }
    // Made once and kept, because the same callback has to be handed to RemoveListener later, both
    // when it is attached again and in Stop.
    if (!startGameListener) {
        startGameListener = core::Callback<>([] { TutorialComputerMatch::StartComputerMatch(); });
    }
    AddStartActionToPlayButton();
    // A hub means the scene of a match is still loaded, so starting now would run into it. Without
    // one the match can start directly.
    if (TutorialGame* hub = TutorialGame::Hub()) {
        hub->RegisterListener(this);
        StartTutorial();
    } else {
        TutorialComputerMatch::StartComputerMatch();
    }
}

// May be called repeatedly and from any scene: Run calls it directly and again through
// StartTutorial. With no lobby, no button or no start action it does nothing, and a later call
// from the lobby makes up for it.
void TutorialGameStep8::AddStartActionToPlayButton() {
    TutorialMainMenu* lobby = TutorialMainMenu::instance.get();
    engine::Button* play = lobby != nullptr ? lobby->playerButton.get() : nullptr;
    if (play == nullptr || !startGameListener) {
        return;
    }
    // One listener of this step at most: a second press must not start a second match.
    play->onClick.RemoveListener(startGameListener);
    play->onClick.AddListener(startGameListener);
}

void TutorialGameStep8::StartTutorial() {
    TutorialMainMenu* lobby = TutorialMainMenu::instance.get();
    if (lobby == nullptr) {
        return;
    }
    TutorialComputerMatch::SetTopLock(true);
    AddStartActionToPlayButton();
}

// The skip hints are stopped here because the base class knows only the script and the hand hint.
// The listener has to leave the button before it is cleared, or the button would go on starting
// this match after the step has ended.
void TutorialGameStep8::Stop() {
    StopSkipHints();
    TutorialMatchStep::Stop();
    TutorialMainMenu* lobby = TutorialMainMenu::instance.get();
    if (startGameListener) {
        if (lobby != nullptr) {
            if (engine::Button* play = lobby->playerButton.get()) {
                play->onClick.RemoveListener(startGameListener);
            }
        }
        // Cleared even when the lobby is absent. The next Run sees it empty and makes a new one.
        startGameListener = nullptr;
    }
    TutorialComputerMatch::ReleaseLobby();
}

void TutorialGameStep8::OnShowStartScene() {
    TutorialMatchStep::OnShowStartScene();
    StartTutorial();
}

void TutorialGameStep8::OnLevelLoaded(int32_t index, const std::string& name) {
    // The base handler deals with the match scene; the rest of this method concerns only the
    // lobby.
    TutorialMatchStep::OnLevelLoaded(index, name);
    if (!IsRunning() || name != "MainMenu") {
        return;
    }
    // Locked before the bot check, so the lock is set on both paths, also when the tutorial is
    // stopped just below.
    TutorialComputerMatch::SetTopLock(true);
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    StartTutorial();
}

void TutorialGameStep8::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialMatchStep::OnNavBarToggleChanged(toggle, state);
    TutorialComputerMatch::LockTabs(toggle, state);
}

void TutorialGameStep8::OnLaunchGame(Game* game) {
    TutorialMatchStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialGameStep8::OnTutorialConfig(const core::Value& param) {
    TutorialMatchStep::OnTutorialConfig(param);
    // Only the presence of the key "win" counts; its value is not read. Anything that is not a
    // table is ignored.
    if (!param.IsTable() || !param.AsTable()->Contains("win")) {
        return;
    }
    if (Base_Manager* match = Base_Manager::instance.get()) {
        match->EndGame(PLAYER_ID::PLAYER_2, false, false, false, false);
    }
    // The end of the match leaves the enemy core standing, so its fall would never complete
    // the step: the won match completes it here.
    PlayerControl* control = PlayerControl::Instance();
    const CoreScript* enemy =
        control != nullptr ? control->PlayerCoreScript(PLAYER_ID::PLAYER_1) : nullptr;
    // A destroyed enemy core has already completed the step through OnCoreDestroyed, and
    // completing it again would end whatever step is current by then. A missing core counts as not
    // fallen.
    if (IsRunning() && (enemy == nullptr || !enemy->destroyed)) {
        TutorialManager::instance().terminateCurrentStep();
    }
}

void TutorialGameStep8::OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) {
    TutorialMatchStep::OnHeroTakeJungle(hero, jungle);
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Counts only a camp taken by the player's hero during the player's own turn. The flag is not
    // reset by InitTutorial, so a repeated match of the same step object logs nothing more.
    if (hero != nullptr && hero->GetOwner() == PLAYER_ID::PLAYER_2 && !firstJungleTaken &&
        rounds != nullptr && rounds->player_turn == PLAYER_ID::PLAYER_2) {
        LogEvent("FIRST_JUNGLE_TAKEN");
        firstJungleTaken = true;
    }
}

// The owner of the fallen core decides: PLAYER_1's core means the player has won and the step
// completes. Any other core, or a null one, brings up the end button and leaves the step current.
// The answer is true in both cases.
bool TutorialGameStep8::OnCoreDestroyed(CoreScript* core) {
    TutorialMatchStep::OnCoreDestroyed(core);
    if (core != nullptr && core->owner == PLAYER_ID::PLAYER_1) {
        TutorialManager::instance().terminateCurrentStep();
    } else {
        ShowEndButton();
    }
    return true;
}

void TutorialGameStep8::OnHeroBeginMove() {
    TutorialMatchStep::OnHeroBeginMove();
    // Checked before the flag is set below, so the event is logged for the first move only.
    if (!hasStartedFirstMove) {
        LogEvent("FIRST_MOVE");
    }
    hasStartedFirstMove = true;
    // The player has understood the drag once a hero moves, so the hand is taken away at the start
    // of the move, not at its end.
    StopHandHint();
}

void TutorialGameStep8::OnHeroEndMove() {
    TutorialMatchStep::OnHeroEndMove();
    if (IsRunning()) {
        // Each finished move starts its own hint routine, and the routine itself decides whether a
        // hint is due. The handles are kept so that StopSkipHints can end those still waiting.
        skipRoutines.push_back(StartCoroutine(RoutineShowSkip()));
    }
    // Releases the wait in RoutineTutorial, which then shows the last role line.
    hasDoneFirstMove = true;
    // Happens after every finished move, whichever hero made it, so the hint hero is back at full
    // life each time.
    HealFully(HINT_HERO);
}

void TutorialGameStep8::OnEndTurnButtonClick() {
    if (!firstEndTurnClick) {
        LogEvent("FIRST_SKIP_TURN");
        firstEndTurnClick = true;
    }
}

void TutorialGameStep8::StopSkipHints() {
    for (engine::Coroutine& routine : skipRoutines) {
        if (routine) {
            StopCoroutine(routine);
        }
    }
    skipRoutines.clear();
}

// Puts the arena into the bare state from which RoutineTutorial builds it up: what is switched off
// here and belongs to the build is switched on there. Without a hub or a player control it returns
// early and no script starts.
void TutorialGameStep8::InitTutorial() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    ui::SetShown(hub->btnShop, false);
    TutorialComputerMatch::SetLessonTooltips();
    GameFunctionsController* switches = GameFunctionsController::instance.get();
    ui::SetShown(hub->timerBar, false);
    ui::SetShown(hub->timerBorder, false);
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        ui::SetShown(rounds->topBar, false);
    }
    hub->SetObstaclesEnabled(false);
    if (switches != nullptr) {
        switches->resourceActives = false;
    }
    TutorialComputerMatch::ShowLanes(*hub);
    hub->SetBushsEnabled(false);
    hub->SetBoostersEnabled(false);
    hub->SetRiverActives(false);
    TutorialComputerMatch::SetEnemyCore(ENEMY_CORE_LIFE);
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            // Heroes 1 and 2 are disabled, while 0, 3 and the player's 4 to 7 are explicitly
            // enabled.
            hub->SetHeroDisabled(hero, id == OUT_HEROES[0] || id == OUT_HEROES[1]);
        }
    }
    for (int32_t id = 0; id < 4; ++id) {
        SetLifeShare(id, OPPONENT_LIFE_SHARES[id]);
    }
    if (switches != nullptr) {
        switches->SetJunglesActives(false);
        switches->portalBuffsActivated = false;
    }
    SetGroupEnabled(hub->portalRed1, false);
    SetGroupEnabled(hub->portalRed2, false);
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowCoreShield(true, true);
        rounds->ShowPlayerPortalShield(true, true);
    }
    // The limit on end-turn hints is per match, so the count starts again here. Hints left waiting
    // from an earlier match are ended with it.
    nbEndMoves = 0;
    StopSkipHints();
    if (switches != nullptr) {
        switches->timerActive = false;
    }
    StartScript(RoutineTutorial());
}

// Finishes when the popup has been hidden, by a tap or after LINE_SECONDS, so the caller can await
// lines in sequence. The icon and the strings are taken by value, which lets the coroutine own
// them across the frames it waits. A role file name takes precedence over the icon.
engine::Routine TutorialGameStep8::ShowLine(float x, float y, std::shared_ptr<engine::Sprite> icon,
                                            std::string roleIcon, std::string key,
                                            std::string english) {
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetDefaultPosition({x, y});
    if (roleIcon.empty()) {
        popup->SetIcon(std::move(icon));
    } else {
        TutorialComputerMatch::PlaceRoleLine(*popup, roleIcon);
        popup->setIcon("entity_hero/role", roleIcon, 1, "png", "");
    }
    popup->SetText(TextManager::Tr(key, english));
    popup->delayBeforeHide = LINE_SECONDS;
    popup->SetClickToHide(true);
    popup->SetIconVisible(true);
    popup->Show();
    while (popup->IsVisible()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialGameStep8::RoutineTutorial() {
    // The dark pause belongs to the removal of the loading screen. If that screen is already gone,
    // the build starts without the two seconds.
    if (TakeAwayLoadingScreen()) {
        SetFadeOverlayActive(true);
        co_await engine::WaitForSeconds(2.0f);
        SetFadeOverlayActive(false);
    }
    // The obstacles of the first level, lane by lane; the empty beats keep the rhythm.
    const engine::Ref<ObstacleGroup> TutorialGame::*const build[] = {&TutorialGame::obstacleBA_0,
                                                                     &TutorialGame::obstacleBB1_0,
                                                                     nullptr,
                                                                     &TutorialGame::obstacleBC1_0,
                                                                     nullptr,
                                                                     &TutorialGame::obstacleRA_0,
                                                                     &TutorialGame::obstacleRB1_0,
                                                                     nullptr,
                                                                     &TutorialGame::obstacleRC1_0,
                                                                     nullptr};
    // Ten beats, six with a group and four empty: 10 x 0.3 = 3 seconds. The table holds member
    // pointers instead of groups, so each one is resolved against the hub of that moment and a hub
    // lost during a wait is simply skipped.
    for (const auto group : build) {
        if (group != nullptr) {
            if (TutorialGame* hub = TutorialGame::Hub()) {
                SetGroupEnabled(hub->*group, enabled());
            }
            ArenaSession::PlaySound("AudioS Bomb");
        }
        co_await engine::WaitForSeconds(OBSTACLE_BEAT_SECONDS);
    }
    // Two portals, the shield and the two towers follow at 0.2 second beats. From the first
    // obstacle to the narrator this makes about 3.0 + 0.8 + 2.0 = 5.8 seconds.
    for (const auto portal : {&TutorialGame::portalRed1, &TutorialGame::portalRed2}) {
        ArenaSession::PlaySound("AudioS Bomb");
        if (TutorialGame* hub = TutorialGame::Hub()) {
            SetGroupEnabled(hub->*portal, true);
        }
        co_await engine::WaitForSeconds(STRUCTURE_BEAT_SECONDS);
    }
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowCoreShield(true, false);
    }
    co_await engine::WaitForSeconds(STRUCTURE_BEAT_SECONDS);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub(); hub != nullptr && hub->towerRed1) {
        hub->towerRed1->Activate(true);
    }
    co_await engine::WaitForSeconds(STRUCTURE_BEAT_SECONDS);
    ArenaSession::PlaySound("AudioS Bomb");
    if (TutorialGame* hub = TutorialGame::Hub(); hub != nullptr && hub->towerRed2) {
        hub->towerRed2->Activate(true);
    }
    ArenaSession::PlaySound("AudioS Power Up");
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowTowerLink();
    }
    co_await engine::WaitForSeconds(BUILT_PAUSE_SECONDS);

    // Written after both towers have been activated, so this is the last value the build gives
    // their life.
    SetEnemyStructuresLife(ENEMY_STRUCTURE_LIFE);
    co_await ShowLine(0.0f, -160.0f, Narrator, "", "_TUTORIAL_NEWSTEP_111", "WELCOME TO VORNHAL!");
    co_await ShowLine(0.0f, -160.0f, Narrator, "", "_TUTORIAL_NEWSTEP_112",
                      "DESTROY ENEMY TOWERS!");

    if (TutorialGame* hub = TutorialGame::Hub()) {
        ui::SetShown(hub->timerBar, true);
        ui::SetShown(hub->timerBorder, true);
    }
    // Kept until after the welcome lines because showing the bars also starts the first turn.
    ShowBars();
    SetCanMove(HINT_HERO, true);
    // Runs beside this script and loops on its own; OnHeroBeginMove ends it.
    StartHandHint(
        DragHint(core::Vector3(HINT_TARGET_X, HINT_TARGET_Y, 0.0f), 0.5f, 0.5f, 0.5f, 0.5f));
    while (!hasDoneFirstMove) {
        co_await engine::NextFrame();
    }
    co_await ShowLine(0.0f, 0.0f, nullptr, "specialist_white.png", "_TUTORIAL_NEWSTEP_2_TXT_5",
                      " And finally this one should EXPLORE the JUNGLE");
    ScriptEnded();
}

// Shows nothing while a hero can still act or once the limit is reached. With SKIP_HINT_MAX at 5,
// counts 0 to 4 let a hint through and 5 does not.
engine::Routine TutorialGameStep8::RoutineShowSkip() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->CheckPossibleAction() || nbEndMoves > SKIP_HINT_MAX - 1) {
        co_return;
    }
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    // Counted only after the popup has been found, so a missing popup does not use up one of the
    // hints.
    ++nbEndMoves;
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_3_TXT_SKIP",
                                   "Click this button to start the enemies' turn"));
    TutorialComputerMatch::PlaceOverEndTurn(*popup);
    popup->SetDefaultDelayBeforeHide(SKIP_HINT_SECONDS);
    popup->SetIconVisible(false);
    popup->SetClickToHide(false);
    popup->Show();
    // The hint lasts as long as the end-turn button is visible. A lost round manager or player
    // interface ends the wait too, and the popup is then fetched again before it is hidden.
    while (true) {
        const Round_Manager* rounds = Round_Manager::instance.get();
        const Player_UI* ui = rounds != nullptr ? rounds->Players_UI.get() : nullptr;
        if (ui == nullptr || !ui->get_ButtonEndTurn_Visible()) {
            break;
        }
        co_await engine::NextFrame();
    }
    if ((popup = GetPopup()) != nullptr) {
        popup->Hide();
    }
}

void TutorialGameStep8::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep8>("TutorialGameStep8")
        .Member("Narrator", &TutorialGameStep8::Narrator);
}
