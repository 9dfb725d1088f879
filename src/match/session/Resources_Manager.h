#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Value.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

// The match resources: the local side's gold (and the computer's purse in a game against it),
// the opponent's gold as last reported, the reward curve of game events, the gold for turn
// time left, the team levels and the bonus-loot timers. Each client credits only its own side.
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
    int32_t currentLevel = 1;
    int32_t currentLevelOpponent = 1;
    std::vector<ResourceSpawner> respawningTimers;
    bool timersAreFrozen = false;
    bool isInit = false;
    // Coins shown for the gains so far (the pooled coin items come with the loot display).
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
    void AddGold(bool isPlayerAI);
    void AddGoldValue(int32_t _goldAmount);
    // Never below 0.
    void RemoveGold(int32_t _goldAmount);
    int32_t GetResourceCounter(int32_t resourceType) const;
    int32_t GetAIResourceCounter(int32_t resourceType) const;
    int32_t Get_opponentGoldCounter() const { return opponentGoldCounter; }
    void Set_opponentGoldCounter(int32_t value) { opponentGoldCounter = value; }

    void InitTimersBonus();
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

private:
    void CreditLocal(int32_t amount);
    bool ResourcesActive() const;
    bool subscribed_ = false;
};
