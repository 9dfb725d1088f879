#pragma once

#include <cstdint>
#include <string>

#include "core/Callback.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/MatchSceneSetUp.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialStep.h"

namespace engine {
class Button;
}  // namespace engine
class CoreScript;
class HeroScript;

// What the tutorial matches against the computer share: the step waits in the lobby with its
// start action on the play button, the action sets up the computer match and launches it, the
// match scene is cut down to the lesson once its arena is there, the script opens after the
// loading screen, and the fall of a core ends the match (the opponent's completes the step).
//
// The play button holds at most one of the step's two actions at a time: the full action
// (rosters from the deck and the step's opponents, then the launch) and the launch-only action
// (the launch with the rosters already held). The full action wins when both are asked for in
// the same lobby, so that one press starts one match, with a fresh set-up.
class TutorialBeginnerComputerStep : public TutorialStep {
public:
    TutorialBeginnerComputerStep();

    // The full start action while it is on the play button; none otherwise.
    core::Callback<> startGameListener;

    void Run() override;
    void Stop() override;
    // Nothing of the step stays on a button or on the scene manager once it is gone.
    void OnDestroy() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;
    void OnLaunchGame(Game* game) override;
    // "win" in the match server's tutorial configuration ends the match won.
    void OnTutorialConfig(const core::Value& param) override;

    // The action the play button holds now (tests): 0 none, 1 full, 2 launch-only.
    int32_t AttachedAction() const { return static_cast<int32_t>(attached); }

protected:
    enum class Action : int32_t { None = 0, Full = 1, LaunchOnly = 2 };

    // The rosters of the full action, before the launch.
    virtual void SetUpRosters() = 0;
    // The launch-only action: the launch with the rosters held.
    virtual void LaunchOnly();
    // The lobby scene has loaded while the step runs (the top lock is already on).
    virtual void OnLobbyLoaded() = 0;
    // The match scene's arena is there: the step's own set-up.
    virtual void SetUpMatch() = 0;

    // Puts the action on the lobby hub's play button, replacing the other one (but a full
    // action already there stays). Nothing without a lobby hub.
    void AttachAction(Action action);
    // Takes the step's action off the play button, when it is still there.
    void DetachAction();

    // The arrival after the loading screen: when the turn manager's loading screen is still
    // there, it is removed under the fade overlay for 2 s; then `waitAfter` seconds.
    engine::Routine Opening(float waitAfter);
    // The top bar shown at the top centre of the match's canvas. Its animation starts the
    // first round when it ends; a bar without one (or no bar) starts it at once, or, before
    // the turn manager knows its first player, as soon as it does.
    void ShowBars();
    // The end of the match by a core: `advance` and the opponent's core complete the step;
    // otherwise the result screen shows its button. The answer is true.
    bool EndByCore(CoreScript* core, bool advance);
    // The first camp the player's hero takes during his own turn logs "FIRST_JUNGLE_TAKEN"
    // (`logged` remembers it).
    void LogFirstOwnJungle(const HeroScript* hero, bool& logged);

    void StartScript(engine::Routine routine);
    void StopScript();

private:
    void StartFull();
    void StartLaunchOnly();
    void RemoveFrom(engine::Button* button, Action action);

    core::Callback<> fullAction;
    core::Callback<> launchOnlyAction;
    // The match scene's load, heard from the scene manager too.
    TutorialComputerMatch::SceneWatch scenes;
    MatchSceneSetUp sceneSetUp;
    engine::Ref<engine::Button> attachedButton;
    Action attached = Action::None;
    engine::Coroutine routineScript;
};
