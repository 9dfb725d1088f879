/*
 * Turns a hero's contacts into calls on the arena piece that was met. A caller can ask which side
 * owns a structure or fetch its defense collider, then pass that collider back with the same kind
 * to strike it or take life from it. Each method finds its component on the object at the time of
 * the call, and a missing component gives an empty answer or no effect. Nothing is remembered
 * between calls.
 */
#include "match/hosts/MatchHeroContactHost.h"

#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/Bush.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroScript.h"

MatchHeroContactHost& MatchHeroContactHost::Shared() {
    static MatchHeroContactHost host;
    return host;
}

std::optional<HeroContactHost::PLAYER_ID> MatchHeroContactHost::CoreSideOf(
    engine::GameObject& part) const {
    // Searches upward because the part touched can be a child of the core; StructureSideOn looks
    // only on the object itself.
    const auto* core = part.GetComponentInParent<CoreScript>(true);
    return core != nullptr ? std::optional<PLAYER_ID>(core->owner) : std::nullopt;
}

std::optional<HeroContactHost::PLAYER_ID> MatchHeroContactHost::StructureSideOn(
    Structure kind, engine::GameObject& object) const {
    if (kind == Structure::Tower) {
        const auto* tower = object.GetComponent<TowerScript>();
        return tower != nullptr ? std::optional<PLAYER_ID>(tower->owner) : std::nullopt;
    }
    // A kind other than Tower is treated as a core, here and in the methods below.
    const auto* core = object.GetComponent<CoreScript>();
    return core != nullptr ? std::optional<PLAYER_ID>(core->owner) : std::nullopt;
}

GoColliderIndexed* MatchHeroContactHost::DefenseOn(Structure kind,
                                                   engine::GameObject& object) const {
    if (kind == Structure::Tower) {
        return object.GetComponent<Tower_DefenseCollider>();
    }
    return object.GetComponent<CoreDefense>();
}

// The kind must match the collider. A core's collider passed with Tower fails the cast and nothing
// is struck; a null defense ends the same way.
void MatchHeroContactHost::StrikeDefense(Structure kind, GoColliderIndexed* defense,
                                         core::Vector2 point, engine::GameObject* hero) {
    if (kind == Structure::Tower) {
        if (auto* tower = dynamic_cast<Tower_DefenseCollider*>(defense)) {
            tower->OnHit(point, hero, 1);
        }
    } else if (auto* core = dynamic_cast<CoreDefense*>(defense)) {
        core->OnHit(point, hero);
    }
}

void MatchHeroContactHost::StructureLosesLife(Structure kind, GoColliderIndexed* part,
                                              int32_t value) {
    if (kind == Structure::Tower) {
        // The collider only marks the tower's defense; the hit points live on the TowerScript
        // above it.
        auto* defense = dynamic_cast<Tower_DefenseCollider*>(part);
        if (auto* tower =
                defense != nullptr ? defense->GetComponentInParent<TowerScript>(true) : nullptr) {
            // The difference is passed on without clamping: 5 points less a value of 2 sets 3, and
            // 1 less 2 hands -1 to SetHP.
            tower->SetHP(tower->GetHp() - value);
        }
    } else if (auto* core =
                   part != nullptr ? part->GetComponentInParent<CoreScript>(true) : nullptr) {
        core->SetLife(core->GetLife() - value);
    }
}

void MatchHeroContactHost::StrikeObstacle(engine::GameObject& obstacle, HeroScript& hero,
                                          core::Vector2 point) {
    if (auto* collidable = obstacle.GetComponent<CollidableObstacle>()) {
        // The slider is tried only when this component is absent, so one contact gives at most one
        // hit.
        collidable->OnHitByHero(&hero, point);
    } else if (auto* slide = obstacle.GetComponent<SliderObstacle>()) {
        slide->OnHitByHero(&hero, point);
    }
}

void MatchHeroContactHost::ReplayCampContact(GoColliderIndexed* camp, HeroScript& hero) {
    // A camp of another type, or null, fails the cast and is ignored.
    if (auto* jungle = dynamic_cast<Jungle*>(camp)) {
        jungle->OnHeroCollide_RemotePlayer(hero);
    }
}

void MatchHeroContactHost::SightEnters(engine::GameObject& seer, engine::GameObject* seen) {
    if (auto* collider = seer.GetComponent<VisionCollider>()) {
        collider->OnSimulateTriggerEnter(seen);
    }
}

void MatchHeroContactHost::SightLeaves(engine::GameObject& seer, engine::GameObject* seen) {
    if (auto* collider = seer.GetComponent<VisionCollider>()) {
        collider->OnSimulateTriggerExit(seen);
    }
}

engine::Ref<Bush> MatchHeroContactHost::BushHandle(Bush* bush) const {
    return engine::Ref<Bush>(bush);
}

// Closes a bush stay that replay has left open. The exit is sent only when the hero is recorded in
// a bush, has a circle collider, and that circle no longer touches the bush; a hero still in
// contact stays hidden in its records as before.
void MatchHeroContactHost::LeaveBushNoLongerTouched(HeroScript& hero) {
    Bush* standing = hero.bush.get();
    const engine::CircleCollider2D* circle = hero.circleCollider();
    if (standing != nullptr && circle != nullptr && !circle->IsTouching(standing->BushCollider())) {
        standing->OnReplaySimulation_CollisionExit(&hero);
    }
}
