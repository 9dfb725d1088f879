#pragma once

#include <cstdint>

#include "core/Date.h"
#include "core/Value.h"

// One monster of the menu farm, as the farm commands return it.
class FarmMonsterInstance {
public:
    int32_t monsterTypeID = 0;
    core::Date lastMonsterKillTimeUTC;
    int32_t life = 0;

    // Reads the "FarmSpawnableInstance" part: "type_id", "life", and the last kill time moved
    // from the server's clock ("last_killed_timestamp" against "server_time") to the device's.
    // Throws ReplyError (or std::invalid_argument for a missing part) on anything missing.
    void LoadExternal(const core::Table& table);
};

// One bush of the menu farm.
class FarmBushInstance {
public:
    int32_t ID = 0;
    int32_t state = 0;  // 0 waiting to spawn, 1 ready to loot
    core::Date referenceTime;
    int32_t reloadTime = 0;
    core::ListPtr rewards;

    // Reads the "FarmBushInstance" part: "id", "reload_time", "rewards" (a list, else null), then
    // "remaining_time_before_spawn" (state 0) or "remaining_time_for_loot" (state 1) as seconds
    // from now; without either, state and reference time stay.
    void LoadExternal(const core::Table& table);
};
