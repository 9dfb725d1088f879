#pragma once

#include <cstdint>
#include <string>

#include "platform/socket/wire/SocketObject.h"

namespace engine {
class GameObject;
}

// What the move recorder needs from the match session around it. The match session's `Game`
// (or a test) implements it and hands it to Network_Synchronizator::SetHost; without a host
// the recorder runs as in a game on one device, side 1 with no gold, and sends nothing.
class MoveSyncHost {
public:
    virtual ~MoveSyncHost() = default;

    // The local side and the side whose turn it is (1 or 2).
    virtual int32_t LocalSide() const = 0;
    virtual int32_t TurnSide() const = 0;
    // The local side's gold counter.
    virtual int32_t LocalGold() const = 0;
    // Sends an extension request to the match server ("2": a move-stream message).
    virtual void SendRequestToServer(const std::string& rqName,
                                     const platform::SocketObject& args) = 0;
    // The recording stops: every hero of both sides stops waiting for the end of the move to
    // be resurrected.
    virtual void ReleaseHeroesWaitingEndMove() = 0;
    // After a move was sent: each sampled hero shows the damage gathered during the move.
    virtual void ShowDamage(engine::GameObject* hero) = 0;
    // The watchdog ran out: every hero, tower and core back to idle, then the end-of-motion
    // check (which stops the recording).
    virtual void ForceStopSampler() = 0;
};
