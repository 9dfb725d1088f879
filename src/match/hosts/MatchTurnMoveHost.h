#pragma once

#include "match/session/TurnMoveHost.h"

// What the turn manager asks of the move recorder, answered from the scene's
// Network_Synchronizator (nothing recorded without one).
class MatchTurnMoveHost : public TurnMoveHost {
public:
    static MatchTurnMoveHost& Shared();

    bool Recording() const override;
    bool Watched() const override;
    float LongestMove() const override;
    void EndTurnsMove(const char* reason) override;
    void KeepRecordedPlaces() override;
    void SendMove(const platform::SocketObject& message) override;
    void RecordTimerInjection() override;
};
