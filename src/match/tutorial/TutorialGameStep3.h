#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatch.h"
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
// Lobby, launch and end of the match are those of the second match (TutorialGameStep2).
class TutorialGameStep3 : public TutorialStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 600;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 600;
    // The computer's hero out of this match.
    static constexpr int32_t ABSENT_HERO = 3;

    TutorialGameStep3();

    // Pictures of the narrator's lines; set in the scene.
    std::shared_ptr<engine::Sprite> Narrator;
    std::shared_ptr<engine::Sprite> aQTE;

    int32_t nbQTEDones = 0;
    int32_t nbEndMoves = 0;
    bool started = false;
    // The play handler, made once and attached at most once to the lobby's play button.
    TutorialComputerMatch::PlayHandler startGameListener;
    bool firstEndTurnClick = false;

    void Run() override;
    void Stop() override;
    void OnShowStartScene() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnEndTurnButtonClick() override;
    void OnLaunchGame(Game* game) override;
    void OnRoundManagerInit() override;
    void OnQTEShow(SpellBase* spell) override;
    void OnQTESuccess(SpellBase* spell) override;
    void OnQTEFailed(SpellBase* spell) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    static void Register();

private:
    void StartTutorial();
    // The arena cut down to the lesson, then the script.
    void InitMatch();
    void StopRoutines();
    engine::Routine SetUpWhenReady();
    engine::Routine RoutineTutorial();
    engine::Routine ShowIntroLine(std::shared_ptr<engine::Sprite> icon, const char* key,
                                  const char* english);

    TutorialComputerMatch::SceneWatch scenes;
    engine::Coroutine setUpRoutine;
    engine::Coroutine routineScript;
    // The match hub the set-up last ran for: a scene heard twice is set up once.
    engine::Ref<TutorialGame> setUpHub;
};
