#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/TutorialAttackOrderStep.h"

// The second step of the advanced sequence teaches the order of attack with the player's first
// hero alone: a tower brings a shield down, then the portal falls, then the enemy core. The
// enemy's front is rebuilt before the player's eyes, a hand shows the first drag, and once a
// hero has moved every hero may go again without a limit. It goes on in the match of the step
// before, or starts a local match of its own when run in the lobby; the fall of the enemy
// core completes it.
class TutorialProGameStep2 : public TutorialAttackOrderStep {
public:
    static constexpr int32_t OPPONENT_HEROES[4] = {111, 112, 113, 114};
    // The task lines: the first one's size, and how long each stays up.
    static constexpr int32_t TASK_WIDTH = 450;
    static constexpr int32_t TASK_HEIGHT = 100;
    static constexpr float TASK_SECONDS = 2.0f;

    // The rosters, then the set-up at once in the match of the step before, or a new local
    // match.
    void Run() override;

    void OnRoundManagerInit() override;
    void OnSelectHero(engine::GameObject* hero) override;

    // PLAYER_2's hero of that slot (1 to 4) in the local match.
    static void SelectOwnHero(int32_t slot);

    static void Register();

protected:
    void InitTutorial() override;

private:
    engine::Routine RoutineTutorial();
    void ShowTask(const std::string& key, const std::string& english);
    // Each frame until `done`, the heroes back from a fall freed.
    engine::Routine PlayUntil(const bool& done);
};
