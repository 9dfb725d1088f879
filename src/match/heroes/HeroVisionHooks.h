#pragma once

#include <cstdint>
#include <functional>

#include "match/api/GameConstants.h"

// What the hero's vision needs of its own: the layers a query may meet and which sides a
// replay's viewer watches.

// Every layer except the named ones with which `layer` ignores collisions: what a query on
// behalf of an object of that layer may meet.
int32_t MaskOfLayersMeeting(int32_t layer);

// Which sides a replay's viewer watches. Until a replay installs its answer, both sides are.
class HeroReplayView {
public:
    using Watching = std::function<bool(GameConstants::PLAYER_ID)>;

    static bool IsWatchingPlayer(GameConstants::PLAYER_ID side);
    // Null puts back the default (both sides); core::Statics resets it too.
    static void Install(Watching watching);
};
