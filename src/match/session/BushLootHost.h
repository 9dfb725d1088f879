#pragma once

#include <cstdint>

#include "core/InstalledSlot.h"

// The bushes of the arena as the match resources hand out their bonus loot. The match's hosts
// implement it (MatchBushLootHost).
class BushLootHost : public core::Installable<BushLootHost> {
public:
    static constexpr const char* kInstalledName = "bush loot host";
    static constexpr const char* kLogDomain = "match";

    virtual ~BushLootHost() = default;

    // One loot in a random bush that is active and holds fewer than `limit`; false when none
    // can take it.
    virtual bool AddLootToOpenBush(int32_t limit) = 0;
    // Every bush hears that the loot timers froze or run again.
    virtual void FreezeLoot() = 0;
    virtual void UnfreezeLoot() = 0;
};
