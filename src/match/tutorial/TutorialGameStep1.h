#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "tutorial/TutorialStep.h"

namespace engine {
class Scene;
class Sprite;
enum class LoadSceneMode;
}  // namespace engine
class CoreScript;
class HeroScript;
class TowerScript;

// The first match of the beginner sequence, a local match against an opponent whose heroes are
// out of play and without a turn timer: the whole match is one long turn of the player. It
// teaches the flick (one hero along a shown drag), then, with all four heroes and no limit on
// moves, the order of the enemy structures: a shield-generating tower, a portal, the core.
// The fall of the enemy core completes the step.
//
// The player is PLAYER_2 (heroes 4 to 7), the opponent PLAYER_1 (heroes 0 to 3).
class TutorialGameStep1 : public TutorialStep {
public:
    // The opponent's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {148, 147, 149, 146};
    // The opponent heroes' life, as a share of their base life (truncated).
    static constexpr float OPPONENT_LIFE_SHARES[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    // The life of the enemy core and of every enemy tower and portal.
    static constexpr int32_t ENEMY_CORE_LIFE = 300;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 300;
    // Narrator lines stay up this long unless tapped away.
    static constexpr float LINE_SECONDS = 3.0f;
    // The pause between the beats of the arena's reveal.
    static constexpr float REVEAL_BEAT_SECONDS = 0.2f;
    // The hero the drag hint shows, and the point the drag leads to.
    static constexpr int32_t HINT_HERO = 4;
    static constexpr float HINT_TARGET_X = 723.0f;
    static constexpr float HINT_TARGET_Y = 293.0f;
    // Frames a loaded match scene is given to register its heroes before the set-up.
    static constexpr int ARENA_WAIT_FRAMES = 300;

    TutorialGameStep1();

    // Pictures of the narrator's lines; set in the scene.
    std::shared_ptr<engine::Sprite> Narrator;
    std::shared_ptr<engine::Sprite> Tower;
    std::shared_ptr<engine::Sprite> aCore;

    bool hasStartedFirstMove = false;
    bool hasDoneFirstMove = false;
    bool towerDestroyed = false;
    bool portalDestroyed = false;
    bool coreDestroyed = false;
    bool canShowMoveHand = false;
    bool canPlay = false;
    bool canPlayNoLimit = false;
    // The running drag hint, or none.
    engine::Coroutine routineHand;

    // The rosters, then the local tutorial match (from the lobby) or the set-up at once (in a
    // match already).
    void Run() override;
    void Stop() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;

    void OnLaunchGame(Game* game) override;
    void OnRoundManagerInit() override;
    void OnSelectHero(engine::GameObject* hero) override;
    void OnHeroBeginMove() override;
    void OnPointerUp() override;
    void OnHeroCheckNextMove(HeroScript* hero) override;
    void OnHeroEndMove() override;
    void OnHeroKilled(HeroScript* hero) override;
    void OnTowerDestroyed(TowerScript* tower) override;
    void OnPortalDestroyed(TowerScript* portal) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    // PLAYER_2's hero of that slot (1 to 4): the deck's hero at the tier of the player's card.
    static void SelectOwnHero(int32_t slot);
    // The arena cut down to the lesson, then the script.
    void InitTutorial();

    static void Register();

private:
    engine::Routine RoutineTutorial();
    engine::Routine RoutineAnimationHandMove();
    engine::Routine ShowLine(float x, float y, std::shared_ptr<engine::Sprite> icon,
                             std::string key, std::string english);
    void StartHandHint();
    void StopHandHint();
    void StopScript();

    engine::Routine WaitForArenaThenInit();

    core::Callback<engine::Scene&, engine::LoadSceneMode> sceneListener;
    bool listeningToScenes = false;
    engine::Coroutine setUpRoutine;
    // The match hub the set-up last ran for.
    engine::Ref<TutorialGame> setUpHub;
    engine::Coroutine routineScript;
    // The enemy portals the set-up takes out of play; the reveal brings them back one by one.
    std::vector<engine::Ref<TowerScript>> stagedPortals;

    TutorialMatchStep::FallenHeroes fallenHeroes;

    // What the narrator asks the player to destroy now, ringed on the arena.
    enum class Goal { None, Towers, Portals, Core };
    void MarkGoal(Goal goal);
    // Each frame until `done`: the goal ringed and the heroes back from a fall freed.
    engine::Routine PlayUntil(const bool& done, Goal goal);
};
