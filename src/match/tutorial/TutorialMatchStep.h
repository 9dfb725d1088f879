#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/MatchSceneSetUp.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialStep.h"
class HandHelper;
class HeroScript;
class ObstacleGroup;

// What the tutorial matches that set up the match scene they play in have in common: the
// set-up runs once per match scene, once its arena has registered its heroes (heard from the
// application's loader and from the scene manager alike); the match script and the drag hint
// are routines of the step that its Stop ends; and a handful of arena helpers that skip what
// the scene lacks.
//
// The player is PLAYER_2 (heroes 4 to 7), the opponent PLAYER_1 (heroes 0 to 3).
class TutorialMatchStep : public TutorialStep {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // The hero the drag hints show.
    static constexpr int32_t HINT_HERO = 4;

    // The running drag hint, or none.
    engine::Coroutine routineHand;

    void Stop() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;

    // ---- Arena helpers (each does nothing where the match lacks the object) ----
    // The hero of that match id, or null.
    static HeroScript* Hero(int32_t id);
    static HandHelper* Hand();
    static void SetCanMove(int32_t id, bool canMove);
    // Free to move again, in its colours.
    static void FreeToMove(HeroScript& hero);
    // The turn's move count follows the heroes that may move now.
    static void RecountMovableHeroes();
    static void SetGroupEnabled(const engine::Ref<ObstacleGroup>& group, bool enabled);
    // Every standing structure of side 1 gets that life.
    static void SetEnemyStructuresLife(int32_t life);
    // Side 1's core gets that life.
    static void SetEnemyCoreLife(int32_t life);
    // Only the opponent's heroes and the hint hero take part; the player's others are disabled.
    static void KeepHintHeroAlone(TutorialGame& hub);
    // The hero's life set to its base life times `share`, truncated toward zero.
    static void SetLifeShare(int32_t id, float share);
    // Back to its full base life, the life bar redrawn without a flash.
    static void HealFully(int32_t id);
    // The result screen's OK button (the player's own core fell).
    static void ShowEndButton();
    // The top bar shown and its parent put at the top centre of the match's UI canvas.
    static void ShowBars();
    // The turn manager's loading screen switched off and destroyed; false when there was none.
    static bool TakeAwayLoadingScreen();
    static void SetFadeOverlayActive(bool active);
    // The match's HUD kept to the lesson: the shop button hidden; no hero, tower or core
    // tooltip, no tower stats, no surrender pop-up, no turn timer and no match resources.
    static void QuietHud(TutorialGame& hub);
    // The player's towers and portals off; no obstacle, bush, booster or river.
    static void ClearArena(TutorialGame& hub);
    // The player's long turn begins (side 2's tutorial round): the heroes below the match id
    // `movableBelow` may move, the others not.
    static void StartLongTurn(int32_t movableBelow);
    // A local tutorial match's rosters: PLAYER_2's slots 1 to 4 from `chooseOwn`, PLAYER_1 the
    // `opponents` at tier 1. From the lobby the match then starts (false). In a match already,
    // the hub hears `step` and PLAYER_1's core is reset and shown (true: the set-up runs at
    // once).
    // Starts the local tutorial match, making the match's holder where none is yet (a new
    // account's tutorial starts before the lobby has made one).
    static void StartLocalMatch();
    static bool PrepareLocalMatch(TutorialStep& step, void (*chooseOwn)(int32_t),
                                  const int32_t (&opponents)[4]);
    // The drag hint: after 1 s, over and over: the raised hand on hero 4, the press, a straight
    // move from hero 4 to `target`, the release, the hand gone for a while.
    static engine::Routine DragHint(core::Vector3 target, float travel, float startHold,
                                    float endHold, float pause);

    // The player's heroes fallen in a turn that never ends: the next turn frees a fallen
    // hero in a match, and without one it stands back at its base for good. Each is freed to
    // move again once it is back.
    class FallenHeroes {
    public:
        // A hero that has just fallen (any side: only the player's are kept).
        void Note(HeroScript* hero);
        // The heroes back on the arena may move again; called each frame of the long turn.
        void FreeReturned();
        void Clear() { heroes.clear(); }

    private:
        std::vector<engine::Ref<HeroScript>> heroes;
    };

protected:
    TutorialMatchStep();

    // The step's set-up of a loaded match scene; the hub is registered with and exists.
    virtual void InitTutorial() = 0;
    // Called from Run: the step hears the match scenes that load while it runs.
    void ListenToScenes();
    // Whether InitTutorial already ran for the scene's hub.
    bool IsSetUpForCurrentScene() const { return sceneSetUp.IsSetUpForCurrentScene(); }
    void MarkSetUp() { sceneSetUp.MarkSetUp(); }

    void StartScript(engine::Routine script);
    void StopScript();
    // The script is over: forgets its handle (called from the script's last line).
    void ScriptEnded() { routineScript = {}; }
    void StartHandHint(engine::Routine hint);
    // Stops and forgets the drag hint and hides the hand.
    void StopHandHint();

private:
    TutorialComputerMatch::SceneWatch scenes;
    MatchSceneSetUp sceneSetUp;
    engine::Coroutine routineScript;
};
