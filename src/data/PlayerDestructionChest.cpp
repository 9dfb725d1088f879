/*
 * Turns the server's section and three defines into the chest's counters and clock, from which the
 * remaining time is computed on demand.
 */
#include "data/PlayerDestructionChest.h"

#include "app/util/HashtableExtensions.h"
#include "data/ChestDatasClock.h"
#include "data/GDDefines.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

PlayerDestructionChest& PlayerDestructionChest::instance() {
    return SingleInstance<PlayerDestructionChest>("PlayerDestructionChest");
}

void PlayerDestructionChest::LoadExternal(const core::Value& data, bool forceFirstLoad) {
    if (!data.IsTable()) {
        throw MalformedRecord("PlayerDestructionChest: the section is not a table");
    }
    // Everything is read into locals before the first field is assigned, so a read that throws
    // leaves the previous state whole.
    const int32_t count = HashtableExtensions::getInt(data, "destruction_count");
    const int32_t reference = HashtableExtensions::getInt(data, "reference_available_time");
    const int32_t offset =
        chestclock::ServerTimeOffset(HashtableExtensions::getInt(data, "server_time"));
    const int32_t period =
        chestclock::MinutesToSeconds(GDDefines::GetInt("DESTRUCTION_CHEST_RELOAD_TIME"));
    const int32_t type = GDDefines::GetInt("DESTRUCTION_CHEST_TYPE");
    const int32_t required = GDDefines::GetInt("DESTRUCTION_REQUIRED_DESTRUCTION_CHEST");

    nbDestruction = count;
    referenceAvailableTime = reference;
    server_time_offset = offset;
    timeBetweenChest = period;
    chestType = type;
    nbDestructionRequired = required;
    // Later loads leave previousNbDestruction alone: when the count goes from 3 to 5, it still
    // says 3 and the progress can be shown from there.
    if (firstLoad || forceFirstLoad) {
        previousNbDestruction = nbDestruction;
        firstLoad = false;
    }
    loaded = true;
}

int32_t PlayerDestructionChest::GetRemainingTimeBeforeAvailable() const {
    return chestclock::RemainingBefore(referenceAvailableTime, server_time_offset);
}
