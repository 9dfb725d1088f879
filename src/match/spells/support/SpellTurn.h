#pragma once

// What the strike and support spells ask of the match around them: whose turn it is, which
// side this client plays, the pools, sounds, telemetry and the records they write.

#include <cstdint>
#include <string>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "match/api/GameConstants.h"

class HeroScript;
class Prefabs_Container;
class Particles_Manager;
namespace engine {
class Behaviour;
}

namespace spellturn {

using PLAYER_ID = GameConstants::PLAYER_ID;

// The side whose turn it is (side 1 without a round manager).
PLAYER_ID TurnSide();
// The side this client plays (side 1 without a player control).
PLAYER_ID LocalSide();
// The side this client acts for: its own, or the computer's during the computer's turn.
PLAYER_ID ActingSide();
// The local player's own turn.
bool IsPlayerTurn();
// This client's local side has the turn, outside a replay (a replay viewer decides nothing).
bool IsLocalTurn();
// This client acts for `side` and it is that side's turn: it decides what `side` does now.
bool DecidesFor(PLAYER_ID side);
// The player control is starting a turn (settling contacts are not moves).
bool IsBeginningTurn();

PLAYER_ID OtherSide(PLAYER_ID side);
// The hero layer of a side: "PLAYER1_HERO" for side 1 (and any other value), else "PLAYER2_HERO".
const char* HeroLayer(PLAYER_ID side);
// "P1_NO_ALLY_COLLISION" / "P2_NO_ALLY_COLLISION".
const char* NoAllyLayer(PLAYER_ID side);
// "P1_TRANSFORMED" / "P2_TRANSFORMED".
const char* TransformedLayer(PLAYER_ID side);
// Puts the hero's object (and its own collider) on a layer by name.
void SetHeroLayer(HeroScript& hero, const char* layerName);

Prefabs_Container* Pool();
Particles_Manager* Particles();
// The long-lived host of routines that must outlive a spell's hero; the hero when none.
engine::Behaviour* RoutineHost(HeroScript* fallback);
// The object at `path` in the loaded scenes (null when none).
engine::GameObject* SceneObject(const std::string& path);

void PlaySound(const std::string& name);
void Skill(PLAYER_ID side, const std::string& key, int32_t value);

// Starts the move's recording under that label (nothing when it runs or this client does not
// record).
void StartSampler(const std::string& label);
// A HERO_DAMAGE record from `src` to `target` at the target's place, of damage the target lost
// outright (`LoseHP`): its playback takes the life alone.
void RecordDamage(HeroScript* src, HeroScript* target, int32_t damage);
// The same of a hit the target took (`ReceiveHeroDmg`): the record always names its critical
// multiplier ("2" when `critical`, else "1"), so that its playback takes it as a hit too and
// the items and powers that answer a hit (a mummy's retaliation) answer it alike there.
void RecordHit(HeroScript* src, HeroScript* target, int32_t damage, bool critical);

core::Vector3 Position(const HeroScript& hero);

}  // namespace spellturn
