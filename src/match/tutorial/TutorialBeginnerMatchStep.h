#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/MatchSceneSetUp.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "tutorial/TutorialStep.h"

class CoreScript;
class NavBarToggle;
class SpellBase;
class TutorialPopup;

// The lobby, launch and end of the beginner matches against the computer: the step takes over
// the lobby's play button (in the lobby it runs in, or the one loaded next), covers the lobby's
// tabs while it waits, sets up each match scene once its arena has registered its heroes and
// runs the step's script there. The fall of the computer's core completes the step; a lost
// match leads back to the lobby, where the play button starts the same match again.
class TutorialBeginnerMatchStep : public TutorialStep {
public:
    // The play handler is on the current lobby's play button, or the match is under way.
    bool started = false;
    // The play handler, made once and attached at most once to the lobby's play button.
    TutorialComputerMatch::PlayHandler startGameListener;

    void Run() override;
    void Stop() override;
    // Not with the bot client, which stops the tutorial in the lobby.
    void OnShowStartScene() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnLaunchGame(Game* game) override;
    // The first round at once (TutorialComputerMatch::StartFirstRound).
    void OnRoundManagerInit() override;
    bool OnCoreDestroyed(CoreScript* core) override;

protected:
    TutorialBeginnerMatchStep();

    // The top lock and the play handler on the lobby's play button.
    virtual void StartTutorial();
    // The step's set-up of a loaded match scene; the hub is registered with and exists.
    virtual void InitMatch() = 0;
    // The script stopped (its text taken down with it); steps stop their own routines too.
    virtual void StopRoutines();
    // The match's script, in place of one left waiting by an earlier match of this step.
    void StartScript(engine::Routine script);
    // The script is over: forgets its handle (called from the script's last line).
    void ScriptEnded() { routineScript = {}; }

private:
    TutorialComputerMatch::SceneWatch scenes;
    MatchSceneSetUp sceneSetUp;
    engine::Coroutine routineScript;
};

// The beginner matches that teach the quick-time prompts: the hand points at a prompt until
// three have succeeded, the first three successes are cheered, the first end-turn click is
// logged.
class TutorialQuickTimeMatchStep : public TutorialBeginnerMatchStep {
public:
    int32_t nbQTEDones = 0;
    int32_t nbEndMoves = 0;
    bool firstEndTurnClick = false;

    void OnEndTurnButtonClick() override;
    void OnQTEShow(SpellBase* spell) override;
    void OnQTESuccess(SpellBase* spell) override;
    void OnQTEFailed(SpellBase* spell) override;

protected:
    // A new match: the counts from zero, the step started.
    void ResetCounts();
    // The end of the lesson, once its lines are read: the pop-up back at its default size,
    // the turn timer on, the player's heroes free, the computer's wounded, then the cheers
    // (pop-ups `cheerWidth` wide); the script ends with them.
    engine::Routine PlayQuickTimes(TutorialPopup& popup, int32_t cheerWidth);
};
