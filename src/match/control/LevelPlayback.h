#pragma once

#include "match/sync/record/MoveRecordFormat.h"

// The other client's playback of the level records (team level-up, single level up and
// down): the registry repeats the change without recording it again.
namespace LevelPlayback {

// True when the record was a level record and was applied; false for any other kind, for a
// single record whose source is not a hero, or without a registry.
bool Play(const MoveRecordFormat::CollisionInfo& record);

// The other side's switch of turn, before it applies: `handedOver` team level-ups were applied
// there in the turn that ends. Any of them whose record did not play here (a record due after
// its move's last sample is dropped with the move) is applied now, so that both sides count
// the same; the count of played records starts anew.
void OnTurnHandedOver(int32_t handedOver);

}  // namespace LevelPlayback
