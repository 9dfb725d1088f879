#pragma once

#include <cstdint>
#include <functional>

// The side this device controls in a match (the player control's `player_owner`), read by
// the components that lay the arena out for the local player. The player control registers
// its reader when the match scene starts; until one is registered (outside a match, in a
// lobby scene) the local side reads PLAYER_1.
class LocalPlayerSide {
public:
    // The match's side numbers.
    static constexpr int32_t PLAYER_1 = 1;
    static constexpr int32_t PLAYER_2 = 2;

    static int32_t Get();
    // Null removes the reader. Reset with the statics.
    static void SetSource(std::function<int32_t()> source);
};
