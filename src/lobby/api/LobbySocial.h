#pragma once

#include <memory>

class PlayerTeamScreens;

// What the lobby's home screen asks of the social screens above it: the team screens that the
// player data reaches while the home screen is loaded, and the team channel at the home
// screen's start. The social screens register their answers with their components; without
// them (a lobby alone) the home screen has no social side.
class LobbySocial {
public:
    virtual ~LobbySocial() = default;

    // The team chat, the social menu, the team window and the connection, for the player data.
    virtual std::shared_ptr<PlayerTeamScreens> MakeTeamScreens() = 0;
    // A team member's channel that is neither up nor on its way is connected.
    virtual void ConnectTeamChannel() = 0;

    // Null when none is registered (statics reset drops the registered one).
    static LobbySocial* Current();
    static void SetCurrent(std::shared_ptr<LobbySocial> social);
};
