#pragma once

#include <string>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "match/sync/record/RecordArgs.h"

// The arena's calls into the match session and the turn: who decides, who is on turn, the
// rewards and stars of a fallen structure, the notice to the match server and the end of the
// match. One place, so that the structures read the turn the same way everywhere.
namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

namespace ArenaSession {

using PLAYER_ID = GameConstants::PLAYER_ID;

// The side whose turn it is (side 1 without a turn manager).
PLAYER_ID TurnSide();
// The local side (side 1 without a registry).
PLAYER_ID LocalSide();
// This client decides the turn's outcomes: the deciding side (the computer's during its turn
// in a game against the computer) is the side on turn.
bool DecidesTurn();
// This client decides what a contact does: it decides the turn and the turn is under way. While
// a turn is only beginning, bodies given their physics back (a hero the other side's move left
// in a zone, played back here as a kinematic body) start touching what they lie in: no move
// makes that contact, and no recording is open to carry its outcome to the other client.
bool DecidesContact();
// The local side is the side on turn.
bool IsLocalTurn();
PLAYER_ID Other(PLAYER_ID side);

// The gold of a game event, from the define "GOLD_POP_" + gdDefine: to the local player, or
// with isPlayerAI to the computer (whose gold the computer player keeps).
void PopRewards(const std::string& analyticsField, const std::string& gdDefine,
                core::Vector2 position, bool isPlayerAI);
// A star for a fallen enemy structure.
void Pop_OneStar(core::Vector3 position);
// Counts a fallen tower, portal or core (its telemetry field) for the side that felled it.
void CountFall(PLAYER_ID owner, const std::string& analyticsField);
bool StarsEnabled();
// Request "15" with "isPlayerTower".
void SendTowerDestroyed(bool isPlayerTower);
// Whether the turn manager's effects are on (the reflection waves).
bool FxActivated();
// The match ends with that winner.
void EndGame(PLAYER_ID winner);

// The structures' defines at the test arena's values, for any the define table does not hold.
void SetDefaultDefines();
// Sound and effect of the match's pools; nothing while no pool is loaded.
void PlaySound(const char* name);
void SpawnEffect(int32_t particleKey, const core::Vector3& position);
// Where routines that must outlive a structure run: the application's long-lived manager, or
// the match registry while none is loaded.
engine::Behaviour* LongLivedHost();
// The reflection wave of a fallen structure, from its template under its container at that
// position without rotation; nothing without a template or while the effects are off.
void MakeReflectionWave(const std::string& prefab, const engine::Ref<engine::Transform>& container,
                        const core::Vector3& position);

// The arguments of a damage record: "COL_KEY_DMG_VALUE" = the damage in decimal.
RecordArgsRef DamageArgs(int32_t damage);
// The damage a record carries; false when it carries none or its text is not a decimal int.
bool RecordedDamage(const MoveRecordFormat::CollisionInfo& record, int32_t& damage);

}  // namespace ArenaSession
