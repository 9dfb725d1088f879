/*
 * Lists the names under which a match's counters are kept and posted: six key tables, one subset
 * of the skill table, then single names for commands and members. Resources_Manager and
 * ResourceItem pass names such as "gold_bush" to Analytics_Manager::AddResource, and those must
 * match kResourceKeys letter for letter. A name is unique just within its table: "tp_jungle_A_1"
 * stands in both kRoundKeys and kSkillKeys. An array size larger than its list still compiles and
 * leaves empty names at the end, so size and list change together. The views point at string
 * literals, which last for the whole program.
 */
#pragma once

#include <array>
#include <string_view>

// The match telemetry's tables and the names the web gateway knows them by, in the order
// they are posted. Every counter starts at 0; a key not listed here is never created.
namespace MatchTelemetryKeys {

// One per player, in this order; "id_player" and "round_timer" are added when posted.
inline constexpr std::array<std::string_view, 38> kRoundKeys{
    "id_round",        "level_up",        "jungle_A_1",      "jungle_A_1_slot", "jungle_A_2",
    "jungle_A_2_slot", "jungle_B_1",      "jungle_B_1_slot", "jungle_B_2",      "jungle_B_2_slot",
    "jungle_C_1",      "jungle_C_1_slot", "jungle_C_2",      "jungle_C_2_slot", "jungle_D_1",
    "jungle_D_1_slot", "jungle_D_2",      "jungle_D_2_slot", "tentacle_A",      "tentacle_B",
    "tentacle_C",      "tentacle_D",      "tower_A",         "tower_B",         "portal_A",
    "portal_B",        "core_A",          "core_B",          "tp_jungle_A_1",   "tp_jungle_A_2",
    "tp_jungle_B_1",   "tp_jungle_B_2",   "tp_jungle_C_1",   "tp_jungle_C_2",   "spawn_A",
    "spawn_B",         "spawn_C",         "spawn_D"};

// One per hero; the stats are a snapshot taken when the round's tables are made.
inline constexpr std::array<std::string_view, 13> kHeroKeys{
    "id_round", "id_player", "id_slot", "role", "attack", "health", "health_max",
    "speed",    "vision",    "death",   "kill", "assist", "move"};

// One per player; "id_player" is set when the table is made.
inline constexpr std::array<std::string_view, 67> kSkillKeys{"id_round",
                                                             "concentration_passive",
                                                             "concentration_damages",
                                                             "bounce_qte_attempt",
                                                             "bounce_qte_success",
                                                             "bounce_damages",
                                                             "dispersion_qte_attempt",
                                                             "dispersion_qte_success",
                                                             "dispersion_damages",
                                                             "shuriken_qte_attempt",
                                                             "shuriken_qte_success",
                                                             "shuriken_damages",
                                                             "seeds_passive",
                                                             "seeds_visible",
                                                             "seeds_invisible",
                                                             "seeds_allied",
                                                             "seeds_heal",
                                                             "seeds_attack",
                                                             "poison_qte_attempt",
                                                             "poison_qte_success",
                                                             "poison_enemy_heroes",
                                                             "poison_allied_heroes",
                                                             "territory_qte_attempt",
                                                             "territory_qte_success",
                                                             "territory_heal_hero_1",
                                                             "territory_heal_hero_2",
                                                             "territory_heal_hero_3",
                                                             "territory_heal_hero_4",
                                                             "territory_speed_hero_1",
                                                             "territory_speed_hero_2",
                                                             "territory_speed_hero_3",
                                                             "territory_speed_hero_4",
                                                             "outpost_passive",
                                                             "tp_jungle_A_1",
                                                             "tp_jungle_A_2",
                                                             "tp_jungle_B_1",
                                                             "tp_jungle_B_2",
                                                             "tp_jungle_C_1",
                                                             "tp_jungle_C_2",
                                                             "spore_qte_attempt",
                                                             "spore_qte_success",
                                                             "climber_qte_attempt",
                                                             "climber_qte_success",
                                                             "climber_enemy_heroes",
                                                             "climber_damages",
                                                             "climber_slow",
                                                             "necromency_passive",
                                                             "necromency_qte_attempt",
                                                             "necromency_qte_success",
                                                             "necromency_attack",
                                                             "necromency_hp",
                                                             "goule_passive",
                                                             "goule_success",
                                                             "charge_passive",
                                                             "charge_qte_attempt",
                                                             "charge_qte_success",
                                                             "charge_shield",
                                                             "harpoon_attempt",
                                                             "harpoon_success",
                                                             "harpoon_dmg_given",
                                                             "harpoon_dmg_received",
                                                             "flag_passive",
                                                             "flag_debuff_attack",
                                                             "explosion_qte_attempt",
                                                             "explosion_qte_success",
                                                             "explosion_damages",
                                                             "id_player"};

// The local side only.
inline constexpr std::array<std::string_view, 46> kResourceKeys{
    "id_round",        "level_up",        "timer",           "key_timer",       "key_jungle_A_1",
    "key_jungle_A_2",  "key_jungle_B_1",  "key_jungle_B_2",  "key_jungle_C_1",  "key_jungle_C_2",
    "key_tower_A",     "key_tower_B",     "key_portal_A",    "key_portal_B",    "key_tentacle_A",
    "key_tentacle_B",  "key_tentacle_C",  "key_tentacle_D",  "key_kill",        "gold_timer",
    "gold_jungle_A_1", "gold_jungle_A_2", "gold_jungle_B_1", "gold_jungle_B_2", "gold_jungle_C_1",
    "gold_jungle_C_2", "gold_tower_A",    "gold_tower_B",    "gold_portal_A",   "gold_portal_B",
    "gold_tentacle_A", "gold_tentacle_B", "gold_tentacle_C", "gold_tentacle_D", "gold_kill",
    "shop_spells",     "shop_objects",    "shop_upgrade",    "soft_gained",     "soft_spent",
    "timer_bush",      "key_bush",        "gold_bush",       "bush_available",  "bush_obtained",
    "id_player"};

// One per player.
inline constexpr std::array<std::string_view, 35> kObjectKeys{"id_round",
                                                              "id_item_fight",
                                                              "id_item_push",
                                                              "id_item_defense",
                                                              "item_upgrade",
                                                              "tornado_charge",
                                                              "tornado_stacks",
                                                              "tornado_damages",
                                                              "disguise_mommy_dmg_given",
                                                              "disguise_mommy_attack",
                                                              "warhorn_debuff_attack",
                                                              "warhorn_reduced_heals",
                                                              "warhorn_nb_attacks",
                                                              "maraudeur_attack",
                                                              "maraudeur_health",
                                                              "maraudeur_heal",
                                                              "maraudeur_qte_block",
                                                              "ram_double_hit",
                                                              "ram_triple_hit",
                                                              "ram_heal_hero_1",
                                                              "ram_heal_hero_2",
                                                              "ram_heal_hero_3",
                                                              "ram_heal_hero_4",
                                                              "boots_move",
                                                              "tower_A_attack",
                                                              "tower_B_attack",
                                                              "portal_A_attack",
                                                              "portal_B_attack",
                                                              "tower_A_hit",
                                                              "tower_B_hit",
                                                              "portal_A_hit",
                                                              "portal_B_hit",
                                                              "bombs_projectiles",
                                                              "missiles_projectiles",
                                                              "id_player"};

// The local side only.
inline constexpr std::array<std::string_view, 11> kPowerKeys{
    "id_round", "swiftness", "bounty",  "summon",    "vision",   "clarity",
    "heal",     "guardian",  "pathway", "awareness", "id_player"};

// The skill counters that hold fractions (speed buffs and slow-downs).
inline constexpr std::array<std::string_view, 5> kSkillFloatKeys{
    "territory_speed_hero_1", "territory_speed_hero_2", "territory_speed_hero_3",
    "territory_speed_hero_4", "climber_slow"};

// Whole-match values.
inline constexpr std::string_view kGlobalTime = "global_time";
// None of the tables above holds this name or "global_time", so neither is one of the counters
// created from them. The number of a single round goes under "id_round", which opens all six key
// tables.
inline constexpr std::string_view kNumberRound = "number_round";

// Web commands and their members.
inline constexpr std::string_view kReceive = "Analytics_receive";
// This name starts with the whole of kReceive, so code that tells the two commands apart has to
// compare full strings. A prefix test for "Analytics_receive" would match both.
inline constexpr std::string_view kReceiveResources = "Analytics_receiveResources";
// The text has a small g in "endgame" although the constant has a capital one. The gateway knows
// the command by the text, so the constant may be renamed freely but the string may not.
inline constexpr std::string_view kEndGame = "Analytics_endgame";
// Names the match as a whole. It is not in any table, so it has to be added beside them when a
// message is built.
inline constexpr std::string_view kGameId = "game_id";
// A member name, although it reads much like the "Analytics_" commands above. Those have a capital
// A and this one is all lower case.
inline constexpr std::string_view kGameAnalytics = "game_analytics";
// The member names for players 1 and 2 are written out in full here and for the skills and the
// objects. The number is part of the text, and counting starts at 1, so a zero-based player index
// needs one added before it is matched to a name.
inline constexpr std::string_view kRoundPlayer1 = "round_player_1";
// Same shape as the name above with the other player number. Swapping the two strings would still
// compile and would post each player's round counters under the other's name.
inline constexpr std::string_view kRoundPlayer2 = "round_player_2";
// The same text closes the skill, resource, object and power tables and is the second key of
// kHeroKeys. kRoundKeys lacks it, so for a round table this constant adds a new member, while for
// the others it addresses one that already exists.
inline constexpr std::string_view kIdPlayer = "id_player";
// Absent from kRoundKeys for the same reason as "id_player": it joins the round table at posting
// time. It is a different name from "timer" and "timer_bush" in kResourceKeys.
inline constexpr std::string_view kRoundTimer = "round_timer";
// This string is the beginning of "heroes_fight" and "heroes_hit" below, so the three must be told
// apart by their full text.
inline constexpr std::string_view kHeroes = "heroes";
// The names inside one such record are at the end of this list, from kIdSlot to kCritic. They are
// not table keys, because a round may hold a varying number of records.
inline constexpr std::string_view kHeroesFight = "heroes_fight";
// Shares the record names below with "heroes_fight", so renaming one of those changes the records
// under both members.
inline constexpr std::string_view kHeroesHit = "heroes_hit";
// kSkillKeys is kept once per player, which is why two member names are needed. The counters
// listed in kSkillFloatKeys sit in the same tables as the whole-number ones and differ just in the
// kind of number they hold.
inline constexpr std::string_view kSkillsPlayer1 = "skills_player_1";
// Player 2's counterpart, with the same 67 keys inside. Both skill tables carry "id_player" as
// well, so the player is named inside the table and by the member.
inline constexpr std::string_view kSkillsPlayer2 = "skills_player_2";
// There is no player number here, unlike the round, skill and object members: kResourceKeys is
// kept for the local side alone, so there is a single table to name.
inline constexpr std::string_view kResourcesPlayer = "resources_player";
// Also without a player number, and it has no second name for the other side in this list.
inline constexpr std::string_view kSpellsPlayer = "spells_player";
// kObjectKeys is kept per player, so this name has a partner for player 2. It is the plural
// "objects", while the keys inside use "item", as in "id_item_fight".
inline constexpr std::string_view kObjectsPlayer1 = "objects_player_1";
// Same 35 keys as for player 1. A key added to kObjectKeys therefore appears under both members.
inline constexpr std::string_view kObjectsPlayer2 = "objects_player_2";
// Not a full name but an ending. "tower_A" with this ending gives "tower_A_attack", which
// kObjectKeys holds, while "core_A" would give "core_A_attack", which no table holds. The ending
// includes its underscore, so the first part must come without one.
inline constexpr std::string_view kAttackSuffix = "_attack";
// Outside all the tables, like "global_time", so it does not start at 0 as a counter does and
// exists just where it is set.
inline constexpr std::string_view kVictory = "victory";

// Fight and hit records.
inline constexpr std::string_view kIdSlot = "id_slot";
// These record names are short and general. They stay clear of the counters because none of the
// tables above contains "type", "dmg" or "critic" as a whole key.
inline constexpr std::string_view kType = "type";
// Begins with the full text of kIdSlot, so the two differ by the ending alone. Exchanging them
// would turn a record round without any compile error.
inline constexpr std::string_view kIdSlotTarget = "id_slot_target";
// A whole member name here. The same letters inside "harpoon_dmg_given" and
// "disguise_mommy_dmg_given" belong to separate counters.
inline constexpr std::string_view kDmg = "dmg";
// The same text as the first key of each of the six tables. Changing it here alone would leave the
// tables with the old name, so records and counters could no longer be matched by round.
inline constexpr std::string_view kIdRound = "id_round";
// Spelled without a final "al". The spelling is what goes over the wire, so it has to stay as it
// is.
inline constexpr std::string_view kCritic = "critic";

}  // namespace MatchTelemetryKeys
