#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/TutorialBeginnerComputerStep.h"

namespace engine {
class Sprite;
}  // namespace engine

// The seventh match of the beginner sequence, a full match against the computer on the lane
// layout with all obstacles and without bushes, boosters, river, jungle camps, portal buffs or
// the octopus, and without a turn timer. Before the first round the narrator introduces the
// heroes' roles by the symbols shown under them: support, carry and tank. The fall of the
// computer's core completes the step; after a lost match the lobby's play button starts the
// match again.
//
// The player is PLAYER_2 (heroes 4 to 7), the computer PLAYER_1 (heroes 0 to 3).
class TutorialGameStep7 : public TutorialBeginnerComputerStep {
public:
    // The computer's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {144, 147, 150, 145};
    static constexpr int32_t ENEMY_CORE_LIFE = 300;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 300;
    // Each narrator line goes after this long unless tapped away.
    static constexpr float LINE_SECONDS = 4.0f;
    // Where the role pictures are on the picture server.
    static constexpr const char* ROLE_CATEGORY = "entity_hero/role";
    static constexpr int32_t ROLE_VERSION = 1;

    // The narrator's picture for the first and last lines; set in the scene.
    std::shared_ptr<engine::Sprite> Narrator;
    // "FIRST_JUNGLE_TAKEN" has been logged; kept for the step object's life.
    bool firstJungleTaken = false;

    void Run() override;
    void OnShowStartScene() override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    void StartTutorial();
    // PLAYER_2's hero of that slot (1 to 4) of a local match: the deck's hero at the tier of
    // the player's card.
    static void SelectOwnHero(int32_t slot);

    static void Register();

protected:
    void SetUpRosters() override;
    void OnLobbyLoaded() override;
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
    engine::Routine ShowLine(float x, float y, const char* roleFile, const char* key,
                             const char* english);
};
