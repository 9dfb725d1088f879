/*
 * Turns the match's events into the lesson's flags. Every handler passes the event to
 * TutorialMatchStep first, then updates a flag, the drag hint or a hero. The hint can start only
 * until the first move begins; ResetLesson opens it again.
 */
#include "match/tutorial/TutorialAttackOrderStep.h"

#include "core/Vector.h"
#include "match/arena/CoreScript.h"
#include "match/heroes/HeroScript.h"
#include "tutorial/TutorialManager.h"

void TutorialAttackOrderStep::ResetLesson() {
    hasStartedFirstMove = false;
    hasDoneFirstMove = false;
    towerDestroyed = false;
    portalDestroyed = false;
    coreDestroyed = false;
    canShowMoveHand = false;
    canPlay = false;
    canPlayNoLimit = false;
    fallenHeroes.Clear();
}

// A game id of 0 or less is taken as not recorded yet.
void TutorialAttackOrderStep::RecordGameOnce() {
    if (TutorialManager::instance().GetGameID() <= 0) {
        RecordGameData();
    }
}

void TutorialAttackOrderStep::OnLaunchGame(Game* game) {
    TutorialMatchStep::OnLaunchGame(game);
    RecordGameOnce();
}

void TutorialAttackOrderStep::OnPointerUp() {
    TutorialMatchStep::OnPointerUp();
    // An empty routineHand means no hint is running, so repeated releases do not stack a second
    // one.
    if (!routineHand && !hasStartedFirstMove && canShowMoveHand) {
        StartHandHint(RoutineAnimationHandMove());
    }
}

void TutorialAttackOrderStep::OnHeroBeginMove() {
    TutorialMatchStep::OnHeroBeginMove();
    // Tested before the flag is set, so the event is logged once per lesson.
    if (!hasStartedFirstMove) {
        LogEvent("FIRST_MOVE");
    }
    hasStartedFirstMove = true;
    StopHandHint();
}

void TutorialAttackOrderStep::OnHeroCheckNextMove(HeroScript* hero) {
    TutorialMatchStep::OnHeroCheckNextMove(hero);
    // Runs after the base handler, so its activation has the last word.
    if (canPlayNoLimit && hero != nullptr) {
        hero->set_canBeActivated(true);
    }
}

void TutorialAttackOrderStep::OnHeroEndMove() {
    TutorialMatchStep::OnHeroEndMove();
    hasDoneFirstMove = true;
    HealFully(HINT_HERO);
}

void TutorialAttackOrderStep::OnHeroKilled(HeroScript* hero) {
    TutorialMatchStep::OnHeroKilled(hero);
    fallenHeroes.Note(hero);
}

void TutorialAttackOrderStep::OnTowerDestroyed(TowerScript* tower) {
    TutorialMatchStep::OnTowerDestroyed(tower);
    towerDestroyed = true;
}

void TutorialAttackOrderStep::OnPortalDestroyed(TowerScript* portal) {
    TutorialMatchStep::OnPortalDestroyed(portal);
    portalDestroyed = true;
}

// Only a core owned by PLAYER_1 sets coreDestroyed; any other, or null, brings up the end button.
// Both cases answer true.
bool TutorialAttackOrderStep::OnCoreDestroyed(CoreScript* core) {
    TutorialMatchStep::OnCoreDestroyed(core);
    if (core != nullptr && core->owner == PLAYER_ID::PLAYER_1) {
        coreDestroyed = true;
    } else {
        ShowEndButton();
    }
    return true;
}

engine::Routine TutorialAttackOrderStep::RoutineAnimationHandMove() {
    return DragHint(core::Vector3(HINT_TARGET_X, HINT_TARGET_Y, 0.0f), 1.0f, 0.5f, 0.5f, 1.0f);
}
