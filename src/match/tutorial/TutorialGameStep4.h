#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialBeginnerMatchStep.h"
#include "tutorial/TutorialStep.h"

class TutorialGame;

// The fourth beginner match, against the computer, on an arena with its obstacles and the
// level-3 speed boosters. It teaches the boosters: three narrator lines of canyons and ancient
// technologies, a fourth asking for the speed boosts, then a short cheer for each of the
// player's first three booster hits. The match runs with its turn timer and the turn
// manager's own start of the first round.
//
// Lobby, launch and end of the match: TutorialBeginnerMatchStep; the
// match server's tutorial command with "win" ends the match as won.
class TutorialGameStep4 : public TutorialBeginnerMatchStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 600;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 600;
    // The cheers of booster hits stay this long and cannot be tapped away.
    static constexpr float CHEER_SECONDS = 2.0f;

    TutorialGameStep4();

    // The player's booster hits over every match of this step.
    int32_t nbBump = 0;

    // The bar's opening, not the first round at once.
    void OnRoundManagerInit() override;
    void OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) override;
    void OnTutorialConfig(const core::Value& param) override;

    static void Register();

private:
    // Once: the play handler stays where it is while the step is started.
    void StartTutorial() override;
    // The top bar on, its container at the top centre of the match's UI canvas; the turn
    // manager starts the first round when the bar's opening ends.
    void ShowBars();
    void InitMatch() override;
    engine::Routine RoutineTutorial();
};
