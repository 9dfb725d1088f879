#pragma once

#include <cstdint>

#include "core/Value.h"

// The free chest that becomes available on a timer, up to NB_SCHEDULED_CHEST at a time
// ("player_scheduled_chest": {"reference_available_time", "server_time"}, server seconds).
class PlayerScheduledChest {
public:
    static constexpr int32_t NB_SCHEDULED_CHEST = 2;

    static PlayerScheduledChest& instance();

    // Reads the section and the defines "SCHEDULED_CHEST_RELOAD_TIME" (minutes) and
    // "SCHEDULED_CHEST_TYPE". Throws MalformedRecord for a section that is not a table (nothing
    // changes), FormatException for a number that does not parse and GDDefinesException for a
    // missing define (the fields are only written once everything has been read).
    void LoadExternal(const core::Value& data);

    // 0 before the reference time, then 1, then 2 once a whole period has passed; never more.
    int32_t GetNbChestAvailable() const;
    // Seconds until the reference time, negative once it has passed.
    int32_t GetRemainingTimeBeforeAvailable() const;

    int32_t GetReferenceAvailableTime() const { return referenceAvailableTime; }
    int32_t GetTimeBetweenChest() const { return timeBetweenChest; }
    int32_t GetChestType() const { return chestType; }
    bool IsLoaded() const { return loaded; }

    // Fields in the order of the data model.
    int32_t referenceAvailableTime = 0;
    int32_t server_time_offset = 0;  // device now minus the server's "server_time"
    int32_t timeBetweenChest = 0;    // seconds
    int32_t chestType = 0;
    bool loaded = false;
};
