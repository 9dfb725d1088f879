/*
 * Pins the numbers, colours and texts of GameConstants, so that a changed or reordered constant
 * fails here before it reaches stored or sent data. Three of the tests compare constants with
 * literals, the enum and protocol ones through tables walked row by row. The last one dirties the
 * mutable flags and expects core::Statics::ResetAll to bring them back, as they are shared by
 * whatever runs in the same process.
 */
#include "match/api/GameConstants.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Statics.h"

namespace {

using GC = GameConstants;

// Brings enums of different types to one integer type, so that they fit in a single table; a
// scoped enum would not convert without the cast.
template <class E>
int32_t Value(E e) {
    return static_cast<int32_t>(e);
}

TEST(GameConstantsTest, EnumsCarryTheirWireValues) {
    const struct {
        int32_t actual;
        int32_t expected;
    } cases[] = {
        {Value(GC::GAME_MODE::PVP), 0},
        {Value(GC::GAME_MODE::LOCAL), 1},
        {Value(GC::GAME_MODE::REPLAY), 2},
        {Value(GC::GAME_MODE::AI), 3},
        {Value(GC::PLAYER_ID::PLAYER_1), 1},
        {Value(GC::PLAYER_ID::PLAYER_2), 2},
        {Value(GC::PLAYER_ID::NEUTRAL), 3},
        {Value(GC::EntityType::HERO), 0},
        {Value(GC::EntityType::ITEMS), 1},
        {Value(GC::TOWER_TYPE::TOWER_BASIC), 0},
        {Value(GC::TOWER_TYPE::TOWER_PORTAL), 1},
        {Value(GC::ALTERATION_TYPES::ALT_DOUBLE_HIT), 0},
        {Value(GC::ALTERATION_TYPES::ALT_OCTOPUS), 1},
        {Value(GC::ALTERATION_TYPES::ALT_ITEM_CATALYST), 9},
        {Value(GC::ALTERATION_TYPES::ALT_TRIPLE_HIT), 10},
        {Value(GC::ALTERATION_TYPES::ALT_ITEM_BOOT_LOST_SPEED), 15},
        {Value(GC::ALTERATION_TYPES::ALT_JUNGLE_DOT), 16},
        {Value(GC::ALTERATION_TYPES::ALT_NO_DAMAGE), 19},
        {Value(GameState::Idle), 0},
        {Value(GameState::GamePlaying), 4},
    };
    // EXPECT rather than ASSERT lets the loop go on after a bad row, so one run reports every
    // mismatch.
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(GameConstantsTest, FixedNumbersAndColoursAreExact) {
    EXPECT_EQ(GC::RESOURCE_GOLD, 0);
    EXPECT_EQ(GC::RESOURCE_TIMER, 1);
    EXPECT_EQ(GC::RESOURCE_STAR, 2);
    EXPECT_EQ(GC::LEGENDARY_HERO_RARITY, 6);
    EXPECT_EQ(GC::NUMBER_HEROES_PER_TEAM, 4);
    EXPECT_EQ(GC::NUMBER_ITEMS_PER_TEAM, 8);
    EXPECT_EQ(GC::NUMBER_LEVEL_UP_HEROES, 10);
    // The floats are compared exactly, without a tolerance, so each expected value has to be the
    // very same float, such as the quotient 90.0f / 255.0f.
    EXPECT_EQ(GC::SQR_VELOCITY_MINIMUM, 5000.0f);
    EXPECT_EQ(GC::HERO_RESPAWNCHECKER_TIME_TO_LIVE, 0.5f);
    EXPECT_EQ(GC::HERO_AOE_ATTACK_COLLIDER_TIME_TO_LIVE, 0.2f);
    EXPECT_EQ(GC::TOWER_ATTACK_MAX, 10);
    EXPECT_EQ(std::string(GC::ROOM_NAME_MATCH_MAKING), "MatchMaking");
    EXPECT_EQ(std::string(GC::MOD_NAME_GAME), "GameLogic");
    EXPECT_EQ(GC::PLAYER_2_COLOR.r, 90.0f / 255.0f);
    EXPECT_EQ(GC::PLAYER_1_COLOR.g, 0.15f);
    EXPECT_EQ(GC::HERO_SELECTED_COLOR.a, 200.0f / 255.0f);
    EXPECT_EQ(GC::HERO_SELECTED_BUT_NOT_MOVABLE_COLOR.g, 130.0f / 255.0f);
}

TEST(GameConstantsTest, ProtocolCodesAreTheWireTexts) {
    // Codes are unique only within their prefix: "4" is both RQ_START_GAME and RP_JSON_REPLAY, so
    // a code means nothing without its direction.
    const struct {
        const char* actual;
        const char* expected;
    } cases[] = {
        {GC::RQ_END_TURN, "0"},
        {GC::RQ_MOVE_HERO, "2"},
        {GC::RQ_START_GAME, "4"},
        {GC::RQ_END_GAME, "5"},
        {GC::RQ_TEAM_SELECTED, "6"},
        {GC::RQ_SURRENDER, "7"},
        {GC::RQ_MOVE_HERO_RECEIVED, "8"},
        {GC::RQ_REPLAY_RETRIEVE, "9"},
        {GC::RQ_OPPONENT_FOUND_CONFIRM, "10"},
        {GC::RQ_REPLAY_RESEND, "11"},
        {GC::RQ_REPLAY_LAST_MSG_ID, "12"},
        {GC::RQ_TOWER_DESTROYED, "15"},
        {GC::RQ_HERO_STAT, "RQ_HERO_STAT"},
        {GC::RQ_PLAYER_SWAP, "RQ_PLAYER_SWAP"},
        {GC::RP_SWITCH_TURN, "1"},
        {GC::RP_JSON_REPLAY, "4"},
        {GC::RP_PLAYERS_HEROES, "7"},
        {GC::RP_START_OPPONENT_TIMER, "8"},
        {GC::RP_END_GAME, "10"},
        {GC::RP_REPLAY_RESEND, "13"},
        {GC::RP_PLAYERS_SWAPPED, "RP_PLAYERS_SWAPPED"},
        {GC::RP_CHALLENGE_NOT_FOUND, "challenge_not_found"},
    };
    for (const auto& c : cases) {
        // Wrapping one side in std::string compares the characters; two const char* would compare
        // addresses.
        EXPECT_EQ(std::string(c.actual), c.expected);
    }
}

TEST(GameConstantsTest, TheRunTimeFlagsGoBackToTheirStartValuesWithTheOtherStatics) {
    // Each flag first gets a value other than its start value, or the checks after the reset would
    // pass even if ResetAll did nothing.
    GC::GAME_MODE_CURRENT = GC::GAME_MODE::AI;
    GC::IS_CHALLENGE = true;
    GC::IS_RANKED = true;
    GC::isTutorial = true;
    GC::RANDOM_OCTOPUS_INDEX = {"3", "1"};
    core::Statics::ResetAll();
    EXPECT_EQ(GC::GAME_MODE_CURRENT, GC::GAME_MODE::PVP);
    EXPECT_FALSE(GC::IS_CHALLENGE);
    EXPECT_FALSE(GC::IS_RANKED);
    EXPECT_FALSE(GC::isTutorial);
    EXPECT_TRUE(GC::RANDOM_OCTOPUS_INDEX.empty());
}

}  // namespace
