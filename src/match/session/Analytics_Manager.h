#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

// The match telemetry: named counters per round, posted to the web gateway at each switch of
// turn from round 2 on and once more at the end of a won match. Only matches with a server
// game id report; every add on an absent table or key is ignored, so callers never check.
class Analytics_Manager : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    // Posts a web command (the gateway's by default; tests catch it).
    using Post = std::function<void(std::string_view command, const core::Value& args)>;

    static engine::Ref<Analytics_Manager> instance;

    bool IsActivated = false;
    int64_t gameID = 0;
    core::Value analyticsGame;
    std::map<int32_t, core::Value> analyticsGameRound;
    std::map<int32_t, core::Value> analyticsGameHeroes;
    std::map<int32_t, core::Value> analyticsGameSkills;
    core::Value analyticsGameResources;
    std::map<int32_t, core::Value> analyticsSceneObjects;
    core::Value analyticsGameSpells;
    core::Value analyticsGameHeroesFight;
    core::Value analyticsGameHeroesHit;
    Post post;

    Analytics_Manager();
    void Awake() override;
    void OnDestroy() override;

    void Init(int64_t _gameID, int32_t firstPlayer);
    void OnSwitchTurn(int round);
    void sendDatasToServer();
    void sendResourcesToServer();
    void sendEndGame(PLAYER_ID winner);

    void SetAnalyticsGame(const std::string& key, int32_t value);
    void SetAnalyticsGameRound(PLAYER_ID _playerID, const std::string& key, int32_t value);
    void SetAnalyticsGameRound(int32_t _playerID, const std::string& key, int32_t value);
    // With the mark rule: 0 or less stores 1, a positive value adds.
    void SetAnalyticsGameSkills(PLAYER_ID _playerID, const std::string& key, int32_t value);
    void SetAnalyticsGameSkills(PLAYER_ID _playerID, const std::string& key, float value);
    void SetAnalyticsGameSkills(int32_t _playerID, const std::string& key, int32_t value);
    void SetAnalyticsHeroes(int32_t heroID, const std::string& key, int32_t value);
    void SetAnalyticsFightKill(int32_t heroID, int32_t heroTargetID, int32_t type);
    void SetAnalyticsHit(int32_t heroID, int32_t heroTargetID, int32_t dmg, int32_t critic);
    void SetAnalyticsGameSpells(const std::string& key);
    void SetAnalyticsGameResources(const std::string& key, int32_t value);
    void SetAnalyticsSceneObjects(PLAYER_ID _playerID, const std::string& key, int32_t value,
                                  bool replace);

    // The resource counter of the local side, with the mark rule; nothing without an instance.
    static void AddResource(const std::string& key, int32_t value);
    // "global_time": the match duration as a float, rounded half to even.
    static int32_t GlobalTime(double gameDuration);
    // The id as the gateway takes it: 32 bits (a larger id is logged and sent truncated).
    int32_t GameIdForPost() const;

    static void Register();

private:
    void NewRoundTables(int32_t round);
    bool subscribed_ = false;
};
