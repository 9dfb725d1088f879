#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatchStep.h"

// The fifth match of the advanced sequence, which brings in the jungle: the full map against
// the computer (obstacles, bushes, boosters and all six jungle camps, no river) with a computer
// core of 900 life. The narrator tells three lines about the jungle and its monsters; the first
// camp the player takes in his own turn is logged.
//
// The step waits on the lobby's play button. The computer's core completes it.
class TutorialProGameStep5 : public TutorialComputerMatchStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 900;

    // "FIRST_JUNGLE_TAKEN" has been logged.
    bool firstJungleTaken = false;

    void OnRoundManagerInit() override;
    void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) override;

    static void Register();

protected:
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
};
