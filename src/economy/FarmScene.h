#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "core/Value.h"
#include "economy/FarmMonsterInstance.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/EventInterfaces.h"

class CurrencyBalanceUI;
class FarmBushBehaviour;
class FarmMonsterInstanceBehaviour;

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

enum class ServerSingletonSpawnerConnectionState : int32_t {
    Synchronizing = 0,
    Synchronized = 1,
    Unsynchronized = 2,
};
enum class ServerSingletonSpawnerState : int32_t { Dead = 0, Alive = 1 };

// The farm on the home map: deals the model's bearing bushes out to the free bush spots, takes
// harvested ones back and fetches them again until the server answers. The counters the coins
// fly to and the map they lie on are its scene settings.
class FarmBehaviour : public engine::Behaviour {
public:
    enum class FarmState : int32_t { Unloaded = 0, Loading = 1, Loaded = 2 };
    static constexpr float RESYNC_RETRY_SECONDS = 2.0f;

    static engine::Ref<FarmBehaviour> instance;

    std::vector<engine::Ref<FarmMonsterInstanceBehaviour>> spawners;
    std::vector<engine::Ref<FarmBushBehaviour>> bushs;
    std::vector<engine::Ref<FarmBushBehaviour>> availableBushBehaviours;
    std::vector<std::shared_ptr<FarmBushInstance>> unavailableBushs;
    FarmState state = FarmState::Unloaded;
    // The home map's gold and gem counters and the object the pickups lie on.
    engine::Ref<CurrencyBalanceUI> softCurrencyUI;
    engine::Ref<CurrencyBalanceUI> hardCurrencyUI;
    engine::Ref<engine::Transform> map;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    FarmState GetState() const { return state; }
    engine::Coroutine Load();
    void OnFreeBush(FarmBushBehaviour* bush);
    engine::Routine WaitAndRetryResyncBush(std::shared_ptr<FarmBushInstance> bush, float seconds);

    // A point drawn uniformly in the area's rectangle (world coordinates).
    static core::Vector3 GetRandomPositionInMap(const engine::RectTransform* area);
    // Drops a list of reward entries as pickups from origin: coins by the define's steps, each
    // a deferred wallet transaction; orbs for experience. analyticsPrefix + id names the events.
    // A rest below the first coin step stops the drop with an error (false); what is made stays.
    struct LootSource {
        engine::GameObject* softCurrencyItem = nullptr;
        engine::GameObject* hardCurrencyItem = nullptr;
        engine::GameObject* xpItem = nullptr;
        const engine::RectTransform* spawnArea = nullptr;
        std::string analyticsPrefix;
        int32_t id = 0;
        core::Vector3 origin;
    };
    static bool ProcessRewards(const LootSource& source, const core::ListPtr& rewards);
    // The coins for an amount as (value, step index): each the largest step that fits what is
    // left. *rest is what no step fits (0 when the amount is paid out whole).
    static std::vector<std::pair<int32_t, int32_t>> CoinSteps(const std::vector<int32_t>& steps,
                                                              int32_t amount, int32_t* rest);

    static void Register();

private:
    engine::Routine LoadRoutine();
};

// One bush spot of the home map: shows the bush it holds ("play" while bearing, "stop" else)
// and harvests it on a press.
class FarmBushBehaviour : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    enum class FarmBushBehaviourState : int32_t { Available = 0, Unavailable = 1 };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> softCurrencyItem;
    engine::Ref<engine::GameObject> hardCurrencyItem;
    engine::Ref<engine::GameObject> xpItem;
    engine::Ref<engine::RectTransform> spawnArea;
    std::shared_ptr<FarmBushInstance> farmBush;
    FarmBushBehaviourState state = FarmBushBehaviourState::Unavailable;
    // The last trigger sent to the animator ("play" or "stop").
    std::string lastTrigger;

    void SetFarmBush(std::shared_ptr<FarmBushInstance> bush);
    const std::shared_ptr<FarmBushInstance>& GetFarmBush() const { return farmBush; }
    void ReleaseBush();
    bool ProcessRewards();
    // The tap: loot, report, release.
    void Harvest();

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData&) override {}

    static void Register();

private:
    void Trigger(const char* name);
};

// One monster spawner of the home map: taps until it dies, the kill reported to the server, the
// respawn by the model's clock, and the farm badge counting the living monsters not yet killed.
class FarmMonsterInstanceBehaviour : public engine::Behaviour {
public:
    static constexpr float KILL_RETRY_SECONDS = 5.0f;

    int32_t spawnableID = 0;
    engine::Ref<engine::GameObject> visibleObject;
    engine::Ref<engine::GameObject> softCurrencyItem;
    engine::Ref<engine::GameObject> hardCurrencyItem;
    engine::Ref<engine::GameObject> xpItem;
    engine::Ref<engine::RectTransform> spawnArea;
    ServerSingletonSpawnerConnectionState connectionState =
        ServerSingletonSpawnerConnectionState::Unsynchronized;
    ServerSingletonSpawnerState state = ServerSingletonSpawnerState::Dead;
    std::shared_ptr<FarmMonsterInstance> monster;
    bool alreadyIncrNotif = false;

    void Start() override;
    void Update() override;

    engine::Coroutine Load();
    void Hit();
    void Sync();
    void ChangeConnexionState(ServerSingletonSpawnerConnectionState newState);
    ServerSingletonSpawnerConnectionState GetConnectionState() const { return connectionState; }
    ServerSingletonSpawnerState GetState() const { return state; }
    float GetCurrentCountdown() const { return monster ? monster->GetRemainingTime() : 0.0f; }
    core::TablePtr GetRewards() const;
    bool ProcessRewardHit();
    bool ProcessRewardKill();
    bool ProcessRewards(const core::ListPtr& rewardsList);

    static void Register();
    // "Hit", for the tap on the monster's figure.
    const engine::MethodTable& Methods() const override;

private:
    engine::Routine LoadRoutine();
    engine::Routine RetrySync();
    void OnKillResult(bool success);
    void CountOnBadge();
    int32_t LifeFromDefine() const;
};
