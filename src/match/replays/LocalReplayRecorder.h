#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/session/GameLocal.h"
#include "match/sync/record/ReplayContainer.h"

// The session of a match on one device that also keeps both sides' move streams, as the match
// server does, so that the match can be written as a replay container and watched again.
class LocalReplayRecorder : public GameLocal {
public:
    LocalReplayRecorder();

    // Keeps every stream message ("2") under the side that sent it, then answers as on one
    // device.
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override;

    // Called as each switch of turn leaves, before it is answered, with the side whose turn
    // ends: the turn's final state (any stored knock-back released).
    std::function<void(PLAYER_ID endingSide)> onTurnEnd;

    // The container of the match so far: the rosters the match was started with, the start
    // gold, the side that played first and both streams.
    ReplayContainer Container() const;
    // Writes the container's stored bytes to that file; false, with the reason, on failure.
    bool Write(const std::string& path, std::string& error) const;

private:
    std::vector<platform::SocketObject> streams_[2];
    int32_t firstPlayer_ = 0;
};
