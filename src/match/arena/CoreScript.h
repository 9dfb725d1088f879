#pragma once

#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"

// A side's core. Here: its side and the turn hook and attack state the player control reads;
// the core's life, strikes and fall come with its own rules.
class CoreScript : public GoColliderIndexed {
public:
    GameConstants::PLAYER_ID owner = GameConstants::PLAYER_ID::PLAYER_1;

    virtual bool AttackInProgress() const { return attackInProgress; }
    virtual void OnBeginTurn() {}
    virtual void Reset() { attackInProgress = false; }

    bool attackInProgress = false;

    static void Register();
};

// The core's defence collider (the body a hero strikes).
class CoreDefense : public GoColliderIndexed {
public:
    static void Register();
};
