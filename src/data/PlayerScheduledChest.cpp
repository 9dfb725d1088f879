/*
 * Works out how many timed chests are ready by comparing an estimate of the server's clock with a
 * reference time. LoadExternal must run first, since it supplies the clock offset and the period.
 */
#include "data/PlayerScheduledChest.h"

#include <cmath>

#include "app/util/HashtableExtensions.h"
#include "data/ChestDatasClock.h"
#include "data/GDDefines.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

PlayerScheduledChest& PlayerScheduledChest::instance() {
    return SingleInstance<PlayerScheduledChest>("PlayerScheduledChest");
}

void PlayerScheduledChest::LoadExternal(const core::Value& data) {
    if (!data.IsTable()) {
        throw MalformedRecord("PlayerScheduledChest: the section is not a table");
    }
    const int32_t reference = HashtableExtensions::getInt(data, "reference_available_time");
    const int32_t offset =
        chestclock::ServerTimeOffset(HashtableExtensions::getInt(data, "server_time"));
    const int32_t period =
        chestclock::MinutesToSeconds(GDDefines::GetInt("SCHEDULED_CHEST_RELOAD_TIME"));
    const int32_t type = GDDefines::GetInt("SCHEDULED_CHEST_TYPE");

    referenceAvailableTime = reference;
    server_time_offset = offset;
    timeBetweenChest = period;
    chestType = type;
    loaded = true;
}

int32_t PlayerScheduledChest::GetNbChestAvailable() const {
    // Taking the offset from the device clock gives server time. With server_time 940 read at
    // device time 1000 the offset is 60; at device time 1100 and reference 900, elapsed is 140.
    const int64_t elapsed = chestclock::NowSeconds() - server_time_offset - referenceAvailableTime;
    if (elapsed < 0) {
        return 0;
    }
    // Single precision, as the server's period arithmetic; a period of 0 gives 2 past the
    // reference rather than a division fault.
    const float periods =
        std::floor(static_cast<float>(elapsed) / static_cast<float>(timeBetweenChest));
    // With a period of 100, 140 elapsed seconds floor to 1 period and give 2 chests, while 99
    // floor to 0 and give 1.
    return periods >= 1.0f ? NB_SCHEDULED_CHEST : 1;
}

int32_t PlayerScheduledChest::GetRemainingTimeBeforeAvailable() const {
    return chestclock::RemainingBefore(referenceAvailableTime, server_time_offset);
}
