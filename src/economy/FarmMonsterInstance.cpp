#include "economy/FarmMonsterInstance.h"

#include <stdexcept>

#include "core/Clock.h"
#include "net/ReplyRead.h"

void FarmMonsterInstance::LoadExternal(const core::Table& table) {
    const core::Table& part =
        reply::Part(table, "FarmSpawnableInstance", "the reply has no FarmSpawnableInstance");
    monsterTypeID = reply::Int32(part, "type_id");
    const int32_t killed = reply::Int32(part, "last_killed_timestamp");
    const int32_t serverTime = reply::Int32(part, "server_time");
    const double now = core::Clock::Current().Now();
    lastMonsterKillTimeUTC =
        core::Date::FromUnixSeconds(now + (static_cast<double>(killed) - serverTime));
    life = reply::Int32(part, "life");
}

void FarmBushInstance::LoadExternal(const core::Table& table) {
    const core::Table& part =
        reply::Part(table, "FarmBushInstance", "the reply has no FarmBushInstance");
    ID = reply::Int32(part, "id");
    reloadTime = reply::Int32(part, "reload_time");
    const core::Value& list = part.Get("rewards");
    rewards = list.IsList() ? list.AsList() : nullptr;
    const double now = core::Clock::Current().Now();
    if (part.Contains("remaining_time_before_spawn")) {
        state = 0;
        referenceTime =
            core::Date::FromUnixSeconds(now + reply::Int32(part, "remaining_time_before_spawn"));
    } else if (part.Contains("remaining_time_for_loot")) {
        state = 1;
        referenceTime =
            core::Date::FromUnixSeconds(now + reply::Int32(part, "remaining_time_for_loot"));
    }
}
