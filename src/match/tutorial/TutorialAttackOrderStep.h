#pragma once

#include <cstdint>

#include "engine/Routine.h"
#include "match/tutorial/TutorialMatchStep.h"

class CoreScript;
class HeroScript;
class TowerScript;

// What the matches that teach the order of attack share (the beginner's first match and the
// advanced sequence's second step): the first move along a drag hint to one point, the injured
// hint hero healed after each move, then every hero free of the move limit against the enemy's
// towers, portals and core, each fall noted for the script. The player's heroes that fall are
// freed again once back; the fall of the enemy core ends the lesson, the player's own core
// shows the result screen's button.
class TutorialAttackOrderStep : public TutorialMatchStep {
public:
    // The life of the enemy core and of every enemy tower and portal.
    static constexpr int32_t ENEMY_CORE_LIFE = 300;
    static constexpr int32_t ENEMY_STRUCTURE_LIFE = 300;
    // The point the drag hint leads hero 4 to.
    static constexpr float HINT_TARGET_X = 723.0f;
    static constexpr float HINT_TARGET_Y = 293.0f;

    bool hasStartedFirstMove = false;
    bool hasDoneFirstMove = false;
    bool towerDestroyed = false;
    bool portalDestroyed = false;
    bool coreDestroyed = false;
    bool canShowMoveHand = false;
    bool canPlay = false;
    bool canPlayNoLimit = false;

    void OnLaunchGame(Game* game) override;
    void OnPointerUp() override;
    void OnHeroBeginMove() override;
    void OnHeroCheckNextMove(HeroScript* hero) override;
    void OnHeroEndMove() override;
    void OnHeroKilled(HeroScript* hero) override;
    void OnTowerDestroyed(TowerScript* tower) override;
    void OnPortalDestroyed(TowerScript* portal) override;
    bool OnCoreDestroyed(CoreScript* core) override;

protected:
    // Every flag of the lesson back to its start.
    void ResetLesson();
    // The tutorial match is recorded once (the launch may have done it already).
    void RecordGameOnce();
    engine::Routine RoutineAnimationHandMove();

    FallenHeroes fallenHeroes;
};
