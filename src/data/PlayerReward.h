#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Value.h"
#include "data/DatasFromServer.h"
#include "data/OrderedMap.h"

// One reward of up to four kinds, with an optional title and message, built from a reward table
// {"score", "softCurrency", "hardCurrency", "xp", "title", "msg"} (all optional). The kinds are
// kept in the order score, soft, hard, experience, the order the pop-ups list them in.
class PlayerReward {
public:
    static constexpr int32_t REWARD_SOFT_CURRENCY = 0;
    static constexpr int32_t REWARD_HARD_CURRENCY = 1;
    static constexpr int32_t REWARD_XP = 2;
    static constexpr int32_t REWARD_SCORE = 3;

    // Where UpdatePlayer applies the amounts: the player's score, wallets and experience. The
    // player profile installs itself here; without one, applying is refused with a warning.
    struct Receiver {
        std::function<void(int32_t)> AddScore;
        std::function<void(int32_t currencyType, int32_t amount)> CreateTransaction;
        std::function<void(int32_t)> AddXP;
    };
    static void SetReceiver(Receiver receiver);

    PlayerReward() = default;
    // A present amount that is not a decimal integer raises FormatException.
    PlayerReward(const core::Value& data, bool updatePlayer);
    explicit PlayerReward(const JsonNode& data);

    void InitFromHashtable(const core::Value& hashReward);
    void InitFromJson(const JsonNode& jsonReward);
    // Score, then soft currency, hard currency and experience, each only when present.
    void UpdatePlayer() const;

    const OrderedMap<int32_t, int32_t>& GetRewards() const { return rewardsDict; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetMsg() const { return msg; }

private:
    OrderedMap<int32_t, int32_t> rewardsDict;
    std::string title;
    std::string msg;
};
