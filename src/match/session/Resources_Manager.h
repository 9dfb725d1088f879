#pragma once

#include <cstdint>
#include <map>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

// The local side's match resources. Here: the counters by resource key (gold under
// GameConstants::RESOURCE_GOLD); the rewards and their display come with the match gold rules.
class Resources_Manager : public engine::Behaviour {
public:
    static engine::Ref<Resources_Manager> instance;

    void Awake() override;
    void OnDestroy() override;

    int32_t GetResourceCounter(int32_t type) const;
    void AddGoldValue(int32_t amount);
    // Never below 0.
    void RemoveGold(int32_t amount);

    static void Register();

private:
    std::map<int32_t, int32_t> counters_;
};
