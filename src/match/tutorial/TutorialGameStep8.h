#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialMatchStep.h"

namespace engine {
class Sprite;
}  // namespace engine
class CoreScript;
class HeroScript;
class Jungle;
class NavBarToggle;

// The last match of the beginner sequence, against the computer player: the arena is built
// before the player's eyes (obstacles, the enemy portals, the core shield and the two front
// towers, each with its explosion), the narrator welcomes the player and sets the goal, a hand
// shows the first drag, and after the first move the narrator presents the fourth role. While
// the player plays, a hint points at the end-turn button whenever none of his heroes can move.
// The fall of the enemy core completes the step and with it the beginner sequence; a loss
// sends the player back to the lobby, where the play button starts the match again.
class TutorialGameStep8 : public TutorialMatchStep {
public:
    // The computer's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {144, 147, 150, 145};
    // The opponent heroes' life, as a share of their base life (truncated).
    static constexpr float OPPONENT_LIFE_SHARES[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    // The opponent's heroes kept out of the match.
    static constexpr int32_t OUT_HEROES[2] = {1, 2};
    static constexpr int32_t ENEMY_CORE_LIFE = 300;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 300;
    // Narrator lines stay up this long unless tapped away.
    static constexpr float LINE_SECONDS = 4.0f;
    // The pauses of the arena's build.
    static constexpr float OBSTACLE_BEAT_SECONDS = 0.3f;
    static constexpr float STRUCTURE_BEAT_SECONDS = 0.2f;
    static constexpr float BUILT_PAUSE_SECONDS = 2.0f;
    // The end-turn hint (over End turn): how long at most, how often per match at most.
    static constexpr float SKIP_HINT_SECONDS = 50.0f;
    static constexpr int32_t SKIP_HINT_MAX = 5;
    // The point the drag hint leads hero 4 to.
    static constexpr float HINT_TARGET_X = 0.0f;
    static constexpr float HINT_TARGET_Y = 400.0f;

    TutorialGameStep8();

    // The narrator's picture; set in the scene.
    std::shared_ptr<engine::Sprite> Narrator;

    // The start action while it is kept for the lobby's play button.
    core::Callback<> startGameListener;
    // How often the end-turn hint has been shown in this match.
    int32_t nbEndMoves = 0;
    bool hasStartedFirstMove = false;
    bool hasDoneFirstMove = false;
    bool firstEndTurnClick = false;
    bool firstJungleTaken = false;

    // The opponent, then the match at once (in the lobby or with no scene at all) or the play
    // button (in the match scene of the match before).
    void Run() override;
    void Stop() override;
    void OnShowStartScene() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;

    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnLaunchGame(Game* game) override;
    void OnTutorialConfig(const core::Value& param) override;
    void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) override;
    bool OnCoreDestroyed(CoreScript* core) override;
    void OnHeroBeginMove() override;
    void OnHeroEndMove() override;
    void OnEndTurnButtonClick() override;

    // The lobby's play button gets the start action; the top lock goes on.
    void StartTutorial();
    // PLAYER_2's hero of that slot (1 to 4) in a local match: the deck's hero at the tier of the
    // player's card.
    static void SelectOwnHero(int32_t slot);

    static void Register();

protected:
    void InitTutorial() override;

private:
    engine::Routine RoutineTutorial();
    engine::Routine RoutineShowSkip();
    engine::Routine ShowLine(float x, float y, std::shared_ptr<engine::Sprite> icon,
                             std::string roleIcon, std::string key, std::string english);
    void AddStartActionToPlayButton();
    void StopSkipHints();

    // The running end-turn hints.
    std::vector<engine::Coroutine> skipRoutines;
};
