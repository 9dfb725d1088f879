#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialAttackOrderStep.h"

namespace engine {
class Sprite;
}  // namespace engine
class TowerScript;

// The first match of the beginner sequence, a local match against an opponent whose heroes are
// out of play and without a turn timer: the whole match is one long turn of the player. It
// teaches the flick (one hero along a shown drag), then, with all four heroes and no limit on
// moves, the order of the enemy structures: a shield-generating tower, a portal, the core.
// The fall of the enemy core completes the step.
//
// The player is PLAYER_2 (heroes 4 to 7), the opponent PLAYER_1 (heroes 0 to 3).
class TutorialGameStep1 : public TutorialAttackOrderStep {
public:
    // The opponent's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {148, 147, 149, 146};
    // The opponent heroes' life, as a share of their base life (truncated).
    static constexpr float OPPONENT_LIFE_SHARES[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    // Narrator lines stay up this long unless tapped away.
    static constexpr float LINE_SECONDS = 3.0f;
    // The pause between the beats of the arena's reveal.
    static constexpr float REVEAL_BEAT_SECONDS = 0.2f;

    // Pictures of the narrator's lines; set in the scene.
    std::shared_ptr<engine::Sprite> Narrator;
    std::shared_ptr<engine::Sprite> Tower;
    std::shared_ptr<engine::Sprite> aCore;

    // The rosters, then the local tutorial match (from the lobby) or the set-up at once (in a
    // match already).
    void Run() override;

    void OnRoundManagerInit() override;
    void OnSelectHero(engine::GameObject* hero) override;

    // PLAYER_2's hero of that slot (1 to 4): the deck's hero at the tier of the player's card.
    static void SelectOwnHero(int32_t slot);
    // The arena cut down to the lesson, then the script.
    void InitTutorial() override;

    static void Register();

private:
    engine::Routine RoutineTutorial();
    engine::Routine ShowLine(float x, float y, std::shared_ptr<engine::Sprite> icon,
                             std::string key, std::string english);

    // The enemy portals the set-up takes out of play; the reveal brings them back one by one.
    std::vector<engine::Ref<TowerScript>> stagedPortals;

    // What the narrator asks the player to destroy now, ringed on the arena.
    enum class Goal { None, Towers, Portals, Core };
    void MarkGoal(Goal goal);
    // Each frame until `done`: the goal ringed and the heroes back from a fall freed.
    engine::Routine PlayUntil(const bool& done, Goal goal);
};
