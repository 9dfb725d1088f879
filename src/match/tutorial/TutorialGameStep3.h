#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialBeginnerMatchStep.h"
#include "tutorial/TutorialStep.h"

namespace engine {
class Sprite;
}
class TutorialGame;

// The third beginner match, against three of the computer's heroes, on an arena with its
// obstacles and level-3 boosters. It teaches the special skills once more: when they trigger,
// the quick-time symbol, where to read about them; the hand points at the prompts until three
// have succeeded. The turn timer waits until the introduction has been read.
//
// Lobby, launch and end of the match: TutorialBeginnerMatchStep.
class TutorialGameStep3 : public TutorialQuickTimeMatchStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 600;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 600;
    // The computer's hero out of this match.
    static constexpr int32_t ABSENT_HERO = 3;

    TutorialGameStep3();

    // Pictures of the narrator's lines; set in the scene.
    std::shared_ptr<engine::Sprite> Narrator;
    std::shared_ptr<engine::Sprite> aQTE;

    // With the bot client too.
    void OnShowStartScene() override;

    static void Register();

private:
    // The arena with its obstacles, the computer's heroes wounded, then the script.
    void InitMatch() override;
    void StopRoutines() override;
    engine::Routine RoutineTutorial();
    engine::Routine ShowIntroLine(std::shared_ptr<engine::Sprite> icon, const char* key,
                                  const char* english);
};
