#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

// The match telemetry: named counters per round, posted to the web gateway at each switch of
// turn from round 2 on and at the end of a won match.
class Analytics_Manager : public engine::Behaviour {
public:
    static engine::Ref<Analytics_Manager> instance;
    bool IsActivated = false;

    void Awake() override;
    void OnDestroy() override;

    // The resource counter of the local side, with the mark rule; nothing without an active
    // instance.
    static void AddResource(const std::string& key, int32_t value);
    void SetAnalyticsGameResources(const std::string& key, int32_t value);

    // The end-of-match post of a won match (not on a draw).
    void sendEndGame(GameConstants::PLAYER_ID winner);

    static void Register();
};
