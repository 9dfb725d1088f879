/*
 * Describes four structure components to the engine's registry, each under its class name and with
 * GoColliderIndexed as base. TowerScript exposes its owner and type and CoreScript its owner,
 * while the two defence colliders add no members.
 */
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"

void TowerScript::Register() {
    engine::ComponentRegistry::Register<TowerScript>("TowerScript")
        .Base<GoColliderIndexed>()
        .Member("owner", &TowerScript::owner)
        .Member("towerType", &TowerScript::towerType);
}

void Tower_DefenseCollider::Register() {
    engine::ComponentRegistry::Register<Tower_DefenseCollider>("Tower_DefenseCollider")
        .Base<GoColliderIndexed>();
}

void CoreScript::Register() {
    engine::ComponentRegistry::Register<CoreScript>("CoreScript")
        .Base<GoColliderIndexed>()
        .Member("owner", &CoreScript::owner);
}

void CoreDefense::Register() {
    engine::ComponentRegistry::Register<CoreDefense>("CoreDefense").Base<GoColliderIndexed>();
}
