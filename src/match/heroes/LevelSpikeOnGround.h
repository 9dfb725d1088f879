#pragma once

#include <cstdint>

#include "match/heroes/TurnCountdownObject.h"

namespace engine {
class Collider2D;
}

// The levels a dead hero lost, lying on the arena (pool key PREFAB_LEVEL_SPIKE_ON_GROUND). A
// hero that touches them passes them to its spells; they last "LEVEL_SPIKE_GROUND_DURATION"
// switches of turn.
class LevelSpikeOnGround : public TurnCountdownObject {
public:
    int32_t nbLevels = 0;

    int32_t get_nbLevels() const { return nbLevels; }
    void Init(int32_t nbLevels);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();

protected:
    int32_t PoolCategory() const override;
};
