#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/TutorialBeginnerComputerStep.h"

// The fifth match of the beginner sequence, against the computer on a fuller arena: obstacles,
// bushes, the level-3 speed boosters and all six jungle camps. The narrator tells of the deep
// jungles and their creatures and asks the player to take the camps and use their powers; the
// first camp the player takes in his own turn is logged. The fall of the computer's core
// completes the step; after a lost match the lobby's play button starts the same match again
// with the rosters already held.
//
// The player is PLAYER_2 (heroes 4 to 7), the computer PLAYER_1 (heroes 0 to 3).
class TutorialGameStep5 : public TutorialBeginnerComputerStep {
public:
    // The computer's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {117, 112, 113, 114};
    static constexpr int32_t ENEMY_CORE_LIFE = 600;

    // The full start action has been put on a play button (until Stop).
    bool started = false;
    // "FIRST_JUNGLE_TAKEN" has been logged; kept for the step object's life.
    bool firstJungleTaken = false;

    void Run() override;
    void Stop() override;
    void OnShowStartScene() override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnRoundManagerInit() override;
    void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    void StartTutorial();

    static void Register();

protected:
    void SetUpRosters() override;
    void OnLobbyLoaded() override;
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
};
