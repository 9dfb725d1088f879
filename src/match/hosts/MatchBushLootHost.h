#pragma once

#include "match/session/BushLootHost.h"

// The bonus loot handed to the arena's bushes.
class MatchBushLootHost : public BushLootHost {
public:
    static MatchBushLootHost& Shared();

    bool AddLootToOpenBush(int32_t limit) override;
    void FreezeLoot() override;
    void UnfreezeLoot() override;
};
