/*
 * Sends lobby commands through the server as a client would and checks both the replies and what
 * was stored. It covers the home screen's data, the deck rules, the change of gems into gold, and
 * the reports on leagues and seasons. Accounts come from Started, which also runs the first
 * download that gives them their starting state. Asking for the main menu changes state too: it
 * sets the first chest times and uses up league and season reports, so the order of the calls
 * matters in these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ServerTestSupport.h"
#include "core/Json.h"
#include "core/TextForm.h"
#include "server/commands/Commands.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/ProgressStore.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::kNow;
using servertest::ServerFixture;
using servertest::WireReply;

// The server with the shipped content: starter deck heroes 111-114, items 201 (cost 1, slot 1),
// 206 (cost 1, slot 2), 202 (cost 2, slot 3), 205 (cost 3, slot 4); 500 gold and 50 gems.
class LobbyCommandsTest : public ServerFixture {
protected:
    // The ids, prices and league limits expected below come from this content, so a change there
    // can fail these tests without any change in the code.
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
    }
    // An account with its starting state (given by the first download).
    Account Started(const std::string& name) {
        const Account who = NewAccount(name);
        Call(who, "DataLoader", "getAllData");
        return who;
    }
    // A reply that is not a table fails the test, and an empty table is returned in its place.
    core::TablePtr MainMenu(const Account& who) {
        const WireReply reply = Call(who, "DataLoader", "getMainMenuDatas", Args({{"version", 1}}));
        EXPECT_TRUE(reply.value.IsTable());
        return reply.value.IsTable() ? reply.value.AsTable() : core::Table::Make();
    }
    // The deck as "kind:slot=entity" texts, heroes first.
    std::vector<std::string> Deck(const Account& who) {
        std::vector<std::string> out;
        Store([&](server::Storage& s) {
            for (const auto& slot : server::ProgressStore(s.database()).Deck(who.id)) {
                out.push_back(std::string(slot.hero ? "h" : "i") + std::to_string(slot.slot) + "=" +
                              std::to_string(slot.entityId));
            }
        });
        return out;
    }
    void Grant(const Account& who, int32_t entity) {
        Store([&](server::Storage& s) { s.collection().Grant(who.id, entity, 1); });
    }
    // The column goes into the SQL text as it stands, so pass only a fixed column name of players,
    // such as "soft_currency".
    int64_t Wallet(const char* column, const Account& who) {
        return Scalar(std::string("SELECT ") + column +
                      " FROM players WHERE id = " + std::to_string(who.id));
    }
};

TEST_F(LobbyCommandsTest, MainMenuSendsEverySectionInTheHomeScreensOrder) {
    const Account ann = Started("ann");
    const auto reply = MainMenu(ann);
    std::vector<std::string> keys;
    // Entries are walked in the order the reply holds them, and that order is what this test pins.
    for (const auto& [key, value] : reply->Entries()) {
        keys.push_back(core::ToText(key));
    }
    const std::vector<std::string> expected = {"success",
                                               "welcome",
                                               "league_player",
                                               "league_process",
                                               "chest_infos",
                                               "chests",
                                               "shop",
                                               "hero_collection",
                                               "daily_quest",
                                               "player_destruction_chest",
                                               "player_scheduled_chest",
                                               "farm"};
    // The pushed sections the server adds at the end (none here) come after.
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + expected.size()), expected);

    EXPECT_EQ(reply->Get("success"), Value(true));
    // The test clock stands still until it is advanced, so times in the reply can be compared
    // exactly.
    EXPECT_EQ(reply->Get("welcome").AsTable()->Get("time"), Value(kNow));
    EXPECT_TRUE(reply->Get("welcome").AsTable()->Get("news").IsList());
    EXPECT_EQ(reply->Get("chests").AsTable()->Get("chest_list").AsList()->Count(), 1u);
    EXPECT_TRUE(reply->Get("shop").AsTable()->Get("soft").IsList());
    EXPECT_TRUE(reply->Get("chest_infos").IsTable());
    const auto& heroes = *reply->Get("hero_collection").AsList();
    // An ASSERT because the next lines index into the list.
    ASSERT_EQ(heroes.Count(), 4u);  // the starter heroes, not the items
    EXPECT_EQ(heroes[0].AsTable()->Get("id_hero"), Value(111));
    EXPECT_EQ(heroes[0].AsTable()->Get("unlocked_skills"), Value(0));
    const auto& scheduled = *reply->Get("player_scheduled_chest").AsTable();
    EXPECT_EQ(scheduled.Get("reference_available_time"), Value(kNow));
    EXPECT_EQ(scheduled.Get("server_time"), Value(kNow));
    EXPECT_EQ(reply->Get("player_destruction_chest").AsTable()->Get("destruction_count"), Value(0));
    // Seconds left until midnight UTC: one hour into the day gives 86400 - 3600 = 82800, and
    // midnight itself gives the full 86400.
    EXPECT_EQ(reply->Get("daily_quest").AsTable()->Get("next"), Value(86400 - kNow % 86400));
}

TEST_F(LobbyCommandsTest, MainMenuReadsEachAccountsOwnState) {
    const Account ann = Started("ann");
    const Account bob = Started("bob");
    // Only ann's score and hero figures change. Bob keeps his starting values, so any mix-up
    // between the accounts shows in his menu.
    Store([&](server::Storage& s) {
        s.players().SetScore(ann.id, 750);
        server::LobbyStore(s.database()).AddHeroStats(ann.id, 112, 3200, 4);
    });
    MainMenu(ann);  // gives the timed chests their first time
    // Separates the time the chests were given from the time of the next reply.
    clock().Advance(100);
    const auto annMenu = MainMenu(ann);
    const auto bobMenu = MainMenu(bob);
    const auto league = [](const core::TablePtr& menu) {
        return menu->Get("league_player").AsTable()->Get("league");
    };
    EXPECT_EQ(league(annMenu), Value(4));  // Silver from 700
    EXPECT_EQ(annMenu->Get("league_player").AsTable()->Get("points"), Value(750));
    EXPECT_EQ(league(bobMenu), Value(6));  // Wood, the lowest league, from 0
    // Index 1 is hero 112, as the list starts with 111. The lambda returns a copy of the row.
    const auto hero112 = [](const core::TablePtr& menu) {
        return *(*menu->Get("hero_collection").AsList())[1].AsTable();
    };
    EXPECT_EQ(hero112(annMenu).Get("distance"), Value(3200));
    EXPECT_EQ(hero112(annMenu).Get("tower_hit"), Value(4));
    EXPECT_EQ(hero112(bobMenu).Get("distance"), Value(0));
    // The timed chests keep the time they were first given.
    EXPECT_EQ(annMenu->Get("player_scheduled_chest").AsTable()->Get("reference_available_time"),
              Value(kNow));
    // Only the server's own time has moved, by the 100 seconds.
    EXPECT_EQ(annMenu->Get("player_scheduled_chest").AsTable()->Get("server_time"),
              Value(kNow + 100));
}

TEST_F(LobbyCommandsTest, DeckCommandsFollowTheDeckRulesAndRefuseTheRest) {
    const Account ann = Started("ann");
    Grant(ann, 115);  // a hero outside the deck
    Grant(ann, 210);  // a power of cost 2 outside the deck
    // The cases run in order on one account, and each starts from the deck the one before left.
    // Adding, removing or moving a case changes what the later ones must expect.
    struct Case {
        const char* what;
        const char* method;
        const char* idKey;
        int32_t id;
        const char* slotKey;
        int32_t slot;
        std::string error;  // "" = accepted
        // The deck after an accepted case. It is not read when an error is expected, which is why
        // some cases leave it empty.
        std::vector<std::string> deck;
    };
    const std::vector<std::string> start = {"h1=111", "h2=112", "h3=113", "h4=114",
                                            "i1=204", "i2=207", "i3=208", "i4=203"};
    // Placing an entity that already stands in the deck swaps the two slots: 111 goes from slot 1
    // to 4, and 114 moves to slot 1. One from outside replaces what was there. For items, slot 0
    // means taking the item out, and a slot keeps its cost category even while empty: 210 cannot
    // move into the empty slot 2, but 207 can return to it.
    const Case cases[] = {
        {"hero not owned", "replaceHero", "hero_id", 116, "target_hero_slot", 1,
         "Entity not owned: 116", start},
        {"item as hero", "replaceHero", "hero_id", 204, "target_hero_slot", 1, "Unknown hero: 204",
         start},
        {"new hero",
         "replaceHero",
         "hero_id",
         115,
         "target_hero_slot",
         2,
         "",
         {"h1=111", "h2=115", "h3=113", "h4=114", "i1=204", "i2=207", "i3=208", "i4=203"}},
        {"hero swap",
         "replaceHero",
         "hero_id",
         111,
         "target_hero_slot",
         4,
         "",
         {"h1=114", "h2=115", "h3=113", "h4=111", "i1=204", "i2=207", "i3=208", "i4=203"}},
        {"wrong category",
         "replaceItem",
         "item_id",
         210,
         "target_item_slot",
         3,
         "Wrong cost category for slot 3",
         {}},
        {"new item",
         "replaceItem",
         "item_id",
         210,
         "target_item_slot",
         1,
         "",
         {"h1=114", "h2=115", "h3=113", "h4=111", "i1=210", "i2=207", "i3=208", "i4=203"}},
        {"item out",
         "replaceItem",
         "item_id",
         207,
         "target_item_slot",
         0,
         "",
         {"h1=114", "h2=115", "h3=113", "h4=111", "i1=210", "i2=0", "i3=208", "i4=203"}},
        {"out twice",
         "replaceItem",
         "item_id",
         207,
         "target_item_slot",
         0,
         "Item not in the deck: 207",
         {}},
        {"move to an empty slot of another cost",
         "replaceItem",
         "item_id",
         210,
         "target_item_slot",
         2,
         "Wrong cost category for slot 2",
         {}},
        {"back into its empty slot",
         "replaceItem",
         "item_id",
         207,
         "target_item_slot",
         2,
         "",
         {"h1=114", "h2=115", "h3=113", "h4=111", "i1=210", "i2=207", "i3=208", "i4=203"}},
        {"mixed swap",
         "replaceItem",
         "item_id",
         208,
         "target_item_slot",
         4,
         "Wrong cost category for slot 4",
         {}},
    };
    // Holds the deck after the last accepted case, so a refused command is checked to have changed
    // nothing.
    std::vector<std::string> deck = start;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two methods name their arguments differently, so the keys come from the case.
        const WireReply reply = Call(ann, "PlayerEntityDeckGateway", c.method,
                                     Args({{c.idKey, c.id}, {c.slotKey, c.slot}}));
        if (c.error.empty()) {
            EXPECT_TRUE(reply.Errors().empty());
            deck = c.deck;
        } else {
            EXPECT_EQ(reply.Errors(), std::vector<std::string>{c.error});
        }
        EXPECT_EQ(Deck(ann), deck);
    }
    // Hero slots run from 1 to 4 and item slots from 0 to 4, so 0 is wrong only for a hero. These
    // calls fail as a whole with "Bad argument", unlike the rule errors above, which arrive in the
    // reply's error list.
    for (const auto& [method, key, slotKey, slot] :
         {std::tuple{"replaceHero", "hero_id", "target_hero_slot", 0},
          std::tuple{"replaceHero", "hero_id", "target_hero_slot", 5},
          std::tuple{"replaceItem", "item_id", "target_item_slot", -1},
          std::tuple{"replaceItem", "item_id", "target_item_slot", 5}}) {
        SCOPED_TRACE(std::string(method) + " " + std::to_string(slot));
        EXPECT_NE(Call(ann, "PlayerEntityDeckGateway", method, Args({{key, 114}, {slotKey, slot}}))
                      .Failure()
                      .find("Bad argument"),
                  std::string::npos);
    }
    EXPECT_EQ(Deck(ann), deck);
}

TEST_F(LobbyCommandsTest, ConversionsDebitGemsAndCreditGold) {
    // Gems are rounded up: 25 gold at 0.1 is 2.5 gems and costs 3.
    EXPECT_EQ(server::GemsForGold(0.1f, 25), 3);
    EXPECT_EQ(server::GemsForGold(0.3f, 100), 31);  // the single-precision product is above 30
    // The product has to stay in single precision: there 0.1f * 10 rounds to exactly 1, while in
    // double precision it lies just above 1 and would round up to 2.
    EXPECT_EQ(server::GemsForGold(0.1f, 10), 1);

    const Account ann = Started("ann");  // 500 gold, 50 gems; ratio 0.1
    // The amount here is the gold wanted and the gems are worked out from it: 25 gold for 3 gems,
    // so 500 becomes 525 and 50 becomes 47.
    const WireReply ratio =
        Call(ann, "PlayerGateway", "convertHardToSoftRatio", Args({{"amount", 25}}));
    ASSERT_TRUE(ratio.Errors().empty());
    EXPECT_EQ(Wallet("soft_currency", ann), 525);
    EXPECT_EQ(Wallet("hard_currency", ann), 47);
    // The reply carries the player section, so the client's wallet follows.
    EXPECT_TRUE(ratio.Section("player").IsTable());

    // For this command the amount is the gem price of a fixed pack, not an amount of gold.
    EXPECT_TRUE(
        Call(ann, "PlayerGateway", "convertHardToSoft", Args({{"amount", 50}})).Errors().size() ==
        1);  // 47 gems cannot pay the 50-gem pack
    EXPECT_EQ(Call(ann, "PlayerGateway", "convertHardToSoft", Args({{"amount", 7}})).Errors(),
              std::vector<std::string>{"No gold pack costs 7 gems"});
    // 480 gold costs 48 gems, just one more than the 47 left.
    EXPECT_EQ(
        Call(ann, "PlayerGateway", "convertHardToSoftRatio", Args({{"amount", 480}})).Errors(),
        std::vector<std::string>{"Not enough gems"});
    // None of the refused conversions touched either currency.
    EXPECT_EQ(Wallet("soft_currency", ann), 525);
    EXPECT_EQ(Wallet("hard_currency", ann), 47);
    // Zero, a negative amount and one just above ten million fail as bad arguments, not as entries
    // in the error list.
    for (int32_t bad : {0, -5, 10'000'001}) {
        EXPECT_NE(Call(ann, "PlayerGateway", "convertHardToSoftRatio", Args({{"amount", bad}}))
                      .Failure()
                      .find("Bad argument"),
                  std::string::npos);
    }

    // Brings the gems from 47 to exactly 50, so the pack is bought with nothing to spare.
    Store([&](server::Storage& s) { s.players().ChangeCurrencies(ann.id, 0, 3); });
    EXPECT_TRUE(
        Call(ann, "PlayerGateway", "convertHardToSoft", Args({{"amount", 50}})).Errors().empty());
    // The pack adds 500 gold to the 525, and the balance may go down to exactly 0 gems.
    EXPECT_EQ(Wallet("soft_currency", ann), 1025);
    EXPECT_EQ(Wallet("hard_currency", ann), 0);
}

// The home screen's data report a change of league since the last time: a smaller id (a
// higher league) is a promotion ("status" 6), a larger one a relegation (5), with the league
// the player stands in now; the same league again, or a first standing, reports nothing.
TEST_F(LobbyCommandsTest, MainMenuReportsAPromotionOrARelegationOnce) {
    const Account ann = Started("ann");
    struct Step {
        int32_t score;
        int32_t league;
        Value process;
    };
    // The report for no change holds "moved" alone, without a status or a league.
    const Value unmoved = Value::Table({{"moved", false}});
    const auto moved = [](int32_t status, int32_t league) {
        return Value::Table({{"moved", true}, {"status", status}, {"league", league}});
    };
    // Each step is judged against the league of the step before, so the order matters. Going from
    // 4 to 1 skips leagues and still gives a single report, with the league reached.
    const Step steps[] = {
        {0, 6, unmoved},         // the first standing
        {750, 4, moved(6, 4)},   // up two leagues: promoted to Silver
        {800, 4, unmoved},       // still Silver
        {2600, 1, moved(6, 1)},  // up to the top league
        {100, 6, moved(5, 6)},   // down to Wood: relegated
        {100, 6, unmoved},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        // Setting the score reports nothing by itself. The change is noticed when the main menu is
        // next asked for.
        Store([&](server::Storage& s) { s.players().SetScore(ann.id, step.score); });
        const auto menu = MainMenu(ann);
        EXPECT_EQ(menu->Get("league_player").AsTable()->Get("league"), Value(step.league));
        // Compares the whole section, so a leftover status or league in an unmoved report fails
        // too.
        EXPECT_TRUE(core::DeepEquals(menu->Get("league_process"), step.process))
            << core::ToJson(menu->Get("league_process"));
    }
}

// A season ends with its month (UTC): the first home screen's data of a later season report
// the end (status 8) with the league the player ends in, his place and that league's reward,
// which the server grants with the report, once. The top league's reward is a chest, granted
// and revealed as a chest opening.
TEST_F(LobbyCommandsTest, MainMenuReportsTheSeasonsEndWithItsRewardOnce) {
    const Account ann = Started("ann");
    const Account bob = Started("bob");
    // Puts bob above ann, who has no points, so that her place at the season's end is 2.
    Store([&](server::Storage& s) { s.players().SetScore(bob.id, 150); });
    // Ann's first menu, in November, has nothing to report. It comes before the clock moves, so
    // the later call falls in a new season for her.
    EXPECT_TRUE(
        core::DeepEquals(MainMenu(ann)->Get("league_process"), Value::Table({{"moved", false}})));
    const int64_t gold = Wallet("soft_currency", ann);
    // 2023-11-14 to 2023-12-15: November's season is over. Wood gives 100 gold.
    clock().Advance(31 * 86400.0);
    const Value ended = MainMenu(ann)->Get("league_process");
    // Her league has not changed, yet "moved" is true: a season's end is reported through the same
    // section, told apart by its status.
    const Value expected = Value::Table(
        {{"moved", true},
         {"status", 8},
         {"league", 6},
         {"endSeason",
          Value::Table({{"league", 6},
                        {"position", 2},
                        {"reward", Value::Table({{"type", "soft"}, {"value", 100}})}})}});
    EXPECT_TRUE(core::DeepEquals(ended, expected)) << core::ToJson(ended);
    // The wallet is checked as well as the report, since the gold is granted by the same call that
    // announces it.
    EXPECT_EQ(Wallet("soft_currency", ann), gold + 100);
    // Told once: the same season again reports nothing and gives nothing.
    EXPECT_TRUE(
        core::DeepEquals(MainMenu(ann)->Get("league_process"), Value::Table({{"moved", false}})));
    EXPECT_EQ(Wallet("soft_currency", ann), gold + 100);

    // In the top league when January comes: its chest (type 4), opened for him.
    Store([&](server::Storage& s) { s.players().SetScore(ann.id, 2600); });
    // Uses up the report of the climb to the top league while it is still December, so the next
    // call has the season's end to tell.
    MainMenu(ann);  // the promotion
    // From 15 December to 15 January, past another month's end.
    clock().Advance(31 * 86400.0);
    const Value chest = MainMenu(ann)->Get("league_process");
    // Each level is asserted to be a table before the next lines look inside it, and the JSON text
    // shows what came instead.
    ASSERT_TRUE(chest.IsTable()) << core::ToJson(chest);
    EXPECT_EQ(chest.AsTable()->Get("status"), Value(8));
    const Value& end = chest.AsTable()->Get("endSeason");
    ASSERT_TRUE(end.IsTable()) << core::ToJson(chest);
    EXPECT_EQ(end.AsTable()->Get("league"), Value(1));
    // With 2600 points ann now stands above bob's 150.
    EXPECT_EQ(end.AsTable()->Get("position"), Value(1));
    const Value& reward = end.AsTable()->Get("reward");
    ASSERT_TRUE(reward.IsTable()) << core::ToJson(chest);
    EXPECT_EQ(reward.AsTable()->Get("type"), Value("chest"));
    EXPECT_EQ(reward.AsTable()->Get("value"), Value(4));
    const Value& datas = reward.AsTable()->Get("chest_datas");
    ASSERT_TRUE(datas.IsTable()) << core::ToJson(chest);
    // Either form is accepted, so this checks that the chest data is there and not what it holds.
    EXPECT_TRUE(datas.AsTable()->Get("chests_datas").IsTable() ||
                datas.AsTable()->Get("chests_datas").IsList());
    const Value& reveal = datas.AsTable()->Get("open_chest_reward");
    ASSERT_TRUE(reveal.IsTable()) << core::ToJson(chest);
    // The revealed chest must be of the same type as the reward's value above.
    EXPECT_EQ(reveal.AsTable()->Get("chest_type"), Value(4));
}

}  // namespace
