#pragma once

#include "platform/socket/wire/SocketObject.h"

// Where the match session hands the move stream's responses: the opponent's messages ("4"),
// the missed messages it asked for ("11"), the server's request for a resend ("13"), the
// opponent's end of turn ("1"), and the retrieval after a reconnection. The synchronisation
// installs its routes while a match scene runs; without them the session logs what it drops.
class MoveStreamRoutes {
public:
    virtual ~MoveStreamRoutes() = default;

    virtual void RouteJSONToReceiver(const platform::SocketObject& message) = 0;
    virtual void RouteJSONToRetrieve(const platform::SocketObject& missed) = 0;
    virtual void Resend(const platform::SocketObject& request) = 0;
    virtual void Replay_WaitForEndReplayToSwitchTurn(const platform::SocketObject& record) = 0;
    virtual void LaunchRetrieve() = 0;

    // Not owned; null removes the routes.
    static void Install(MoveStreamRoutes* routes);
    static MoveStreamRoutes* Get();
};
