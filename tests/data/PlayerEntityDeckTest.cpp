/*
 * Checks how the deck of hero and item slots loads, how swaps and removals change it, and which
 * command each change sends. The deck is one shared instance, so SetUp loads the same JSON into it
 * for each test, after installing a recorder for outgoing calls. The table-driven test reloads the
 * deck and empties the recorder for each case, then compares heroes, items and sent commands with
 * the expected lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/PlayerEntityDeck.h"
#include "net/QGateway.h"
#include "support/EngineFixture.h"
#include "support/GatewayRecorder.h"

namespace {

using testsupport::RecordingSender;

class PlayerEntityDeckTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The recorder goes in before the deck is touched. Loading itself must send nothing:
        // CommandsCarryTheGatewaysDeviceFields expects exactly one call after SetUp and a single
        // replaceHero.
        sender = RecordingSender::Install();
        LoadDeck();
    }
    // The hero rows come in slot order 3, 1, 2, 4, so only a deck that sorts them reads 5, 6, 9,
    // 8. Item slot 2 holds id 0, which stands for an empty slot. The two lists use different key
    // names, "slot" with "id_hero" and "id_slot" with "id_item".
    void LoadDeck() {
        deck().LoadExternal(core::ParseJson(R"({
            "hero_deck": [{"slot": 3, "id_hero": 9}, {"slot": 1, "id_hero": 5},
                          {"slot": 2, "id_hero": 6}, {"slot": 4, "id_hero": 8}],
            "item_deck": [{"id_slot": 1, "id_item": 11, "cost_category": 1},
                          {"id_slot": 2, "id_item": 0, "cost_category": 1},
                          {"id_slot": 3, "id_item": 13, "cost_category": 2},
                          {"id_slot": 4, "id_item": 14, "cost_category": 3}]})"));
    }
    // Static, so the captureless lambdas in the case table can call it.
    static PlayerEntityDeck& deck() { return PlayerEntityDeck::instance(); }

    // The deck commands sent, as "Class_method {arguments without the device fields}".
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& call : sender->calls) {
            // The arguments are copied into a new table, so the recorded call keeps its device
            // fields for the test that checks them.
            core::Value args = core::Value::Table();
            for (const auto& [key, value] : *call.parameter.AsTable()) {
                if (key != core::Value("device") && key != core::Value("device_id") &&
                    key != core::Value("version")) {
                    args.AsTable()->Set(key, value);
                }
            }
            // The arguments are compared as JSON text, so an expected string must have its keys in
            // the order ToJson writes them.
            sent.push_back(call.target + "_" + call.method + " " + core::ToJson(args));
        }
        return sent;
    }
    std::vector<int32_t> Heroes() const { return deck().GetHeroesID(); }
    // One id per slot in list order, with 0 for an empty slot, so a comparison also shows gaps.
    std::vector<int32_t> Items() const {
        std::vector<int32_t> ids;
        for (const auto& slot : deck().GetItemSlots()) {
            ids.push_back(slot->itemID);
        }
        return ids;
    }

    std::shared_ptr<RecordingSender> sender;
};

TEST_F(PlayerEntityDeckTest, FreshDeckHasEightEmptySlots) {
    // A separate object rather than the shared instance, which SetUp has already filled.
    PlayerEntityDeck fresh;
    EXPECT_EQ(fresh.GetHeroesID(), (std::vector<int32_t>{0, 0, 0, 0}));
    ASSERT_EQ(fresh.GetItemSlots().size(), 4u);
    EXPECT_EQ(fresh.GetItemSlots()[3]->slot, 4);
    EXPECT_EQ(fresh.GetHeroSlotByHeroID(0)->slot, 1);  // id 0 finds the first empty slot
}

TEST_F(PlayerEntityDeckTest, LoadSortsBySlot) {
    EXPECT_EQ(Heroes(), (std::vector<int32_t>{5, 6, 9, 8}));
    // Slot numbers start at 1 while the list starts at 0: hero 9 is at index 2 here and answers to
    // GetHero(3). Slot 5 lies past the end and throws instead of returning 0.
    EXPECT_EQ(deck().GetHero(3), 9);
    EXPECT_EQ(deck().GetItemSlot(3)->cost_category, 2);
    EXPECT_EQ(deck().GetItemSlotByItemID(0)->slot, 2);
    EXPECT_TRUE(deck().containHero(8));
    EXPECT_FALSE(deck().containItem(12));
    EXPECT_THROW(deck().GetHero(5), std::out_of_range);
}

TEST_F(PlayerEntityDeckTest, EdgeCasesChangeTheDeckAndSendTheExactCommands) {
    // Each case holds one action and the complete state expected after it. An empty sent list
    // therefore asserts that no command went out.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<int32_t> heroes;
        std::vector<int32_t> items;
        std::vector<std::string> sent;
    };
    // The arguments are the id now in the target slot, the id to put there, the target slot and
    // the source slot, with -1 for an entity that comes from the collection. For heroes a last
    // flag says whether to send the command. With 5, 6, 9, 8 loaded, replaceHero(9, 5, 3, 1, true)
    // puts 5 into slot 3 and 9 back into slot 1, giving 9, 6, 5, 8. Removing an item is sent as
    // replaceItem with target slot 0.
    const Case cases[] = {
        {"a hero never goes into an empty slot",
         [] { deck().replaceHero(0, 7, 2, -1, true); },
         {5, 6, 9, 8},
         {11, 0, 13, 14},
         {}},
        {"a hero never empties a slot",
         [] { deck().replaceHero(6, 0, 2, -1, true); },
         {5, 6, 9, 8},
         {11, 0, 13, 14},
         {}},
        {"hero from the collection",
         [] { deck().replaceHero(6, 7, 2, -1, true); },
         {5, 7, 9, 8},
         {11, 0, 13, 14},
         {R"(PlayerEntityDeckGateway_replaceHero {"hero_id":7,"target_hero_slot":2})"}},
        {"hero 5 moved from slot 1 onto hero 9 in slot 3",
         [] { deck().replaceHero(9, 5, 3, 1, true); },
         {9, 6, 5, 8},
         {11, 0, 13, 14},
         {R"(PlayerEntityDeckGateway_replaceHero {"hero_id":5,"target_hero_slot":3})"}},
        {"the swap of a match tells nobody",
         [] { deck().replaceHero(9, 5, 3, 1, false); },
         {9, 6, 5, 8},
         {11, 0, 13, 14},
         {}},
        {"item into an empty slot",
         [] { deck().replaceItem(0, 12, 2, -1); },
         {5, 6, 9, 8},
         {11, 12, 13, 14},
         {R"(PlayerEntityDeckGateway_replaceItem {"item_id":12,"target_item_slot":2})"}},
        {"item moved onto an empty slot leaves its source empty",
         [] { deck().replaceItem(0, 11, 2, 1); },
         {5, 6, 9, 8},
         {0, 11, 13, 14},
         {R"(PlayerEntityDeckGateway_replaceItem {"item_id":11,"target_item_slot":2})"}},
        {"no item at all",
         [] { deck().replaceItem(0, 0, 2, 1); },
         {5, 6, 9, 8},
         {11, 0, 13, 14},
         {}},
        {"remove the item a slot holds",
         [] { deck().removeItemFromSlot(13, 3); },
         {5, 6, 9, 8},
         {11, 0, 0, 14},
         {R"(PlayerEntityDeckGateway_replaceItem {"item_id":13,"target_item_slot":0})"}},
        {"remove another item than the slot holds",
         [] { deck().removeItemFromSlot(11, 3); },
         {5, 6, 9, 8},
         {11, 0, 13, 14},
         {}},
        {"remove from slot 0",
         [] { deck().removeItemFromSlot(11, 0); },
         {5, 6, 9, 8},
         {11, 0, 13, 14},
         {}},
        {"remove from slot 5",
         [] { deck().removeItemFromSlot(11, 5); },
         {5, 6, 9, 8},
         {11, 0, 13, 14},
         {}},
    };
    for (const Case& c : cases) {
        LoadDeck();
        // Cleared after the reload and just before the action, so that only the action's own
        // commands are compared.
        sender->calls.clear();
        c.act();
        // EXPECT lets the remaining cases run after a failure, and the case name in the message
        // tells which one failed.
        EXPECT_EQ(Heroes(), c.heroes) << c.name;
        EXPECT_EQ(Items(), c.items) << c.name;
        EXPECT_EQ(Sent(), c.sent) << c.name;
    }
}

TEST_F(PlayerEntityDeckTest, CommandsCarryTheGatewaysDeviceFields) {
    deck().replaceHero(6, 7, 2, -1, true);
    // ASSERT stops the test here if nothing was sent, since the next line reads the first call.
    ASSERT_EQ(sender->calls.size(), 1u);
    const core::Table& args = *sender->calls[0].parameter.AsTable();
    // Values are compared with their type, so the ids and the version must be sent as integers,
    // not as text.
    EXPECT_EQ(args.Get("hero_id"), core::Value(int32_t{7}));
    EXPECT_EQ(args.Get("device"), core::Value("Linux"));
    EXPECT_EQ(args.Get("version"), core::Value(int32_t{1000000}));
}

TEST_F(PlayerEntityDeckTest, MalformedSlotEntriesAreSkippedWithAWarning) {
    // The capture must exist before the load, because the warnings are logged during it.
    core::LogCapture log;
    deck().LoadExternal(core::ParseJson(R"({
        "hero_deck": [{"slot": 2, "id_hero": 6}, {"slot": 1}, {"slot": "x", "id_hero": 3}, 7]})"));
    // Of the four entries only the first is usable: the second lacks its id, the third has text as
    // its slot and the last is a bare number. The warnings count entries from 0, so these are 1, 2
    // and 3. The load replaces the old heroes and does not fill the list up to four slots.
    EXPECT_EQ(Heroes(), (std::vector<int32_t>{6}));
    // A missing "item_deck" empties the item slots; the four items loaded by SetUp do not survive.
    EXPECT_TRUE(deck().GetItemSlots().empty());
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "hero_deck entry 1 skipped: no \"id_hero\""));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "hero_deck entry 2 skipped"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "hero_deck entry 3 skipped"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no \"item_deck\" list"));
}

}  // namespace
