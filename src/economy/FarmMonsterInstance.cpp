/*
 * Keeps the farm's spawners and bushes in step with the server while their countdowns run locally.
 * Server times arrive as differences in seconds and are stored as moments on the device's clock,
 * so later reads need only compare with Now. Farm reads a whole record before merging it into the
 * shared objects it holds. Hits and resyncs go through FarmGateway, whose replies reach the object
 * through a weak pointer and so do not keep it alive. A bush's state moves on only when UpdateTime
 * runs.
 */
#include "economy/FarmMonsterInstance.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "economy/FarmGateway.h"
#include "net/ReplyRead.h"

namespace {

// Every time in these classes is set and compared by this one clock; mixing in another would shift
// the countdowns.
double Now() {
    return core::Clock::Current().Now();
}

core::Date At(double unixSeconds) {
    return core::Date::FromUnixSeconds(unixSeconds);
}

}  // namespace

namespace farm {

core::TablePtr SpawnableOf(int32_t monsterTypeID) {
    GDDefine define;
    if (!GDDefines::instance().GetDefine("FARM_SPAWNABLES", define) || !define.value.IsList()) {
        return nullptr;
    }
    // The first matching entry wins. An entry that is no table, or has no readable id, is skipped
    // so that it does not hide the ones after it.
    for (const core::Value& entry : *define.value.AsList()) {
        const core::TablePtr table = reply::TableOrNull(entry);
        if (!table || !table->Contains("id")) {
            continue;
        }
        try {
            if (reply::Int32(*table, "id") == monsterTypeID) {
                return table;
            }
        } catch (const std::exception&) {
            continue;
        }
    }
    return nullptr;
}

// With 0 a bush has no loot window: UpdateTime takes it from Reloading through Available to
// Outdated in a single call.
float BushLootTime() {
    GDDefine define;
    if (!GDDefines::instance().GetDefine("FARM_BUSH_LOOT_TIME_ON_GROUND", define)) {
        return 0.0f;
    }
    return define.value.IsNumber() ? static_cast<float>(define.value.ToDouble()) : 0.0f;
}

}  // namespace farm

// ---- FarmMonsterInstance ----

void FarmMonsterInstance::LoadExternal(const core::Table& table) {
    const core::Table& part =
        reply::Part(table, "FarmSpawnableInstance", "the reply has no FarmSpawnableInstance");
    // All four numbers are read into locals first, so a missing one throws before any field has
    // changed.
    const int32_t type = reply::Int32(part, "type_id");
    const int32_t killed = reply::Int32(part, "last_killed_timestamp");
    const int32_t serverTime = reply::Int32(part, "server_time");
    const int32_t newLife = reply::Int32(part, "life");
    monsterTypeID = type;
    SetLastMonsterKillTime(killed, serverTime);
    life = newLife;
}

void FarmMonsterInstance::SetLastMonsterKillTime(int32_t lastMonsterKillTime, int32_t serverTime) {
    // Only the difference of the two server times counts. Killed at 1000 with the server at 1060
    // and the device at 5000 gives 4940, a minute ago on the device too. The casts keep the
    // subtraction from overflowing int32_t.
    lastMonsterKillTimeUTC =
        At(Now() + (static_cast<double>(lastMonsterKillTime) - static_cast<double>(serverTime)));
}

int32_t FarmMonsterInstance::GetMaxSpawnTime() const {
    const core::TablePtr entry = farm::SpawnableOf(monsterTypeID);
    if (!entry || !entry->Contains("max_spawn_time")) {
        return 0;
    }
    // An unreadable value counts as 0, so the countdown shows the monster as due instead of
    // throwing into the caller.
    try {
        return reply::Int32(*entry, "max_spawn_time");
    } catch (const std::exception&) {
        return 0;
    }
}

float FarmMonsterInstance::GetRemainingTime() const {
    const double elapsed = Now() - lastMonsterKillTimeUTC.ToUnixSeconds();
    // With a spawn time of 300 and a kill 60 seconds ago, 240 remain; after 300 seconds it stays
    // at 0. Each call searches the define again.
    return static_cast<float>(std::max(0.0, GetMaxSpawnTime() - elapsed));
}

void FarmMonsterInstance::Hit(OnHitMonster callback) {
    // The gateway demands a callback, so a wrapper is passed that tolerates an empty one. The
    // local life is not changed here.
    FarmGateway::HitMonster(
        [callback](bool success, const ErrorText& error) {
            if (callback) {
                callback(success, error);
            }
        },
        monsterTypeID);
}

void FarmMonsterInstance::SyncFromServer(OnSyncFromServerResult callback) {
    std::weak_ptr<FarmMonsterInstance> self = weak_from_this();
    FarmGateway::GetMonsterInstance(
        [self, callback](bool success, const ErrorText&,
                         const std::shared_ptr<FarmMonsterInstance>& fresh) {
            const std::shared_ptr<FarmMonsterInstance> me = self.lock();
            // False also when the spawner was destroyed before the reply came; the callback still
            // runs then.
            const bool usable = success && fresh && me;
            if (usable) {
                me->life = fresh->life;
                // Copied as it is: loading the fresh record has already moved the moment to the
                // device's clock.
                me->lastMonsterKillTimeUTC = fresh->lastMonsterKillTimeUTC;
            } else if (success && !fresh) {
                core::Log::Warning("economy", "farm: the monster reply holds no monster record");
            }
            if (callback) {
                callback(usable);
            }
        },
        monsterTypeID);
}

// ---- FarmBushInstance ----

void FarmBushInstance::LoadExternal(const core::Table& table) {
    const core::Table& part =
        reply::Part(table, "FarmBushInstance", "the reply has no FarmBushInstance");
    const int32_t id = reply::Int32(part, "id");
    const int32_t reload = reply::Int32(part, "reload_time");
    std::optional<std::pair<FarmBushState, int32_t>> timed;
    // If a record holds both times, the regrowth wins and the loot time is ignored.
    if (part.Contains("remaining_time_before_spawn")) {
        timed.emplace(Reloading, reply::Int32(part, "remaining_time_before_spawn"));
    } else if (part.Contains("remaining_time_for_loot")) {
        timed.emplace(Available, reply::Int32(part, "remaining_time_for_loot"));
    }
    // Everything is read before anything changes: a record that fails leaves the bush whole.
    ID = id;
    reloadTime = reload;
    const core::Value& list = part.Get("rewards");
    rewards = list.IsList() ? list.AsList() : nullptr;
    if (timed) {
        state = timed->first;
        // The remaining seconds become a fixed moment: 45 left at 5000 gives 5045.
        referenceTime = At(Now() + timed->second);
    }
}

void FarmBushInstance::LoadExternal(const FarmBushInstance& other) {
    ID = other.ID;
    state = other.state;
    referenceTime = other.referenceTime;
    rewards = other.rewards;
    reloadTime = other.reloadTime;
}

FarmBushInstance::FarmBushState FarmBushInstance::GetState() {
    UpdateTime();
    return state;
}

// Reloading that ended at 100 with a loot time of 60 becomes Available until 160. At 130 the
// second pass stops there; at 200 it goes on to Outdated. The window starts at the regrowth's end,
// not at now, so a late call gives the same result. Hiting and Consumed are left alone, and a
// moment equal to now has not ended yet.
void FarmBushInstance::UpdateTime() {
    const double now = Now();
    for (;;) {
        const double end = referenceTime.ToUnixSeconds();
        if (state == Available && end < now) {
            state = Outdated;
        } else if (state == Reloading && end < now) {
            state = Available;
            referenceTime = At(end + farm::BushLootTime());
            continue;
        }
        return;
    }
}

int32_t FarmBushInstance::GetRemainingSeconds() {
    // Must come first: it may replace the reference time with the end of the next window. The
    // result drops fractions, so 2.9 seconds give 2.
    UpdateTime();
    const double left = referenceTime.ToUnixSeconds() - Now();
    return left > 0 ? static_cast<int32_t>(left) : 0;
}

// Expects the reference time to be the end of a loot window, as Outdated leaves it. With that end
// at 1000, loot time 60, reload 300 and now 1400, elapsed is 400, the period 360 and one cycle is
// complete. The offset is 360 - 400 + 300 = 260, giving 1660, which is 1000 + 360 + 300.
core::Date FarmBushInstance::GetLastRespawnReferenceTime() const {
    const double now = Now();
    // Subtracted as double and only then narrowed, because a float cannot hold present-day unix
    // seconds to the second.
    const float elapsed = static_cast<float>(now - referenceTime.ToUnixSeconds());
    const float period = farm::BushLootTime() + static_cast<float>(reloadTime);
    // A period of 0 would divide by zero, so it counts as no complete cycle.
    const float cycles = period > 0.0f ? std::floor(elapsed / period) : 0.0f;
    const float offset = period * cycles - elapsed + static_cast<float>(reloadTime);
    // Applied as whole milliseconds.
    const double millis = std::trunc(static_cast<double>(offset) * 1000.0);
    return At(now + millis / 1000.0);
}

// Starts the next regrowth without asking the server. If the computed end is already past, the
// next UpdateTime moves the bush on to Available.
void FarmBushInstance::ResycLocal() {
    referenceTime = GetLastRespawnReferenceTime();
    state = Reloading;
}

void FarmBushInstance::Hit(OnHitBush callback) {
    // Returns without calling the callback. The stored state is tested without UpdateTime, so a
    // bush whose regrowth has just ended is refused until GetState or UpdateTime has run.
    if (state == Reloading || state == Hiting) {
        return;
    }
    // Set before sending, so a second tap is dropped while the first awaits its answer.
    state = Hiting;
    std::weak_ptr<FarmBushInstance> self = weak_from_this();
    FarmGateway::HitBush(ID, [self, callback](bool success, const ErrorText& error) {
        if (const std::shared_ptr<FarmBushInstance> me = self.lock()) {
            me->state = Consumed;
        }
        if (callback) {
            callback(success, error);
        }
    });
}

void FarmBushInstance::ReSyncSpawn(OnResyncBush callback) {
    std::weak_ptr<FarmBushInstance> self = weak_from_this();
    FarmGateway::ResyncBush(ID, [self, callback](bool success, const ErrorText& error,
                                                 const std::shared_ptr<FarmBushInstance>& fresh) {
        const std::shared_ptr<FarmBushInstance> me = self.lock();
        if (success && fresh && me) {
            me->LoadExternal(*fresh);
        }
        if (callback) {
            // Hands over the bush itself, not the fetched copy. If the bush is gone, the callback
            // gets false and null, even though the error may be empty.
            callback(success && fresh && me, error, me);
        }
    });
}

// ---- Farm ----

Farm& Farm::instance() {
    static Farm farm;
    // The static initialiser makes the registration of Clear happen once, on the first call.
    static const bool registered = [] {
        core::Statics::Register("Farm::instance", [] { farm.Clear(); });
        return true;
    }();
    (void)registered;
    return farm;
}

// Objects still held elsewhere live on, but later loads create new ones and no longer update them.
void Farm::Clear() {
    monsters.clear();
    bushs.clear();
}

void Farm::LoadExternal(const core::Table& farmData) {
    const core::Value& monsterList = farmData.Get("monsters");
    if (!monsterList.IsList()) {
        throw ReplyError("the farm record has no \"monsters\" list");
    }
    // Read every record first: a record that fails merges nothing.
    std::vector<std::shared_ptr<FarmMonsterInstance>> readMonsters;
    for (const core::Value& entry : *monsterList.AsList()) {
        auto monster = std::make_shared<FarmMonsterInstance>();
        monster->LoadExternal(reply::AsTable(entry, "a monsters entry"));
        readMonsters.push_back(std::move(monster));
    }
    std::vector<std::shared_ptr<FarmBushInstance>> readBushes;
    const core::Value& bushList = farmData.Get("bushs");
    if (bushList.IsList()) {
        for (const core::Value& entry : *bushList.AsList()) {
            auto bush = std::make_shared<FarmBushInstance>();
            bush->LoadExternal(reply::AsTable(entry, "a bushs entry"));
            readBushes.push_back(std::move(bush));
        }
    }
    for (auto& monster : readMonsters) {
        // A new type id stores the record just read; a known one has its values copied into the
        // held object, so pointers to it stay current. Of two records with the same id, the later
        // one's values remain. Spawners absent from the list are kept.
        auto [it, added] = monsters.try_emplace(monster->monsterTypeID, monster);
        if (!added) {
            it->second->monsterTypeID = monster->monsterTypeID;
            it->second->life = monster->life;
            it->second->lastMonsterKillTimeUTC = monster->lastMonsterKillTimeUTC;
        }
    }
    for (auto& bush : readBushes) {
        auto [it, added] = bushs.try_emplace(bush->ID, bush);
        if (!added) {
            it->second->LoadExternal(*bush);
        }
    }
}

std::shared_ptr<FarmMonsterInstance> Farm::GetMonster(int32_t monsterID) const {
    const auto it = monsters.find(monsterID);
    return it == monsters.end() ? nullptr : it->second;
}

std::shared_ptr<FarmBushInstance> Farm::GetBush(int32_t bushID) const {
    const auto it = bushs.find(bushID);
    return it == bushs.end() ? nullptr : it->second;
}
