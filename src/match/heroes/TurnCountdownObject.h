#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

// A pooled object on the arena that lasts a number of switches of turn: while it is active in
// the scene each "ON_SWITCH_TURN" lowers roundCount by one, and at 0 the object switches off
// and goes back to its pool. The soul and the ground spikes are such objects.
class TurnCountdownObject : public engine::Behaviour {
public:
    // Switches of turn left.
    int32_t roundCount = 0;

    // Back to the pool under PoolCategory() (destroyed when no pool is loaded) and stops
    // listening to the switch of turn.
    virtual void Desactivate();

    void OnDestroy() override;

protected:
    // Starts listening (once) and sets the count.
    void StartCountdown(int32_t rounds);
    virtual int32_t PoolCategory() const = 0;

private:
    void OnSwitchTurn(int round);
    void StopListening();
    bool listening_ = false;
};
