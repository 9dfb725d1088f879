#pragma once

#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"

// A tower or portal of a side. Here: its side and kind and the turn hooks and attack state the
// player control reads; life, hits, return fire and the fall come with the structures' rules.
class TowerScript : public GoColliderIndexed {
public:
    GameConstants::PLAYER_ID owner = GameConstants::PLAYER_ID::PLAYER_1;
    GameConstants::TOWER_TYPE towerType = GameConstants::TOWER_TYPE::TOWER_BASIC;

    // A shot (or the extra hits of a buff) is still under way.
    virtual bool AttackInProgress() const { return attackInProgress; }
    virtual void SetAttack() {}
    virtual void OnBeginTurn() {}
    virtual void Reset() { attackInProgress = false; }
    // Forgets the heroes in its area.
    virtual void CleatAoeList() {}

    bool attackInProgress = false;

    static void Register();
};

// The defence collider of a tower or portal (the body a hero strikes).
class Tower_DefenseCollider : public GoColliderIndexed {
public:
    static void Register();
};
