#pragma once

#include "core/InstalledSlot.h"

namespace platform {
class SocketObject;
}

// What the turn manager asks of the move recorder: whether a move is being recorded and
// watched, its stop, the places it leaves the heroes in, the turn's own records. The match
// installs it (InstallMatchHosts); without a recorder nothing is recorded.
class TurnMoveHost : public core::Installable<TurnMoveHost> {
public:
    static constexpr const char* kInstalledName = "turn move host";
    static constexpr const char* kLogDomain = "match";

    virtual ~TurnMoveHost() = default;

    virtual bool Recording() const = 0;
    // The watchdog still holds the move (it stops a move that never ends by itself).
    virtual bool Watched() const = 0;
    // The watchdog's bound, in seconds.
    virtual float LongestMove() const = 0;
    // The move under way ends with the turn (the recorder's EndMove, the turn as its reason).
    virtual void EndTurnsMove(const char* reason) = 0;
    // The turn passes with the heroes where the last record left them.
    virtual void KeepRecordedPlaces() = 0;
    virtual void SendMove(const platform::SocketObject& message) = 0;
    // A bonus-time injection into the local side's timer, recorded in the move (opened for it
    // when none runs).
    virtual void RecordTimerInjection() = 0;
};
