#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Value.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

// The match resources: the local side's gold (and the computer's purse in a game against it),
// the opponent's gold as last reported, the reward curve of game events, the gold for turn
// time left, the team levels and the bonus-loot timers. Each client credits only its own side.
class ResourceItem;

class Resources_Manager : public engine::Behaviour {
public:
    struct ResourceSpawner {
        float remainingTime = 0.0f;
    };

    static engine::Ref<Resources_Manager> instance;

    std::map<int32_t, int32_t> resourcesCounter;
    std::map<int32_t, int32_t> AIresourcesCounter;
    std::map<int32_t, int32_t> resourceEarnedThisRound;
    int32_t opponentGoldCounter = 10;
    // By side (PLAYER_1, PLAYER_2): see SwitchPurse.
    int32_t switchPurses[2] = {10, 10};
    int32_t currentLevel = 1;
    int32_t currentLevelOpponent = 1;
    std::vector<ResourceSpawner> respawningTimers;
    bool timersAreFrozen = false;
    bool isInit = false;
    // Where items are placed and where gold flies to (scene settings; may be unset).
    engine::Ref<engine::Transform> menu;
    engine::Ref<engine::Transform> goldsCollectePosition;
    // Items lying on the map, released at each switch of turn.
    std::vector<engine::Ref<ResourceItem>> resourcesOnGround;
    // Coins made for the gains so far (made as items when the pools exist).
    int32_t coinsShown = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The event's curve: ceil(A / (1 + e^(-B (n - C)))) with n = roundCounter / 2 - 1; 0 in
    // replays. Throws when the define is missing or not three numbers.
    int32_t GetNbGold(const std::string& gdDefine) const;
    static float getFloat(const core::Value& value);
    void PopRewards(const std::string& analytics_field, const std::string& gdDefine,
                    core::Vector2 position, core::Vector2 fadeDirection, bool isEndRound,
                    bool isMonster, bool isPlayerAI, int32_t _extraGold);
    void PopCustomAmountOfGolds(int32_t _nbGold, core::Vector2 position,
                                core::Vector2 fadeDirection, bool isPlayerAI);
    // One gold unit of turn time left unspent.
    void PopResources(core::Vector3 position);
    void Pop_OneGold(core::Vector3 position);
    void Pop_OneStar(core::Vector3 position);
    // Applies a picked item; always the empty text.
    std::string OnResourcePick(const ResourceItem& item);
    ResourceItem* InstantiateResourceFading(int32_t resourceType, core::Vector2 position,
                                            core::Vector2 direction);
    ResourceItem* InstantiateResourceOnMapFromBush(int32_t resourceType, core::Vector2 direction,
                                                   core::Vector2 startPosition,
                                                   core::Vector2 targetPosition, bool isEndRound);
    void AddGold(bool isPlayerAI);
    void AddGoldValue(int32_t _goldAmount);
    // Never below 0.
    void RemoveGold(int32_t _goldAmount);
    int32_t GetResourceCounter(int32_t resourceType) const;
    int32_t GetAIResourceCounter(int32_t resourceType) const;
    int32_t Get_opponentGoldCounter() const { return opponentGoldCounter; }
    void Set_opponentGoldCounter(int32_t value) { opponentGoldCounter = value; }
    // A side's purse as of its last switch of turn (as it reported it, the gold for its time
    // left included; the starting gold before its first): what both clients know of it alike.
    int32_t SwitchPurse(int32_t side) const;
    void SetSwitchPurse(int32_t side, int32_t gold);

    void InitTimersBonus();
    // Places one bonus loot in a random bush that can take it; false when none can.
    bool SpawnResourceInABush(const ResourceSpawner& timer);
    void ReleaseTimerBonus();
    float GetRespawnTimer() const;
    int32_t GetNBTimerInReload() const { return static_cast<int32_t>(respawningTimers.size()); }
    int32_t GetNBTimersOnGround() const;
    // A random bonus-time count for this moment of the local turn (0 at the end of a turn or
    // outside the local turn).
    int32_t GetNbTimer(bool isEndRound) const;
    void FreezeTimerBonusSystem();
    void UnFreezeTimerBonusSystem();
    bool IsTimerBonusFrozen() const { return timersAreFrozen; }

    // The new level, or -1 once the level is 10.
    int32_t IncrementLevel();
    int32_t IncrementLevelOpp();
    int32_t getHeroesLevel() const;
    int32_t getOppHeroesLevel() const { return currentLevelOpponent; }

    void OnStartSwitchTurn(int round);

    static void Register();

    engine::Routine WaitBeforePlayingSound(float time, std::string aSound);

private:
    void CreditLocal(int32_t amount);
    // The tutorial hears every local gold gain with the new total.
    void NotifyGoldObtained() const;
    bool ResourcesActive() const;
    bool subscribed_ = false;
};
