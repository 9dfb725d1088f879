#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace server {

// One tier of a card: the copies and the gold that reaching it takes.
struct TierRule {
    int32_t tier = 0;
    int32_t numberRequired = 0;
    int32_t cost = 0;
};

struct EntityRule {
    int32_t id = 0;
    bool hero = false;
    std::vector<TierRule> tiers;  // numbered 1..n without gaps
    int32_t rarity = 0;           // 0 when the content gives none
    int32_t cost = 0;             // items: the cost category of the deck slots it may fill
    // Heroes: the match figures that unlock the two skills (distance, buildings hit), and the
    // second spell (kNoSpell: the hero has no second skill to unlock).
    int32_t spell1Unlock = 0;
    int32_t spell2Unlock = 0;
    int32_t spell2Id = 0;
    static constexpr int32_t kNoSpell = 15;
};

// A gold pack of the shop: the gold it gives for its gem price.
struct GoldOffer {
    int32_t soft = 0;
    int32_t hard = 0;
};

// A reward entry as the farm defines and records carry it:
// {"type": "currency", "currency_name": "soft"|other, "nb_coins"} or {"type": "xp", "nb_xp"}.
struct RewardTotals {
    int32_t soft = 0;
    int32_t hard = 0;
    int32_t xp = 0;
};

struct MonsterRule {
    int32_t id = 0;
    int32_t life = 1;             // taps to kill
    int32_t respawnSeconds = 60;  // between a kill and the respawn
    core::Value perHit;           // list of reward entries of a tap that does not kill
    core::Value whenDead;         // list of reward entries of the killing tap
};

struct BushRule {
    int32_t id = 0;
    int32_t reloadSeconds = 600;  // regrowth after the loot window
    core::Value rewards;          // list of reward entries of a harvest
};

struct TeamRole {
    int32_t id = 0;
    std::string slug;
    int32_t power = 0;
};

// The role powers that open team actions, the same on the client's buttons: above kLeadPower
// a member changes the team, writes to all members and answers join requests; from
// kInvitePower he invites players.
struct TeamPowers {
    static constexpr int32_t kLeadPower = 126;
    static constexpr int32_t kInvitePower = 64;
    static bool MayLead(int32_t power) { return power > kLeadPower; }
    static bool MayInvite(int32_t power) { return power >= kInvitePower; }
};

// One league of the ladder. League 1 is the top league and a larger id a lower one; a score
// stands in the highest league whose entry score it reaches.
struct LeagueRule {
    int32_t id = 0;
    int32_t eloIn = 0;
    std::string name;
    // What a season's end gives the players standing in it: {"type": "soft", "hard" or
    // "chest", "value"}, or null.
    core::Value rewards;
};

struct LevelInfo {
    int32_t level = 1;
    int32_t previousXp = 0;
    int32_t nextXp = 0;
};

// The game-design numbers the gateway's commands apply: the card catalogue's tiers, the farm,
// the team roles and limits. Built from the content at start; every part the content leaves out
// keeps the defaults below, so that a server without content still answers soundly.
class GameRules {
public:
    static GameRules Defaults();

    // The content as loaded: a table of the content files' values by file stem ("defines" as
    // KEY -> value, "heroes", "items", "team_roles", "starter", "shop", "leagues"). Parts that
    // are missing keep their defaults; a part that is present but malformed throws
    // std::runtime_error naming it (the server refuses to start).
    static GameRules FromContent(const core::Table& content);

    void SetEntity(EntityRule entity);
    const EntityRule* Entity(int32_t id) const;

    const std::vector<MonsterRule>& Monsters() const { return monsters_; }
    const MonsterRule* Monster(int32_t id) const;
    void SetMonsters(std::vector<MonsterRule> monsters) { monsters_ = std::move(monsters); }
    const std::vector<BushRule>& Bushes() const { return bushes_; }
    const BushRule* Bush(int32_t id) const;
    void SetBushes(std::vector<BushRule> bushes) { bushes_ = std::move(bushes); }
    int32_t bushLootSeconds = 120;
    // A nickname change from the account's third choice on ("CHANGE_PSEUDO_COST", in gold when
    // "CHANGE_PSEUDO_COST_CURRENCY_TYPE" is "soft", else in gems).
    int32_t nicknameCost = 100;
    bool nicknameCostSoft = false;

    // Roles in loading order; the strongest leads, the weakest is given to newcomers.
    const std::vector<TeamRole>& Roles() const { return roles_; }
    void SetRoles(std::vector<TeamRole> roles);  // at least one
    const TeamRole* Role(int32_t id) const;
    const TeamRole& Strongest() const;
    const TeamRole& Weakest() const;
    // The next role up or down (the closest power strictly above or below), or none.
    const TeamRole* Promotion(int32_t roleId) const;
    const TeamRole* Demotion(int32_t roleId) const;
    int32_t teamMaxMembers = 50;
    // The gems of a player's first team, once per account ("REWARD_FIRST_CLAN": its first
    // entry's "nb_coins"; no entry, no reward).
    int32_t firstTeamGems = 0;

    // The team chat and its card requests: the copies a request asks for by card rarity (a
    // rarity not listed cannot be asked for), the copies one member may give to one request,
    // the minutes between two requests of a player, and the chat lines a login brings back.
    struct SocialRules {
        std::map<int32_t, int32_t> amountByRarity = {{1, 10}, {2, 5}, {3, 2}, {4, 1}};
        int32_t maxDonationPerRequest = 5;
        int32_t minutesBetweenRequests = 480;
        int32_t chatMessages = 50;
    };
    SocialRules social;
    // Gems per gold when gold is bought by the amount wanted ("_RATIO_SOFT_TO_HARD").
    float softToHardRatio = 0.1f;
    // The shop's gold packs ("soft" of shop.json), in the shop's order.
    std::vector<GoldOffer> goldOffers;

    // The tutorial: whether players may skip it ("TUTORIAL_SKIPABLE"; administrators always
    // may) and the chest type it hands out when a step is reached ("TUTORIAL_CHEST_REWARDS",
    // step -> chest type).
    bool tutorialSkipable = false;
    std::map<int32_t, int32_t> tutorialChestRewards;

    // What a new account starts with.
    int32_t startSoftCurrency = 500;
    int32_t startHardCurrency = 20;
    struct StarterCard {
        int32_t entityId = 0;
        int32_t quantity = 0;
    };
    std::vector<StarterCard> starterCards;
    LevelInfo Level(int32_t xp) const;

    // The league ladder ("leagues"), none by default.
    std::vector<LeagueRule> leagues;
    // The league a score stands in: of the leagues whose entry score it reaches, the one with
    // the highest entry score (the smaller id among equals); 0 without one.
    int32_t LeagueOf(int32_t score) const;
    const LeagueRule* League(int32_t id) const;
    // The top league (the smallest id), 0 without a ladder.
    int32_t TopLeague() const;

    static RewardTotals SumRewards(const core::Value& entries);

private:
    std::map<int32_t, EntityRule> entities_;
    std::vector<MonsterRule> monsters_;
    std::vector<BushRule> bushes_;
    std::vector<TeamRole> roles_;
};

}  // namespace server
