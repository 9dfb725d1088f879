#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Date.h"
#include "core/Value.h"

// One monster spawner of the lobby farm: the taps still needed to kill it and the moment of its
// last kill on the device's clock, from which the respawn countdown runs.
class FarmMonsterInstance : public std::enable_shared_from_this<FarmMonsterInstance> {
public:
    using ErrorText = std::optional<std::string>;
    using OnHitMonster = std::function<void(bool, const ErrorText&)>;
    using OnSyncFromServerResult = std::function<void(bool)>;

    int32_t monsterTypeID = 0;
    core::Date lastMonsterKillTimeUTC = core::Date::FromUnixSeconds(0);
    int32_t life = 0;

    // Reads the "FarmSpawnableInstance" part: "type_id", "life", and the last kill time moved
    // from the server's clock ("last_killed_timestamp" against "server_time") to the device's.
    // Throws ReplyError (or std::invalid_argument for a missing part) on anything missing.
    void LoadExternal(const core::Table& table);

    int32_t GetMonsterTypeID() const { return monsterTypeID; }
    void SetMonsterTypeID(int32_t id) { monsterTypeID = id; }
    int32_t GetLife() const { return life; }
    void setLife(int32_t value) { life = value; }
    // The kill moment on the device's clock: the server's moment shifted by the difference
    // between the device's now and the server's now.
    void SetLastMonsterKillTime(int32_t lastMonsterKillTime, int32_t serverTime);
    void SetLastMonsterKillTime(const core::Date& utcTime) { lastMonsterKillTimeUTC = utcTime; }

    // "max_spawn_time" of the first "FARM_SPAWNABLES" entry of this type; 0 without one.
    int32_t GetMaxSpawnTime() const;
    // Seconds until the monster respawns, never below 0.
    float GetRemainingTime() const;

    // Reports a tap ("hitMonster"); the callback hears the server's answer.
    void Hit(OnHitMonster callback);
    // Fetches the spawner ("getMonsterInstance") and takes its life and kill moment. A reply
    // without a monster record is a failure and changes nothing.
    void SyncFromServer(OnSyncFromServerResult callback);
};

// One bush of the lobby farm: it regrows for reloadTime, bears its loot for the define
// "FARM_BUSH_LOOT_TIME_ON_GROUND", spoils when nobody harvests it, and regrows again.
class FarmBushInstance : public std::enable_shared_from_this<FarmBushInstance> {
public:
    enum FarmBushState : int32_t {
        Reloading = 0,
        Available = 1,
        Outdated = 2,
        Hiting = 3,
        Consumed = 4,
    };
    using ErrorText = std::optional<std::string>;
    using OnHitBush = std::function<void(bool, const ErrorText&)>;
    using OnResyncBush =
        std::function<void(bool, const ErrorText&, const std::shared_ptr<FarmBushInstance>&)>;

    int32_t ID = 0;
    FarmBushState state = Reloading;
    core::Date referenceTime = core::Date::FromUnixSeconds(0);
    int32_t reloadTime = 0;
    core::ListPtr rewards;

    // Reads the "FarmBushInstance" part: "id", "reload_time", "rewards" (a list, else null), then
    // "remaining_time_before_spawn" (Reloading) or "remaining_time_for_loot" (Available) as
    // seconds from now; without either, state and reference time stay.
    void LoadExternal(const core::Table& table);
    // Takes id, state, reference time, rewards and reload time of another record.
    void LoadExternal(const FarmBushInstance& other);

    int32_t GetID() const { return ID; }
    const core::ListPtr& GetRewards() const { return rewards; }
    FarmBushState GetState();
    // Moves the state on by the clock: a spent loot window spoils (Outdated); a finished
    // regrowth bears (Available, window from the end of the regrowth) and is checked again.
    void UpdateTime();
    // Whole seconds from now to the reference time, never below 0.
    int32_t GetRemainingSeconds();
    // The end of the regrowth that follows the spoiled window, on the fixed cycle of window and
    // regrowth anchored at the window's end (it may lie in the past).
    core::Date GetLastRespawnReferenceTime() const;
    void ResycLocal();

    // Reports a harvest ("hitBush"): nothing while regrowing or already reporting; the bush is
    // Consumed once the answer arrives, whatever it says.
    void Hit(OnHitBush callback);
    // Fetches the bush ("resyncBush") and takes the server's record on success.
    void ReSyncSpawn(OnResyncBush callback);
};

// The lobby farm: every monster spawner by type id and every bush by id. Records are merged
// into the objects already held, so the scene's references stay valid across reloads.
class Farm {
public:
    static Farm& instance();

    // {"monsters": [...], "bushs": [...]}: "monsters" is required (a ReplyError otherwise, and
    // nothing is merged); "bushs" missing or empty leaves the bushes as they were.
    void LoadExternal(const core::Table& farmData);
    std::shared_ptr<FarmMonsterInstance> GetMonster(int32_t monsterID) const;
    std::shared_ptr<FarmBushInstance> GetBush(int32_t bushID) const;
    const std::map<int32_t, std::shared_ptr<FarmBushInstance>>& GetBushs() const { return bushs; }

    // Empties both maps (tests, and a new account after a restart).
    void Clear();

    std::map<int32_t, std::shared_ptr<FarmMonsterInstance>> monsters;
    std::map<int32_t, std::shared_ptr<FarmBushInstance>> bushs;
};

// The farm's game-design numbers. Missing or unreadable defines give no entry / 0.
namespace farm {

// The "FARM_SPAWNABLES" entry whose "id" is the type, or null.
core::TablePtr SpawnableOf(int32_t monsterTypeID);
// "FARM_BUSH_LOOT_TIME_ON_GROUND" in seconds.
float BushLootTime();

}  // namespace farm
