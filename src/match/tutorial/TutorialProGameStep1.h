#pragma once

#include <cstdint>
#include <string>

#include "core/Vector.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialMatchStep.h"

namespace engine {
class Transform;
}  // namespace engine
class CoreScript;

// The first step of the advanced sequence: not a match to play but a short staged opening of a
// local match. The arena is emptied of towers, portals and obstacles, every hero's life drops,
// the first-level obstacles come back one after the other, and the narrator names the three
// lanes, the player's camp and the enemy core; then the step completes itself. No hero can be
// launched and no fallen core ends the match. The next advanced step goes on in the same match.
class TutorialProGameStep1 : public TutorialMatchStep {
public:
    // The opponent's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {111, 112, 113, 114};
    static constexpr int32_t ENEMY_CORE_LIFE = 300;
    // Every hero's life at the start, as a share of its base life (truncated), ids 0 to 7.
    static constexpr float LIFE_SHARES[8] = {0.3f, 0.2f, 0.3f, 0.1f, 0.8f, 0.1f, 0.3f, 0.2f};
    // Hero 4's share once the lanes are rebuilt.
    static constexpr float HINT_HERO_LOW_SHARE = 0.12f;
    static constexpr float REBUILD_BEAT_SECONDS = 0.1f;

    void Run() override;
    void OnRoundManagerInit() override;
    void OnLaunchGame(Game* game) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    // PLAYER_2's hero of that slot (1 to 4) in the local match: the deck's hero at the tier of
    // the player's card.
    static void ChooseOwnHero(int32_t slot);
    // Moves `transform` from `start` to `end` over `duration` seconds of game time, one step a
    // frame (the fraction clamped to 0..1 when `clamped`, else carried on).
    engine::Routine RoutineMoveLinearToPosition(engine::Transform* transform, core::Vector3 start,
                                                core::Vector3 end, float duration, bool clamped);

    static void Register();

protected:
    void InitTutorial() override;

private:
    engine::Routine RoutineTutorial();
    void ShowLine(float x, float y, const std::string& key, const std::string& english);
};
