#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"

class VisionCollider;

// What the flags and markers of the mark spells share: a vision circle placed during the match
// is named by its index in the synchronised list (the same on both clients, which place them
// in the same order), is switched on a little after placing, and shows its fog revealer to the
// side it serves.
namespace FlagVision {

// Appends the circle to the synchronised list at the next free index unless it is listed.
void Register(VisionCollider* vision);
// Whether the local viewer (or, in a replay, the watched side) is `side`.
bool ShowsSide(GameConstants::PLAYER_ID side);
// After `delay` scaled seconds: the circle on, and the hero standing in it (if any) seen at
// once through its "Hero_Visibility" circle.
engine::Routine ActivateAfterDelay(float delay, engine::Ref<VisionCollider> vision);

}  // namespace FlagVision
