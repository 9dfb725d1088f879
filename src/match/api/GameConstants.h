#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"

// The match's shared constants: its enums, the flags that say what kind of match is being
// played, a few fixed numbers and colours, and the text codes of the match-server dialogue.
// The one place these values are written down; everything else names them.
class GameConstants {
public:
    enum class GAME_MODE : int32_t {
        PVP = 0,
        LOCAL = 1,
        REPLAY = 2,
        AI = 3,
    };

    enum class PLAYER_ID : int32_t {
        PLAYER_1 = 1,
        PLAYER_2 = 2,
        NEUTRAL = 3,
    };

    enum class EntityType : int32_t {
        HERO = 0,
        ITEMS = 1,
    };

    enum class TOWER_TYPE : int32_t {
        TOWER_BASIC = 0,
        TOWER_PORTAL = 1,
    };

    // The special alterations a hero can carry.
    enum class ALTERATION_TYPES : int32_t {
        ALT_DOUBLE_HIT = 0,
        ALT_OCTOPUS = 1,
        ALT_PORTAL_REGEN = 2,
        ALT_JUNGLE_REFLECTION = 3,
        ALT_JUNGLE_DOT_BUFF = 4,
        ALT_JUNGLE_RANGE = 5,
        ALT_PORTAL_LIFE_STEAL = 6,
        ALT_ITEM_MUMMY = 7,
        ALT_ITEM_BOOT = 8,
        ALT_ITEM_CATALYST = 9,
        ALT_TRIPLE_HIT = 10,
        ALT_ITEM_HORN_ATTACK = 11,
        ALT_ITEM_HORN_HEAL = 12,
        ALT_ITEM_HORN_CRITIC = 13,
        ALT_QTE_BREAK = 14,
        ALT_ITEM_BOOT_LOST_SPEED = 15,
        ALT_JUNGLE_DOT = 16,
        ALT_DOUBLE_HIT_ONLY_ON_TOWERS = 17,
        ALT_DOUBLE_HIT_TOWERS_AND_PORTALS = 18,
        ALT_NO_DAMAGE = 19,
    };

    // Run-time flags, process-wide; put back to the values below with the other statics.
    static GAME_MODE GAME_MODE_CURRENT;  // PVP
    static bool IS_CHALLENGE;            // false
    static bool IS_RANKED;               // false
    static bool isTutorial;              // false
    // Both sides played by people on one device: set when a match on the device starts, for
    // the whole match (the tutorial's flag is let go while its end screen still shows).
    static bool oneDeviceMatch;  // false
    // Replaced at every match start by the start message's "randomOctupusIndex".
    static std::vector<std::string> RANDOM_OCTOPUS_INDEX;

    // Keys of the per-side resource tables.
    static constexpr int32_t RESOURCE_GOLD = 0;
    static constexpr int32_t RESOURCE_TIMER = 1;
    static constexpr int32_t RESOURCE_STAR = 2;

    static constexpr int32_t LEGENDARY_HERO_RARITY = 6;
    static constexpr int32_t NUMBER_HEROES_PER_TEAM = 4;
    static constexpr int32_t NUMBER_ITEMS_PER_TEAM = 8;
    static constexpr int32_t NUMBER_LEVEL_UP_HEROES = 10;
    // A hero whose squared speed falls to this or below stops moving.
    static constexpr float SQR_VELOCITY_MINIMUM = 5000.0f;
    static constexpr float HERO_RESPAWNCHECKER_TIME_TO_LIVE = 0.5f;
    static constexpr float HERO_AOE_ATTACK_COLLIDER_TIME_TO_LIVE = 0.2f;
    static constexpr int32_t TOWER_ATTACK_MAX = 10;
    static constexpr const char* ROOM_NAME_MATCH_MAKING = "MatchMaking";
    static constexpr const char* MOD_NAME_GAME = "GameLogic";

    static constexpr core::Color PLAYER_1_COLOR{1.0f, 0.15f, 0.15f, 1.0f};
    static constexpr core::Color PLAYER_2_COLOR{90.0f / 255.0f, 1.0f, 1.0f, 1.0f};
    static constexpr core::Color HERO_SELECTED_COLOR{0.0f, 1.0f, 0.0f, 200.0f / 255.0f};
    static constexpr core::Color HERO_SELECTED_BUT_NOT_MOVABLE_COLOR{
        220.0f / 255.0f, 130.0f / 255.0f, 25.0f / 255.0f, 200.0f / 255.0f};

    // Requests, client to match server (the text sent on the wire). Several codes are reused
    // by responses with another meaning, so the two tables stay apart.
    static constexpr const char* RQ_END_TURN = "0";
    static constexpr const char* RQ_PLAYER_READY = "1";
    static constexpr const char* RQ_MOVE_HERO = "2";
    static constexpr const char* RQ_START_OPPONENT_TIMER = "3";
    static constexpr const char* RQ_START_GAME = "4";
    static constexpr const char* RQ_END_GAME = "5";
    static constexpr const char* RQ_TEAM_SELECTED = "6";
    static constexpr const char* RQ_SURRENDER = "7";
    static constexpr const char* RQ_MOVE_HERO_RECEIVED = "8";
    static constexpr const char* RQ_REPLAY_RETRIEVE = "9";
    static constexpr const char* RQ_OPPONENT_FOUND_CONFIRM = "10";
    static constexpr const char* RQ_REPLAY_RESEND = "11";
    static constexpr const char* RQ_REPLAY_LAST_MSG_ID = "12";
    static constexpr const char* RQ_ON_APPLICATION_PAUSE = "13";
    static constexpr const char* RQ_TUTORIAL_CONFIG = "14";
    static constexpr const char* RQ_TOWER_DESTROYED = "15";
    static constexpr const char* RQ_HERO_STAT = "RQ_HERO_STAT";
    static constexpr const char* RQ_PLAYER_SWAP = "RQ_PLAYER_SWAP";

    // Responses, match server to client.
    static constexpr const char* RP_WAIT_PLAYER = "0";
    static constexpr const char* RP_SWITCH_TURN = "1";
    static constexpr const char* RP_LEAVE = "2";
    static constexpr const char* RP_PLAYER_READY = "3";
    static constexpr const char* RP_JSON_REPLAY = "4";
    static constexpr const char* RP_OPPONENT_FOUND = "5";
    static constexpr const char* RP_SURRENDER = "6";
    static constexpr const char* RP_PLAYERS_HEROES = "7";
    static constexpr const char* RP_START_OPPONENT_TIMER = "8";
    static constexpr const char* RP_START_GAME = "9";
    static constexpr const char* RP_END_GAME = "10";
    static constexpr const char* RP_REPLAY_RETRIEVE = "11";
    static constexpr const char* RP_START_TEAM_SELECT = "12";
    static constexpr const char* RP_REPLAY_RESEND = "13";
    static constexpr const char* RP_TUTORIAL_CONFIG = "14";
    static constexpr const char* RP_PLAYERS_SWAPPED = "RP_PLAYERS_SWAPPED";
    static constexpr const char* RP_CHALLENGE_NOT_FOUND = "challenge_not_found";
    // Our server's own: {"error"}: the match cannot be played (a refused search, a failure of
    // the server); {"game_id"}: a match of the player's that a stop of the server cut short.
    static constexpr const char* RP_MATCH_ERROR = "match_error";
    static constexpr const char* RP_MATCH_INTERRUPTED = "match_interrupted";
};

// The state of the match session.
enum class GameState : int32_t {
    Idle = 0,
    Matchmaking = 1,
    OpponentFound = 2,
    GameStarting = 3,
    GamePlaying = 4,
};
