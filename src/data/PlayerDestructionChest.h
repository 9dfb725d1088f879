#pragma once

#include <cstdint>

#include "core/Value.h"

// The chest earned by destroying buildings in matches: available once enough destructions are
// counted and its waiting time has run out ("player_destruction_chest": {"destruction_count",
// "reference_available_time", "server_time"}).
class PlayerDestructionChest {
public:
    static PlayerDestructionChest& instance();

    // Reads the section and the defines "DESTRUCTION_CHEST_RELOAD_TIME" (minutes),
    // "DESTRUCTION_CHEST_TYPE" and "DESTRUCTION_REQUIRED_DESTRUCTION_CHEST". On the first load, or
    // when forceFirstLoad, the progress animation restarts from the new count. Failures as for
    // PlayerScheduledChest::LoadExternal (nothing changes).
    void LoadExternal(const core::Value& data, bool forceFirstLoad);

    // Seconds until the reference time, negative once it has passed.
    int32_t GetRemainingTimeBeforeAvailable() const;
    bool IsChestAvailable() const { return GetRemainingTimeBeforeAvailable() <= 0; }

    int32_t GetCurrentNbDestruction() const { return nbDestruction; }
    int32_t GetReferenceAvailableTime() const { return referenceAvailableTime; }
    int32_t GetTimeBetweenChest() const { return timeBetweenChest; }
    int32_t GetChestType() const { return chestType; }
    int32_t GetNbDestructionRequired() const { return nbDestructionRequired; }
    int32_t GetLastGameDestructionCount() const { return lastGameDestructionCount; }
    void SetGameDestructionCount(int32_t destruction_count) {
        lastGameDestructionCount = destruction_count;
    }
    bool IsLoaded() const { return loaded; }

    // Fields in the order of the data model.
    int32_t previousNbDestruction = 0;  // the count the progress animation already showed
    int32_t nbDestruction = 0;
    int32_t referenceAvailableTime = 0;
    int32_t server_time_offset = 0;
    int32_t timeBetweenChest = 0;
    int32_t chestType = 0;
    int32_t nbDestructionRequired = 0;
    int32_t lastGameDestructionCount = 0;  // written by the end of a match
    bool firstLoad = true;
    bool loaded = false;
};
