/*
 * Keeps one process-wide set of obtained reward ids, filled from the server's list and extended
 * locally as rewards are earned.
 */
#include "data/PlayerRewards.h"

#include "core/Log.h"
#include "core/Statics.h"
#include "core/TextForm.h"

std::set<std::string>& PlayerRewards::rewardsObtained() {
    static std::set<std::string> obtained;
    static const bool registered = [] {
        core::Statics::Register("PlayerRewards::rewardsObtained", [] { obtained.clear(); });
        return true;
    }();
    (void)registered;
    return obtained;
}

void PlayerRewards::LoadExternal(const core::Value& playerRewardsObject) {
    std::set<std::string>& obtained = rewardsObtained();
    // Cleared before the kind check, so a bad section leaves no ids from an earlier load.
    obtained.clear();
    if (!playerRewardsObject.IsList()) {
        core::Log::Warning("data", std::string("PlayerRewards: the section is not a list (") +
                                       core::KindName(playerRewardsObject.kind()) + ")");
        return;
    }
    for (const core::Value& reward : *playerRewardsObject.AsList()) {
        // Elements are stored as text and duplicates collapse, so lookups need the exact same
        // spelling.
        obtained.insert(core::ToText(reward));
    }
}

bool PlayerRewards::IsRewardObtained(const std::string& rewardsType) {
    return rewardsObtained().count(rewardsType) != 0;
}

void PlayerRewards::SetRewardObtained(const std::string& rewardType) {
    // Changes only the local set; the next LoadExternal replaces it, including ids added here.
    rewardsObtained().insert(rewardType);
}
