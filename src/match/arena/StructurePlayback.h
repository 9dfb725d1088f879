#pragma once

#include "match/sync/record/MoveRecordFormat.h"

// Playback of the move records that the structures' rules wrote on the client that decided
// the turn: a hero's strikes on towers, portals and cores (only while the hero is alive), the
// structures' shots and their damage, and the river's burn removal. It repeats the recorded
// outcomes and decides nothing; the move stream's playback and the hero's collision playback
// hand these kinds here.
namespace StructurePlayback {

// False when the record is of another kind or names objects that are missing.
bool Play(const MoveRecordFormat::CollisionInfo& record);

}  // namespace StructurePlayback
