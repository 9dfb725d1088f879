#pragma once

#include <cstdint>

// The match's shared constants and the mode of the match being played. So far only what the
// application shell reads when it loads a match scene: the mode and the tutorial flag, which
// the match start sets before it asks for "Game".
class GameConstants {
public:
    enum class GAME_MODE : int32_t {
        PVP = 0,
        LOCAL = 1,
        REPLAY = 2,
        AI = 3,
    };

    // Reset to PVP and false with the other statics.
    static GAME_MODE GAME_MODE_CURRENT;
    static bool isTutorial;
};
