// The match's store of both sides' deck items.
#include "match/control/hud/ItemInfo_Manager.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "data/EntityItemDatas.h"
#include "support/EngineFixture.h"

namespace {

using core::Value;
using PLAYER_ID = GameConstants::PLAYER_ID;

// Runs the store against a catalogue of three items. 201 and 203 share client id 7, for the lookup
// by client id, and 201 alone has tiers.
class ItemInfo_ManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Catalogue(201, 7, 30, Value::List({Tier(1, "{\"a\":1}"), Tier(2, "{\"a\":2}")}));
        Catalogue(202, 8, 50, Value::List());
        Catalogue(203, 7, 80, Value::List());
    }
    // The extras are JSON kept as plain text, and the tests compare them letter for letter.
    static Value Tier(int32_t tier, const char* extras) {
        return Value::Table({{"tier", tier},
                             {"number_required", 1},
                             {"cost", 10},
                             {"extras", extras},
                             {"description", "t"}});
    }
    // The record is filed under its id as text and repeats the id as a number inside.
    static void Catalogue(int32_t id, int32_t clientId, int32_t cost, Value tiers) {
        EntityItemDatas::instance().AddValue(
            std::to_string(id), Value::Table({{"id", id},
                                              {"name", "Item " + std::to_string(id)},
                                              {"league_id", 1},
                                              {"released", 1},
                                              {"rarity", 2},
                                              {"client_id", clientId},
                                              {"cost", cost},
                                              {"image_name", "icon_" + std::to_string(id)},
                                              {"tiers", tiers}}));
    }
    // Builds a side's deck with nothing but ids and tiers, so the costs, names and images that the
    // tests read back must come from the catalogue.
    static Value Side(std::initializer_list<std::pair<int32_t, int32_t>> idsAndTiers) {
        Value items = Value::List();
        for (const auto& [id, tier] : idsAndTiers) {
            items.AsList()->Add(Value::Table({{"id", id}, {"tier", tier}}));
        }
        return Value::Table({{"items", items}});
    }
    // The store is shared by the whole process, so each test calls Fill before it reads anything.
    ItemInfo_Manager& store() { return ItemInfo_Manager::instance(); }
};

TEST_F(ItemInfo_ManagerTest, KeysCountOnlyTheItemsTheCatalogueKnows) {
    // Item 999 is not in the catalogue and takes no key: 201 gets key 0, 202 gets key 1 and key 2
    // stays empty.
    store().Fill(Value::Table(
        {{"player1", Side({{201, 2}, {999, 1}, {202, 1}})}, {"player2", Side({{203, 1}})}}));
    ASSERT_EQ(store().player1ItemsInfo.size(), 2u);
    const ItemInfo_Manager::ItemInfo* second = store().GetItem(PLAYER_ID::PLAYER_1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 202);
    EXPECT_EQ(second->cost, 50);
    EXPECT_EQ(second->client_id, 8);
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 2), nullptr);
    // A side that has no deck gives null, as a key past the end does.
    EXPECT_EQ(store().GetItem(PLAYER_ID::NEUTRAL, 0), nullptr);
    const ItemInfo_Manager::ItemInfo* first = store().GetItem(PLAYER_ID::PLAYER_1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tier, 2);
    // The deck names tier 2, so the extras of the second tier are picked.
    EXPECT_EQ(first->tierJsonExtras, "{\"a\":2}");
    EXPECT_EQ(first->imageName, "icon_201");
    EXPECT_EQ(first->iData->name.value_or(""), "Item 201");
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_2, 0)->id, 203);
}

TEST_F(ItemInfo_ManagerTest, AMissingTierGivesEmptyExtrasAndClientIdsFindTheEarliestRecord) {
    // Item 201 has tiers 1 and 2 but the deck says 5. The item stays in the store, with empty
    // extras.
    store().Fill(Value::Table({{"player1", Side({{201, 5}, {203, 1}})}}));
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 0)->tierJsonExtras, "");
    // Two items of client id 7: the earlier one answers.
    EXPECT_EQ(store().GetItemByClientId(PLAYER_ID::PLAYER_1, 7)->id, 201);
    // The catalogue knows client id 8 as item 202, but this deck does not hold it; the lookup
    // searches the side's own items.
    EXPECT_EQ(store().GetItemByClientId(PLAYER_ID::PLAYER_1, 8), nullptr);
    // The message had no player2 at all, which leaves that side empty.
    EXPECT_EQ(store().GetItemByClientId(PLAYER_ID::PLAYER_2, 7), nullptr);
    // A new match start replaces everything.
    store().Fill(Value::Table({{"player2", Side({{202, 1}})}}));
    // Side 1 is missing from the second message, so its earlier items must be gone and not kept.
    EXPECT_TRUE(store().player1ItemsInfo.empty());
    EXPECT_EQ(store().GetItemByClientId(PLAYER_ID::PLAYER_2, 8)->id, 202);
}

TEST_F(ItemInfo_ManagerTest, EntriesOfTheWrongShapeAreSkipped) {
    // Three of the four are dropped: an id given as text is not converted, a bare number is no
    // table, and a table without an id names no item. Item 202 survives and gets key 0, as skipped
    // entries use up no keys.
    Value items = Value::List({Value::Table({{"id", "201"}}), Value(3), Value::Table({{"tier", 1}}),
                               Value::Table({{"id", 202}})});
    store().Fill(Value::Table(
        {{"player1", Value::Table({{"items", items}})}, {"player2", Value("nothing")}}));
    ASSERT_EQ(store().player1ItemsInfo.size(), 1u);
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 0)->id, 202);
    // An entry without a tier is kept and reads as tier 0.
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 0)->tier, 0);
    EXPECT_TRUE(store().player2ItemsInfo.empty());
}

TEST_F(ItemInfo_ManagerTest, AServersStartMessageFillsTheDecksThroughTheCatalogueOnly) {
    // A match server's "7": cards by id and tier. A card that claims to be whole (its own
    // cost and client id) is read through the catalogue like any other; a wrongly typed
    // side is left out.
    const auto start = platform::SocketObject::FromJson(
        R"({"player_id":1,"player1":{"items":[{"id":201,"tier":1},)"
        R"({"id":203,"tier":1,"client_id":7,"cost":1,"image_name":"x"}]},)"
        R"("player2":{"items":"none"}})");
    // Announced before the Fill line, since the warning is raised while that line runs.
    core::Log::ExpectMessage(core::LogLevel::Warning, "the deck of player2 is left out");
    store().Fill(ItemInfo_Manager::DecksOf(start, "match"), ItemInfo_Manager::WholeCards::Ignored);
    ASSERT_EQ(store().player1ItemsInfo.size(), 2u);
    // The card claimed a cost of 1; the catalogue's 80 wins because whole cards are ignored.
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 1)->cost, 80);
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 1)->imageName, "icon_203");
    EXPECT_TRUE(store().player2ItemsInfo.empty());
    // The one-device match's own cards are taken whole.
    store().Fill(ItemInfo_Manager::DecksOf(start, "replay"));
    // Filled without that option, the same card answers with its own cost of 1.
    EXPECT_EQ(store().GetItem(PLAYER_ID::PLAYER_1, 1)->cost, 1);
}

}  // namespace
