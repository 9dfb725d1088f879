#pragma once

#include <set>
#include <string>

#include "core/Value.h"

// The one-time rewards the player has already obtained ("player_rewards", a list of ids).
class PlayerRewards {
public:
    static constexpr const char* REWARD_FIRST_CLAN = "FIRST_CLAN";

    // Replaces the set by the texts of the list's elements; a value that is not a list empties
    // it with a warning.
    static void LoadExternal(const core::Value& playerRewardsObject);
    static bool IsRewardObtained(const std::string& rewardsType);
    static void SetRewardObtained(const std::string& rewardType);

private:
    static std::set<std::string>& rewardsObtained();
};
