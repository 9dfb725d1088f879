#pragma once

#include <cstdint>

// The bits of the player's event-flag word that the status poll reads.
enum class PlayerEventFlag : int32_t {
    EventTeam = 1,     // something changed in the player's team
    EventMessage = 2,  // a new message
};

// Told, after each successful poll, of every value v in 1..7 whose bits are all set in the
// flag word, in increasing order (a word of 3 gives 1, 2 and 3). A flag the server keeps set is
// told again at each poll. Implementations react to the values they know and ignore the others.
class IPlayerDataEventFlagChangeListener {
public:
    virtual ~IPlayerDataEventFlagChangeListener() = default;
    virtual void OnEventFlagChange(int32_t flagUp) = 0;
};
