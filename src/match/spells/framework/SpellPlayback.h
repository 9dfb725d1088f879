#pragma once

#include "match/sync/record/MoveRecordFormat.h"

// Playback of the spell records of a move decided on the other client (or kept in a replay):
// the record reaches OnExecutionReplay of its owner hero's spells of that id. Records are
// hostile input: one naming a spell id, an owner or a target that does not exist is logged and
// dropped; in a match against a person, a record without arguments (a spell's activation) is
// taken only for a hero of the side whose move is playing.
namespace SpellPlayback {

// True when the record reached the owner hero's registry.
bool Play(const MoveRecordFormat::SpellInfo& record);

}  // namespace SpellPlayback
