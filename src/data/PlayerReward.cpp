/*
 * Turns a reward table or JSON object into a small dictionary of amounts by kind, plus a title and
 * message, and can pay those amounts out to the player. Both input forms walk the same key table,
 * so they accept the same keys and fill the dictionary in the same order. Payment goes through one
 * process-wide set of callbacks, which must be installed with SetReceiver before UpdatePlayer can
 * have any effect.
 */
#include "data/PlayerReward.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/util/FormatException.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "core/TextForm.h"

namespace {

struct RewardKey {
    const char* key;
    int32_t kind;
};
// The order here becomes the dictionary's order, because both Init methods add the kinds as they
// walk this array.
constexpr RewardKey kRewardKeys[] = {
    {"score", PlayerReward::REWARD_SCORE},
    {"softCurrency", PlayerReward::REWARD_SOFT_CURRENCY},
    {"hardCurrency", PlayerReward::REWARD_HARD_CURRENCY},
    {"xp", PlayerReward::REWARD_XP},
};

PlayerReward::Receiver& TheReceiver() {
    static PlayerReward::Receiver receiver;
    static const bool registered = [] {
        // Registered once, on first use; after a reset the callbacks are empty and UpdatePlayer
        // refuses until SetReceiver is called again.
        core::Statics::Register("PlayerReward::Receiver",
                                [] { receiver = PlayerReward::Receiver(); });
        return true;
    }();
    (void)registered;
    return receiver;
}

int32_t JsonInt(const JsonNode& node, const char* key) {
    try {
        if (node.is_number_integer()) {
            // Parsing the text instead of calling get<int32_t>() avoids the silent narrowing of a
            // number too large for 32 bits.
            return core::ParseInt32(node.dump());
        }
        if (node.is_number_float()) {
            return core::ParseInt32(core::DoubleToText(node.get<double>()));
        }
        if (node.is_string()) {
            return core::ParseInt32(node.get<std::string>());
        }
    } catch (const core::FormatError&) {
    }
    // Reached after a failed parse and also for kinds with no branch above, such as booleans,
    // arrays and objects, so the caller gets one exception type that names the key.
    throw FormatException(std::string("PlayerReward: \"") + key + "\" is not an integer");
}

std::string JsonText(const JsonNode& node) {
    // dump() would keep the quotes around a string, so only other kinds use it: "Hi" gives Hi, and
    // the number 5 gives 5.
    return node.is_string() ? node.get<std::string>() : node.dump();
}

}  // namespace

void PlayerReward::SetReceiver(Receiver receiver) {
    TheReceiver() = std::move(receiver);
}

PlayerReward::PlayerReward(const core::Value& data, bool updatePlayer) {
    InitFromHashtable(data);
    if (updatePlayer) {
        // Runs only after the whole table has been read, so an amount that fails to parse throws
        // before anything is paid.
        UpdatePlayer();
    }
}

PlayerReward::PlayerReward(const JsonNode& data) {
    InitFromJson(data);
}

void PlayerReward::InitFromHashtable(const core::Value& hashReward) {
    rewardsDict.Clear();
    for (const RewardKey& reward : kRewardKeys) {
        if (HashtableExtensions::isSet(hashReward, reward.key)) {
            rewardsDict.Set(reward.kind, HashtableExtensions::getInt(hashReward, reward.key));
        }
    }
    if (HashtableExtensions::isSet(hashReward, "title")) {
        title = *HashtableExtensions::getString(hashReward, "title");
    }
    if (HashtableExtensions::isSet(hashReward, "msg")) {
        msg = *HashtableExtensions::getString(hashReward, "msg");
    }
}

void PlayerReward::InitFromJson(const JsonNode& jsonReward) {
    rewardsDict.Clear();
    if (!jsonReward.is_object()) {
        return;
    }
    for (const RewardKey& reward : kRewardKeys) {
        const auto it = jsonReward.find(reward.key);
        if (it != jsonReward.end() && !it->is_null()) {
            rewardsDict.Set(reward.kind, JsonInt(*it, reward.key));
        }
    }
    if (const auto it = jsonReward.find("title"); it != jsonReward.end() && !it->is_null()) {
        title = JsonText(*it);
    }
    if (const auto it = jsonReward.find("msg"); it != jsonReward.end() && !it->is_null()) {
        msg = JsonText(*it);
    }
}

// Nothing records that the reward was paid, so each call pays it again.
void PlayerReward::UpdatePlayer() const {
    if (rewardsDict.Empty()) {
        return;
    }
    const Receiver& receiver = TheReceiver();
    // All three callbacks are required whatever the reward holds, so it is never paid in part:
    // {"xp": 50} is refused when only AddXP is set.
    if (!receiver.AddScore || !receiver.CreateTransaction || !receiver.AddXP) {
        core::Log::Warning("data", "PlayerReward: no player to apply the reward to");
        return;
    }
    if (const int32_t* score = rewardsDict.Find(REWARD_SCORE)) {
        receiver.AddScore(*score);
    }
    if (const int32_t* soft = rewardsDict.Find(REWARD_SOFT_CURRENCY)) {
        receiver.CreateTransaction(REWARD_SOFT_CURRENCY, *soft);
    }
    if (const int32_t* hard = rewardsDict.Find(REWARD_HARD_CURRENCY)) {
        receiver.CreateTransaction(REWARD_HARD_CURRENCY, *hard);
    }
    if (const int32_t* xp = rewardsDict.Find(REWARD_XP)) {
        receiver.AddXP(*xp);
    }
}
