#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialBeginnerMatchStep.h"
#include "tutorial/TutorialStep.h"

class TutorialGame;

// The second beginner match, against the computer, on an arena without obstacles, bushes,
// level-3 boosters, river or jungle camps. It teaches the special attacks: after an impact a
// tap on the hero triggers its quick-time prompt, which the hand points at until three have
// succeeded. At the fifth hero stop of a match it points out the end-turn button.
//
// The step starts in the lobby, where it takes over the play button; the fall of the
// computer's core completes it. A lost match leads back to the lobby, where the play button
// starts the same match again.
class TutorialGameStep2 : public TutorialQuickTimeMatchStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 600;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 300;
    // The hero stop of a match that brings the end-turn prompt.
    static constexpr int32_t SKIP_PROMPT_STOP = 5;

    TutorialGameStep2();

    void OnHeroEndMove() override;

    static void Register();

private:
    // The arena cut down to the lesson, then the script.
    void InitMatch() override;
    void StopRoutines() override;
    engine::Routine RoutineTutorial();
    engine::Routine RoutineShowSkip();

    engine::Coroutine routineSkip;
};
