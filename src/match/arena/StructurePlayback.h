#pragma once

#include "match/sync/record/MoveRecordFormat.h"

// Playback of the move records about the arena's structures, written on the client that
// decided the turn: a hero's strikes on towers, portals and cores (handed to the hero's own
// playback, which skips a dead hero), the structures' shots and their damage, and the river's
// burn removal. It repeats the recorded outcomes and decides nothing.
namespace StructurePlayback {

// False when the record is of another kind or names objects that are missing.
bool Play(const MoveRecordFormat::CollisionInfo& record);

}  // namespace StructurePlayback
