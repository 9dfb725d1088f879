/*
 * Checks how a reward is read from a table or from JSON, in which order its amounts reach the
 * player, and which one-time rewards count as obtained. The fixture installs a receiver whose
 * callbacks write each amount into applied. A reward built from a table takes a flag: with true it
 * is applied during construction, with false it waits for UpdatePlayer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/util/FormatException.h"
#include "core/Log.h"
#include "data/PlayerReward.h"
#include "data/PlayerRewards.h"
#include "support/EngineFixture.h"

namespace {

class PlayerRewardTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The receiver is shared by all rewards and its callbacks hold this fixture's pointer, so
        // it has to be installed again for each test.
        PlayerReward::SetReceiver(
            {[this](int32_t amount) { applied.push_back("score " + std::to_string(amount)); },
             [this](int32_t type, int32_t amount) {
                 // Type 0 is written as soft and any other type as hard, so the two currencies can
                 // be told apart in one list.
                 applied.push_back((type == 0 ? "soft " : "hard ") + std::to_string(amount));
             },
             [this](int32_t amount) { applied.push_back("xp " + std::to_string(amount)); }});
    }
    std::vector<std::string> applied;
};

// Copies the entries in the order the reward gives them, so that a comparison checks the order as
// well as the amounts.
std::vector<std::pair<int32_t, int32_t>> RewardEntries(const PlayerReward& reward) {
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (const auto& entry : reward.GetRewards()) {
        entries.push_back(entry);
    }
    return entries;
}

TEST_F(PlayerRewardTest, KindsKeepTheOrderScoreSoftHardExperience) {
    // The members are given in nearly the reverse of the expected order, so the result shows that
    // the kind decides the order, not the input. The text "5" is accepted as the number 5, and the
    // negative score is kept as it is.
    const PlayerReward reward(core::Value::Table({{"xp", 40},
                                                  {"title", "Well done"},
                                                  {"hardCurrency", "5"},
                                                  {"softCurrency", 120},
                                                  {"score", -15}}),
                              false);
    EXPECT_EQ(RewardEntries(reward),
              (std::vector<std::pair<int32_t, int32_t>>{{PlayerReward::REWARD_SCORE, -15},
                                                        {PlayerReward::REWARD_SOFT_CURRENCY, 120},
                                                        {PlayerReward::REWARD_HARD_CURRENCY, 5},
                                                        {PlayerReward::REWARD_XP, 40}}));
    EXPECT_EQ(reward.GetTitle(), "Well done");
    EXPECT_EQ(reward.GetMsg(), "");
    EXPECT_TRUE(applied.empty());  // not applied until asked
    reward.UpdatePlayer();
    EXPECT_EQ(applied, (std::vector<std::string>{"score -15", "soft 120", "hard 5", "xp 40"}));
}

TEST_F(PlayerRewardTest, OnlyThePresentKindsAreApplied) {
    // The temporary is enough: with true, the amounts are applied before the constructor returns.
    PlayerReward(core::Value::Table({{"xp", 40}, {"score", -15}}), true);
    EXPECT_EQ(applied, (std::vector<std::string>{"score -15", "xp 40"}));
    applied.clear();
    // An absent kind is left out rather than applied as 0, so an empty table triggers no callback.
    const PlayerReward empty(core::Value::Table(), true);
    EXPECT_TRUE(empty.GetRewards().Empty());
    EXPECT_TRUE(applied.empty());
}

TEST_F(PlayerRewardTest, JsonFormReadsTheSameMembers) {
    // The JSON form takes no flag and applies nothing by itself.
    const PlayerReward reward(JsonNode::parse(R"({"xp": 10, "softCurrency": 3, "msg": "hi"})"));
    EXPECT_EQ(RewardEntries(reward),
              (std::vector<std::pair<int32_t, int32_t>>{{PlayerReward::REWARD_SOFT_CURRENCY, 3},
                                                        {PlayerReward::REWARD_XP, 10}}));
    EXPECT_EQ(reward.GetMsg(), "hi");
    EXPECT_TRUE(applied.empty());
    // A fraction is refused, neither rounded nor cut to 1.
    EXPECT_THROW(PlayerReward(JsonNode::parse(R"({"xp": 1.5})")), FormatException);
}

TEST_F(PlayerRewardTest, AmountThatIsNoIntegerRaises) {
    EXPECT_THROW(PlayerReward(core::Value::Table({{"score", "ten"}}), true), FormatException);
    // The exception comes before any callback, so a reward that fails to read leaves the player
    // unchanged.
    EXPECT_TRUE(applied.empty());
}

TEST_F(PlayerRewardTest, WithoutAPlayerNothingIsAppliedAndItSaysSo) {
    // An empty receiver has no callbacks. Applying must notice this and log a warning instead of
    // calling them.
    PlayerReward::SetReceiver({});
    core::LogCapture log;
    PlayerReward(core::Value::Table({{"score", 5}}), true);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no player to apply the reward to"));
}

TEST_F(PlayerRewardTest, ObtainedOneTimeRewards) {
    PlayerRewards::LoadExternal(core::Value::List({"DAILY_BONUS"}));
    EXPECT_FALSE(PlayerRewards::IsRewardObtained(PlayerRewards::REWARD_FIRST_CLAN));
    EXPECT_TRUE(PlayerRewards::IsRewardObtained("DAILY_BONUS"));
    PlayerRewards::SetRewardObtained("FIRST_CLAN");
    EXPECT_TRUE(PlayerRewards::IsRewardObtained("FIRST_CLAN"));
    PlayerRewards::LoadExternal(core::Value::List({"FIRST_CLAN"}));
    EXPECT_FALSE(PlayerRewards::IsRewardObtained("DAILY_BONUS"));  // replaced, not merged
    core::LogCapture log;
    // A null value is no list: it logs a warning, and it also empties the set, so FIRST_CLAN from
    // the load before is gone.
    PlayerRewards::LoadExternal(core::Value());
    EXPECT_FALSE(PlayerRewards::IsRewardObtained("FIRST_CLAN"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "not a list"));
}

}  // namespace
