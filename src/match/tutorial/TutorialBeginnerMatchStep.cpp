/*
 * Takes a beginner match from the lobby's play button to the fall of a core, and builds the
 * quick-time lesson on top. Run starts the scene watch and, in the lobby, attaches the play
 * handler; a later load of the lobby attaches it again, and a load of the match scene is passed to
 * sceneSetUp, which was given InitMatch to call. StartScript, StopRoutines and ScriptEnded share
 * one coroutine handle, which is set only while a script is under way. In the quick-time step, the
 * prompt hooks raise the count that PlayQuickTimes waits on.
 */
#include "match/tutorial/TutorialBeginnerMatchStep.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/spells/framework/SpellBase.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

// ---- The beginner match steps ----

namespace match = TutorialComputerMatch;

TutorialBeginnerMatchStep::TutorialBeginnerMatchStep()
    : startGameListener([] { match::LaunchMatch(match::OPPONENT_HEROES); }),
      scenes([this](int32_t index, const std::string& name) {
          // OnLevelLoaded tests this too, but only after calling the base class; the test here
          // keeps a load from reaching either once the step has stopped.
          if (IsRunning()) {
              OnLevelLoaded(index, name);
          }
      }),
      sceneSetUp(*this, [this] { InitMatch(); }) {}

void TutorialBeginnerMatchStep::Run() {
    TutorialStep::Run();
    scenes.Watch();
    // Run in the match scene (the previous match was just won), the play button is taken over
    // once the lobby has loaded.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialBeginnerMatchStep::StartTutorial() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    match::SetTopLock(true);
    // Without a hub this passes null, which still takes the handler off its previous button.
    startGameListener.Attach(hub != nullptr ? hub->playerButton.get() : nullptr);
    started = true;
    PointAtPlay();
}

void TutorialBeginnerMatchStep::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

void TutorialBeginnerMatchStep::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    match::LockTabs(toggle, state);
}

void TutorialBeginnerMatchStep::Stop() {
    TutorialStep::Stop();
    started = false;
    startGameListener.Detach();
    match::ReleaseLobby();
    StopRoutines();
    sceneSetUp.Stop();
    scenes.Unwatch();
}

void TutorialBeginnerMatchStep::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    if (!IsRunning()) {
        return;
    }
    if (name == "MainMenu") {
        // A lost match comes back through here. The new lobby has a new play button, so
        // StartTutorial has to attach the handler again.
        started = false;
        match::SetTopLock(true);
        if (MatchEntry::IsBotActive()) {
            TutorialManager::instance().Stop();
        } else {
            StartTutorial();
        }
    } else if (name == "Game") {
        sceneSetUp.Heard();
    }
}

void TutorialBeginnerMatchStep::StartScript(engine::Routine script) {
    // A script left waiting by an earlier match of this step would talk over this one.
    StopRoutines();
    routineScript = StartCoroutine(std::move(script));
}

void TutorialBeginnerMatchStep::StopRoutines() {
    // A script cut short takes its text down with it.
    if (routineScript) {
        StopCoroutine(routineScript);
        // Reached only for a script cut short: one that ended has cleared its handle, so a pop-up
        // shown since then is left alone.
        if (TutorialPopup* popup = GetPopup()) {
            popup->Hide();
        }
    }
    routineScript = {};
}

void TutorialBeginnerMatchStep::OnLaunchGame(Game* game) {
    TutorialStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialBeginnerMatchStep::OnRoundManagerInit() {
    TutorialStep::OnRoundManagerInit();
    match::StartFirstRound();
}

bool TutorialBeginnerMatchStep::OnCoreDestroyed(CoreScript* core) {
    // The base class answers first, because EndOfMatch may complete this step; its answer is
    // returned whichever core fell.
    const bool answer = TutorialStep::OnCoreDestroyed(core);
    match::EndOfMatch(core);
    return answer;
}

// ---- The quick-time lessons ----

void TutorialQuickTimeMatchStep::ResetCounts() {
    nbQTEDones = 0;
    nbEndMoves = 0;
    started = true;
}

engine::Routine TutorialQuickTimeMatchStep::PlayQuickTimes(TutorialPopup& popup,
                                                           int32_t cheerWidth) {
    popup.SetDefaultSize(popup.GetDefaultSize());
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->timerActive = true;
    }
    match::FreePlayerHeroes();
    match::SetOpponentLife();

    // CheerQuickTimes takes the count by reference, so it sees the successes OnQTESuccess adds
    // while it waits. The step must outlive this routine.
    co_await match::CheerQuickTimes(nbQTEDones, cheerWidth);
    ScriptEnded();
}

void TutorialQuickTimeMatchStep::OnQTEShow(SpellBase* spell) {
    TutorialStep::OnQTEShow(spell);
    match::TapOnQuickTime(spell, nbQTEDones);
}

void TutorialQuickTimeMatchStep::OnQTESuccess(SpellBase* spell) {
    TutorialStep::OnQTESuccess(spell);
    ++nbQTEDones;
    match::HideHand();
}

void TutorialQuickTimeMatchStep::OnQTEFailed(SpellBase* spell) {
    TutorialStep::OnQTEFailed(spell);
    match::HideHand();
}

void TutorialQuickTimeMatchStep::OnEndTurnButtonClick() {
    // ResetCounts does not clear this flag, so replaying the lesson does not by itself log the
    // event again.
    if (!firstEndTurnClick) {
        LogEvent("FIRST_SKIP_TURN");
        firstEndTurnClick = true;
    }
}
