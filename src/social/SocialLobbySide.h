#pragma once

#include <memory>

#include "lobby/api/LobbySocial.h"

// The social screens' side of the lobby's home screen: the team chat window, the social menu,
// the team window and the connection as the player data changes them, and the team member's
// channel connected at the home screen's start. Registered with the social components.
class SocialLobbySide final : public LobbySocial {
public:
    std::shared_ptr<PlayerTeamScreens> MakeTeamScreens() override;
    void ConnectTeamChannel() override;
};
