#pragma once

#include <cstdint>
#include <string>

#include "core/Callback.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/MatchSceneSetUp.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "tutorial/TutorialStep.h"

namespace engine {
class Button;
}  // namespace engine
class PlayerControl;
class TutorialGame;

// What the advanced tutorial's matches against the computer share: the sides (the player's deck
// against four fixed heroes at tier 1), the start through the lobby's play button or at once,
// the lobby locks while the step waits, the match set-up once per match scene, the arrival
// after the loading screen, the top bar, the end-turn hint, the "win" configuration and the end
// by core.
//
// The player is PLAYER_2 (heroes 4 to 7) and moves first; the computer plays PLAYER_1
// (heroes 0 to 3).
class TutorialComputerMatchStep : public TutorialStep {
public:
    // The computer's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {148, 147, 149, 150};
    // The end of a hero's movement that shows the end-turn hint.
    static constexpr int32_t SKIP_HINT_END_MOVE = 5;

    TutorialComputerMatchStep();

    // The match (or the play button) is under way: set by the start, cleared by Stop.
    bool started = false;
    // Ends of hero movements counted for the end-turn hint.
    int32_t nbEndMoves = 0;
    // "FIRST_SKIP_TURN" has been logged.
    bool firstEndTurnClick = false;

    // Also hears the match scene's load straight from the scene manager: a match against the
    // computer loads its scene without the application's loader. In the lobby, the step starts
    // at once.
    void Run() override;
    void Stop() override;
    // The step starts, unless the bot client plays.
    void OnShowStartScene() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;
    // The step's start in the lobby: by default, once until the step stops, the top lock and
    // the set-up listener on the play button.
    virtual void StartTutorial();

    // Only the base and deck tabs stay usable while the step waits in the lobby.
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnLaunchGame(Game* game) override;
    // A configuration holding "win" ends the match as the player's victory and completes the
    // step.
    void OnTutorialConfig(const core::Value& param) override;
    // The computer's core completes the step; the player's shows the result screen's button
    // and the step stays current. The match then ends normally (true).
    bool OnCoreDestroyed(CoreScript* core) override;

    // PLAYER_2's hero of that slot (1 to 4) for a local match: the deck's hero at the tier of
    // the player's card.
    static void SelectOwnHero(int32_t slot);
    // The top bar shown and its container put at the top centre of the match canvas. A bar
    // without an opening animation (or no bar) starts the first round at once, as the turn
    // manager's own bars do.
    void ShowBars();

    // The tutorial listener on the lobby's play button (one at most), for tests.
    bool HasPlayListener() const;
    // The set-up has run for the match scene now loaded.
    bool IsSetUp() const;

protected:
    // The player's deck heroes and items against the computer's four heroes.
    static void ChooseSides();
    // A match against the computer, as a tutorial match.
    static void LaunchComputerMatch();

    // The one tutorial listener of the lobby's play button: the set-up (sides, then the match)
    // or the start alone (the sides as last set). The set-up includes the start, so it replaces
    // the start alone and is never replaced by it: a press starts one match.
    void ArmPlayButton(bool withSetUp);
    void DisarmPlayButton();
    static void ShowTopLock();
    // The start of the matches that wait for the play button: once until the step stops, the
    // top lock and the set-up listener.
    void ArmOnceWithSetUp();
    // The lobby has loaded again: the top lock, then the start listener (the bot client stops
    // the tutorial instead).
    void RearmInLoadedLobby();

    // The match scene has its arena (once per match scene).
    virtual void SetUpMatch() = 0;
    // The whole map against the computer: both lanes, obstacles, bushes and boosters, no river,
    // the computer's core on with `coreLife`, every hero playable, the jungle camps on, the
    // links and shields shown. `shop`: the shop button, the match resources and the portal
    // buffs too.
    static void SetUpWholeMap(TutorialGame& hub, bool shop, int32_t coreLife);
    // The lane layout's ground: obstacles and boosters on, no bushes or river, the computer's
    // core object on, no jungle camps or portal buffs.
    static void SetUpLaneGround(TutorialGame& hub);
    // Both sides' cores at that life.
    static void SetCoresLife(int32_t life);
    // The lobby has loaded again while the step runs: by default RearmInLoadedLobby.
    virtual void OnLobbyLoaded();

    // Beat 0 of every script: the match's loading screen goes, under the fade overlay for 2 s.
    engine::Routine ArriveFromLoadingScreen();
    // Until the narrator's pop-up is hidden, checked once per frame.
    engine::Routine WaitUntilPopupHidden();
    void StartScript(engine::Routine script);
    void StopScript();
    // At every end of a hero's movement: the fifth one (while started) points at the end-turn
    // button once.
    void CountEndMoveForSkipHint();
    void LogFirstEndTurnClick();

private:
    enum class PlayListener { None, SetUp, StartOnly };

    void OnPlaySetUp();
    void OnPlayStart();
    core::Callback<> PlayCallback(PlayListener kind);

    PlayListener playListener = PlayListener::None;
    engine::Ref<engine::Button> armedButton;
    // The match scene's load, heard from the scene manager too.
    TutorialComputerMatch::SceneWatch scenes;
    MatchSceneSetUp sceneSetUp;
    engine::Coroutine routineScript;
};
