#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "tutorial/TutorialStep.h"

class TutorialGame;

// The fourth beginner match, against the computer, on an arena with its obstacles and the
// level-3 speed boosters. It teaches the boosters: three narrator lines of canyons and ancient
// technologies, a fourth asking for the speed boosts, then a short cheer for each of the
// player's first three booster hits. The match runs with its turn timer and the turn
// manager's own start of the first round.
//
// Lobby, launch and end of the match are those of the second match (TutorialGameStep2); the
// match server's tutorial command with "win" ends the match as won.
class TutorialGameStep4 : public TutorialStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 600;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 600;
    // The cheers of booster hits stay this long and cannot be tapped away.
    static constexpr float CHEER_SECONDS = 2.0f;

    TutorialGameStep4();

    // The play handler is on the current lobby's play button, or the match is under way.
    bool started = false;
    // The player's booster hits over every match of this step.
    int32_t nbBump = 0;
    // The play handler, made once and attached at most once to the lobby's play button.
    TutorialComputerMatch::PlayHandler startGameListener;

    void Run() override;
    void Stop() override;
    void OnShowStartScene() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnLaunchGame(Game* game) override;
    void OnRoundManagerInit() override;
    void OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) override;
    void OnTutorialConfig(const core::Value& param) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    static void Register();

private:
    void StartTutorial();
    // The top bar on, its container at the top centre of the match's UI canvas; the turn
    // manager starts the first round when the bar's opening ends.
    void ShowBars();
    void InitMatch();
    void StopRoutines();
    engine::Routine SetUpWhenReady();
    engine::Routine RoutineTutorial();

    TutorialComputerMatch::SceneWatch scenes;
    engine::Coroutine setUpRoutine;
    engine::Coroutine routineScript;
    engine::Ref<TutorialGame> setUpHub;
};
