/*
 * Raises a fallen obstacle when the spell's owner rolls over its spot and the player taps. A
 * spot's trigger tells the hero's spell manager, the spell holds that spot in goObstacleHit and
 * shows the quick-time event, and OnExecution restores the obstacle the spot names. Playback
 * restores the recorded obstacle directly and needs no spot. The spots keep a shared list of
 * themselves, through which the spell turns their markers on and off.
 */
#include "match/spells/map_objects/SpellTerraforming.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "core/Statics.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/Obstacle.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"

namespace {

// The initialiser runs once, at first use, so the clearing callback is registered a single time.
// That callback calls Spots() later, when the list already exists; calling it during
// initialisation would re-enter the static.
std::vector<SpellTerraforming_Obstacle*>& Spots() {
    static std::vector<SpellTerraforming_Obstacle*> spots = [] {
        core::Statics::Register("SpellTerraforming_Obstacle::spots", [] { Spots().clear(); });
        return std::vector<SpellTerraforming_Obstacle*>();
    }();
    return spots;
}

}  // namespace

SpellTerraforming::SpellTerraforming(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_TERRITORY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_TERRITORY_QTE;
}

void SpellTerraforming::ShowMarkers(bool shown) {
    for (SpellTerraforming_Obstacle* spot : Spots()) {
        spot->ShowMarker(shown);
    }
}

// A forced hide also drops the held spot, so a new one can be taken. An unforced hide keeps it,
// and OnExecution can still find it.
bool SpellTerraforming::HideQTE(bool _forceHide) {
    if (_forceHide) {
        goObstacleHit = {};
        ShowMarkers(false);
    }
    return SpellBase::HideQTE(_forceHide);
}

bool SpellTerraforming::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                            GoColliderIndexed* jungleHit,
                                            GoColliderIndexed* bushHit) {
    // A null or foreign target fails the cast and stops the test before the base is asked. An
    // obstacle with 1 hit point left is refused, one at 0 passes.
    const auto* obstacle = dynamic_cast<CollidableObstacle*>(obstacleHit);
    return obstacle != nullptr &&
           SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit) &&
           obstacle->GetHP() <= 0;
}

void SpellTerraforming::OnSelect() {
    SpellBase::OnSelect();
    const HeroScript* owner = heroOwner.get();
    if (owner != nullptr && !MapObjectSpellRules::IsOctopus(*owner)) {
        ShowMarkers(true);
    }
}

void SpellTerraforming::OnDeselect() {
    SpellBase::OnDeselect();
    const HeroScript* owner = heroOwner.get();
    // While the owner is playing the markers stay up; OnEndMove, OnDead or a forced hide turns
    // them off.
    if (owner != nullptr && !owner->playing) {
        ShowMarkers(false);
    }
}

void SpellTerraforming::OnCollideTerraformingTrigger(engine::Collider2D* _col) {
    SpellBase::OnCollideTerraformingTrigger(_col);
    // The first spot touched wins: while one is held, rolling over a second changes nothing.
    if (_col == nullptr || !_col->CompareTag("OBSTACLE_TERRAFORMING") || goObstacleHit) {
        return;
    }
    // Held even when the event may not show; the next forced hide lets it go.
    goObstacleHit = _col->gameObject();
    ShowQTE(_col->gameObject());
}

void SpellTerraforming::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    // Works from the held spot, not from the target, because the spot is what names the obstacle
    // to raise.
    engine::GameObject* spotObject = goObstacleHit.get();
    const auto* spot =
        spotObject != nullptr ? spotObject->GetComponent<SpellTerraforming_Obstacle>() : nullptr;
    if (spot == nullptr) {
        return;
    }
    engine::GameObject* obstacle = spot->goObstacleToSpawn.get();
    ResetObstacle(obstacle);
    auto* raised = obstacle != nullptr ? obstacle->GetComponent<CollidableObstacle>() : nullptr;
    // Hands the base the raised obstacle, not the spot; OnExecutionReplay accordingly treats its
    // target as the obstacle itself.
    SpellBase::OnExecution(raised, nullptr);
    FinishSpell();
}

void SpellTerraforming::ResetObstacle(engine::GameObject* _goObstacle) {
    auto* obstacle =
        _goObstacle != nullptr ? _goObstacle->GetComponent<CollidableObstacle>() : nullptr;
    if (obstacle == nullptr) {
        return;
    }
    obstacle->ResetHP();
    // The stack is told after the hit points are restored, so it reacts to an obstacle that
    // already stands again. An obstacle without a stack needs no such step.
    if (ObstaclesParent* stack = obstacle->obstaclesParentScript.get()) {
        stack->OnSpellTerraformingExecution();
    }
}

void SpellTerraforming::OnExecutionReplay(GoColliderIndexed* goTarget,
                                          const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    if (goTarget != nullptr) {
        ResetObstacle(goTarget->gameObject());
    }
}

void SpellTerraforming::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
    ShowMarkers(false);
}

void SpellTerraforming::OnDead() {
    SpellBase::OnDead();
    goObstacleHit = {};
    ShowMarkers(false);
}

// --- the spot ---

void SpellTerraforming_Obstacle::Awake() {
    Spots().push_back(this);
}

void SpellTerraforming_Obstacle::OnDestroy() {
    // The list holds raw pointers, so a spot must leave before it is gone or ShowMarkers would
    // call through a dangling one. Erasing does nothing if the list was already cleared.
    std::erase(Spots(), this);
}

const std::vector<SpellTerraforming_Obstacle*>& SpellTerraforming_Obstacle::All() {
    return Spots();
}

void SpellTerraforming_Obstacle::ShowMarker(bool shown) {
    engine::Transform* marker = transform()->Find(kMarkerName);
    if (marker == nullptr) {
        return;
    }
    if (auto* image = marker->gameObject()->GetComponent<engine::Image>()) {
        image->SetEnabled(shown);
    }
}

void SpellTerraforming_Obstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag("HERO")) {
        engine::Rigidbody2D* body = other->attachedRigidbody();
        // The collider may sit on a child of the hero, so the hero is looked up on the rigid
        // body's object when there is one.
        engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
        const HeroScript* hero = object->GetComponent<HeroScript>();
        if (hero != nullptr) {
            if (HeroSpellsManager* spells = hero->GetSpellMgr()) {
                // Passes the spot's own collider, not the hero's, since the spell checks its tag
                // and keeps its object.
                spells->OnCollideTerraformingTrigger(
                    gameObject()->GetComponent<engine::Collider2D>());
            }
        }
        // Anything tagged as a hero stops here, even without a HeroScript, and does not reach the
        // arrow handling.
        return;
    }
    HeroArrow::TriggerEnteredByArrow(*other, gameObject());
}

void SpellTerraforming_Obstacle::OnTriggerExit2D(engine::Collider2D* other) {
    HeroArrow::TriggerLeftByArrow(other, gameObject());
}

void SpellTerraforming_Obstacle::Register() {
    engine::ComponentRegistry::Register<SpellTerraforming_Obstacle>("SpellTerraforming_Obstacle")
        .Member("goObstacleToSpawn", &SpellTerraforming_Obstacle::goObstacleToSpawn);
}
