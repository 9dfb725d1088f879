#pragma once

#include <cstdint>
#include <string>

#include "match/api/GameConstants.h"
#include "net/SocketConnectionBase.h"
#include "platform/socket/wire/SocketObject.h"

// The match session: the connection to the match server for one match. Here: the single
// instance, its state, the local side and the one way out for every match request; the
// dispatcher of the server's responses and the start of a match come with the session's own
// rules. The session variants (one device, the computer, a replay) override
// SendRequestToServer to answer on the device.
class Game : public SocketConnectionBase {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // The newest session; cleared when it goes.
    static Game* instance;

    Game();
    ~Game() override;

    GameState currentState = GameState::Idle;
    // The local side (from "player_id" of the rosters message).
    PLAYER_ID localPlayerID = PLAYER_ID::PLAYER_1;
    int32_t oppLeague = 0;
    // The opponent's name and team (from the opponent-found message).
    std::string oppNickname;
    std::string oppTeamName;
    std::string oppTeamLocalization;

    // The session's report of the end of the match (web report, end screen's OK button).
    virtual void OnEndGame(bool doYouWinTheGame, bool opponentLeave);

    // Sends an extension request with that code and payload to the match's room.
    virtual void SendRequestToServer(const std::string& rqName, const platform::SocketObject& args);
};
