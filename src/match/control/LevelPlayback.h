#pragma once

#include "match/sync/record/MoveRecordFormat.h"

// The other client's playback of the level records (team level-up, single level up and
// down): the registry repeats the change without recording it again.
namespace LevelPlayback {

// True when the record was a level record and was applied; false for any other kind, for a
// single record whose source is not a hero, or without a registry.
bool Play(const MoveRecordFormat::CollisionInfo& record);

}  // namespace LevelPlayback
