#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatchStep.h"

// The third match of the advanced sequence, against the computer on the lane layout with
// obstacles and boosters: both cores at 300 life, every tower and portal at 600. The narrator
// explains the special attacks and their two kinds; then the turn timer runs and the hand taps
// on every quick-time event offered until three have succeeded, the narrator cheering the
// first three successes. The fifth end of a hero's movement points at the end-turn button.
//
// The step waits on the lobby's play button. The computer's core completes it.
class TutorialProGameStep3 : public TutorialComputerMatchStep {
public:
    static constexpr int32_t CORE_LIFE = 300;
    static constexpr int32_t STRUCTURE_LIFE = 600;
    // The hand shows the quick-time taps while fewer successes than this.
    static constexpr int32_t QTE_LESSON_SUCCESSES = 3;
    static constexpr float QTE_TAP_SECONDS = 0.07f;

    // Quick-time events of the match tapped in time.
    int32_t nbQTEDones = 0;

    // With the bot client too.
    void OnShowStartScene() override;

    void OnRoundManagerInit() override;
    void OnHeroEndMove() override;
    void OnQTEShow(SpellBase* spell) override;
    void OnQTESuccess(SpellBase* spell) override;
    void OnQTEFailed(SpellBase* spell) override;
    void OnEndTurnButtonClick() override;

    // The set-up listener on the play button and the lobby's top lock.
    void StartTutorial() override;

    static void Register();

protected:
    void OnLobbyLoaded() override;
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
    engine::Routine ShowLine(float width, float height, float x, float y, bool asDefault, bool icon,
                             std::string key, std::string english);
};
