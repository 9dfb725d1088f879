// The item slots: the slot table, the activation of a side's choice at the start of its own
// turn, upgrades in place, emptied slots, the records and their playback, and the shop's prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/QGAnalytics.h"
#include "core/Log.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/ItemArena.h"
#include "match/session/Round_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using Items = Player_Items;

// Heroes 0 to 3 belong to side 1, the local side, and heroes 4 to 7 to side 2. The tests lean on
// that split when they check who gained an alteration.
class ItemSlotsTest : public matchtest::ItemFixture {
protected:
    // Sums the alterations a hero carries for one characteristic. It leaves out the hero's base
    // value, so a hero no item touches answers 0.
    float Caract(int32_t heroId, const char* caract) {
        return hero(heroId).get_heroAlterationMgr().GetCaractAlterationsValue(caract);
    }
    // The records' (owner, id, level, slot) in order.
    static std::vector<std::vector<int32_t>> Activations(
        const std::vector<MoveRecordFormat::ItemInfo>& records) {
        // Flattens each record to four plain numbers so that a whole move can be compared in one
        // expectation, order included. {1, ITEM_RAM, 0, 1} reads as side 1, the ram, level 0, slot
        // 1. The args are left out and need their own check.
        std::vector<std::vector<int32_t>> out;
        for (const auto& r : records) {
            out.push_back({r.owner, r.idItem, r.upgrade, r.index});
        }
        return out;
    }
};

TEST_F(ItemSlotsTest, EachItemBelongsToTheSlotOfItsTypeAndSlotsStartEmpty) {
    // Ids 0 to 2 go to slot 0, 3 to 5 to slot 1 and 6 to 8 to slot 2. An item's type is therefore
    // also the index of the one slot that may hold it.
    const std::vector<int32_t> types = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int32_t id = 0; id < Items::kItemCount; ++id) {
        EXPECT_EQ(Items::ITEMS_TYPES[static_cast<size_t>(id)], types[static_cast<size_t>(id)]);
        EXPECT_EQ(Items::CreateItem(id, PLAYER_ID::PLAYER_2, 1)->GetID(), id);
    }
    EXPECT_EQ(Items::AnalyticsName(Items::ITEM_LIGHTNING), "ligthning");
    // The analytics name is separate from the constant's name, so renaming an item in code must
    // leave this string as it is.
    EXPECT_EQ(Items::AnalyticsName(Items::ITEM_ARMOR), "marauder_cape");
    // Id 9 is one past the ids in the table above and gets an empty name instead of a read past
    // the end.
    EXPECT_EQ(Items::AnalyticsName(9), "");
    StartDecider();
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        // An empty slot still holds an item object, with id -1 and level 0, so callers can loop
        // over the three slots without testing for null.
        EXPECT_EQ(items().GetActivateItemIDs(side), (std::vector<int32_t>{-1, -1, -1}));
        for (const auto& slot : *items().GetSlots(side)) {
            EXPECT_EQ(slot->GetUpgrade(), 0);
            EXPECT_EQ(slot->GetOWner(), side);
        }
    }
}

TEST_F(ItemSlotsTest, AnEmptySlotAnswersEveryHookWithNothing) {
    // Built directly with id -1, the way an empty slot is represented, so the base class's own
    // answers are what is tested.
    ItemBase empty(-1, PLAYER_ID::PLAYER_1, 0);
    EXPECT_EQ(empty.OnHitTower(nullptr, nullptr), nullptr);
    EXPECT_EQ(empty.OnHitCore(nullptr, nullptr), nullptr);
    // The base hook does no more than store the level. That lets an empty slot follow the shop's
    // level without holding anything.
    empty.OnUpgrade(2);
    EXPECT_EQ(empty.GetUpgrade(), 2);
    EXPECT_EQ(empty.GetID(), -1);
    EXPECT_EQ(empty.GetOWner(), PLAYER_ID::PLAYER_1);
}

// The journal items write one line per hook call, as "id:hook:side". "5:OnSwitchTurn:1" is the
// boot (5) of side 1 hearing the turn switch.
TEST_F(ItemSlotsTest, TheTurnStartCountsEveryItemThenAppliesTheLocalChoiceOnce) {
    UseJournalItems();
    StartDecider();
    // ActivateItem takes effect at once and takes side, id, level and slot. OnCloseShop only
    // stores a choice until the side's next turn starts.
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_HORN, 0, 0);
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_BOOT, 0, 1);
    items().OnCloseShop(std::vector<int32_t>{Items::ITEM_MUMMY, Items::ITEM_BOOT, -1});
    // Drops what the set-up wrote, so the comparison below covers the turn start alone.
    journal.clear();
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // The switch goes first to the items already held, on both sides, and only then is the choice
    // applied. The mummy (1) therefore hears its activation but not this switch, and the boot,
    // already held at level 0, is not activated again.
    EXPECT_EQ(journal, (std::vector<std::string>{"5:OnSwitchTurn:1", "2:OnSwitchTurn:2",
                                                 "1:OnActivation:1"}));
    // Applying the choice empties the waiting list, which is what keeps it from being applied
    // twice.
    EXPECT_TRUE(items().GetNextActiveItemIDs().empty());
    EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_1),
              (std::vector<int32_t>{Items::ITEM_MUMMY, Items::ITEM_BOOT, -1}));
    // Used once: the next own turn changes nothing.
    journal.clear();
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // The mummy, the boot and the other side's horn each hear the switch. A fourth line would mean
    // the used choice was applied again.
    EXPECT_EQ(journal.size(), 3u);  // the three switches only
    // In the opponent's turn nothing is applied, and the choice waits.
    items().OnCloseShop(std::vector<int32_t>{Items::ITEM_HORN, -1, -1});
    StartTurnOf(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_HORN), -1);
    // All three entries still wait, the two -1 entries included, since an entry's position is its
    // slot.
    EXPECT_EQ(items().GetNextActiveItemIDs().size(), 3u);
}

TEST_F(ItemSlotsTest, AChoiceGivesTheSidesHeroesTheItemsAlterationsAndRecordsOnlyChanges) {
    StartDecider();
    // A -1 in a choice means no item in that slot. Slot 0 is already empty, so it leaves no record
    // below.
    items().OnCloseShop(std::vector<int32_t>{-1, Items::ITEM_RAM, Items::ITEM_CATALYST});
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // Both items raise life and their amounts add up, while only the ram gives speed.
    const float life = Amount("RAM_HEALTH", 0) + Amount("CATALYST_HEALTH", 0);
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_FLOAT_EQ(Caract(id, "life"), life);
        EXPECT_FLOAT_EQ(Caract(id, "speed"), Amount("RAM_SPEED", 0));
    }
    // The opponents must stay at 0: an item's alterations go to its owner's heroes only.
    for (int32_t id = 4; id < 8; ++id) {
        EXPECT_FLOAT_EQ(Caract(id, "life"), 0.0f);
    }
    // The same ram at the same level is left alone; the catalyst gives way to the bomb.
    items().OnCloseShop(std::vector<int32_t>{-1, Items::ITEM_RAM, Items::ITEM_BOMB});
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // Only the catalyst's share of life is taken back. Removing every life alteration of the hero
    // would lose the ram's share as well.
    EXPECT_FLOAT_EQ(Caract(0, "life"), Amount("RAM_HEALTH", 0));
    EXPECT_EQ(hero(0).get_heroAlterationMgr().hasCaractAlterations("life"), true);
    const auto records = ItemRecords(FinishMove());
    // The ram appears once although it was chosen twice, because an unchanged id and level in a
    // slot records nothing. The bomb's record alone tells a peer that slot 2 changed; the
    // catalyst's end has no record of its own.
    EXPECT_EQ(Activations(records),
              (std::vector<std::vector<int32_t>>{{1, Items::ITEM_RAM, 0, 1},
                                                 {1, Items::ITEM_CATALYST, 0, 2},
                                                 {1, Items::ITEM_BOMB, 0, 2}}));
    for (const auto& r : records) {
        // Activation records carry no arguments.
        EXPECT_EQ(r.args, nullptr);
    }
}

// An upgrade must change the existing alterations rather than end the item and activate it again,
// which is why the test keeps hold of the objects given at level 0.
TEST_F(ItemSlotsTest, ANewShopLevelUpgradesTheHeldItemsInPlace) {
    UseJournalItems();
    StartDecider();
    items().OnCloseShop(std::vector<int32_t>{Items::ITEM_HORN, Items::ITEM_ARMOR, -1});
    StartTurnOf(PLAYER_ID::PLAYER_1);
    const auto* given = items().GetCaractAlterations(PLAYER_ID::PLAYER_1, Items::ITEM_HORN);
    ASSERT_NE(given, nullptr);
    // One entry for each of the side's four heroes, each pairing a hero with its list of
    // alterations.
    ASSERT_EQ(given->size(), 4u);
    const auto first = (*given)[0].second;  // life, then vision range
    // Raising the shop does not touch the held items yet. They take level 1 when the next own turn
    // starts, after the shop is closed.
    EXPECT_TRUE(items().UpgradeShop());
    items().OnCloseShop();  // keep the current items
    journal.clear();
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // The number after the hook's name is the new level, so "2:OnUpgrade1:1" is the horn (2) of
    // side 1 reaching level 1. Counting is used because the turn switch writes lines too.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "2:OnUpgrade1:1"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "3:OnUpgrade1:1"), 1);
    // An activation here would mean the horn was replaced, with its alterations given a second
    // time.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "2:OnActivation:1"), 0);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_HORN), 1);
    // The same alteration objects, with the new amounts: nothing added beside them.
    EXPECT_EQ(items().GetCaractAlterations(PLAYER_ID::PLAYER_1, Items::ITEM_HORN)->at(0).second,
              first);
    // The objects saved before the upgrade now show the level 1 amounts, so whoever holds them
    // sees the new value without fetching them again.
    EXPECT_FLOAT_EQ(first[0]->value, Amount("WARHORN_HP", 1));
    EXPECT_FLOAT_EQ(first[1]->value, Amount("WARHORN_VISION", 1));
    // The total is the horn's and the armor's level 1 amounts alone. Any level 0 share left behind
    // would make it too large.
    EXPECT_FLOAT_EQ(Caract(0, "life"), Amount("WARHORN_HP", 1) + Amount("CLOAK_HEALTH", 1));
    const auto records = ItemRecords(FinishMove());
    // The empty slot 2 takes the new level too, as a record of id -1.
    EXPECT_EQ(Activations(records), (std::vector<std::vector<int32_t>>{{1, Items::ITEM_HORN, 0, 0},
                                                                       {1, Items::ITEM_ARMOR, 0, 1},
                                                                       {1, Items::ITEM_HORN, 1, 0},
                                                                       {1, Items::ITEM_ARMOR, 1, 1},
                                                                       {1, -1, 1, 2}}));
}

TEST_F(ItemSlotsTest, ChoosingNoItemEndsTheHeldOneAndTakesItsAlterationsBack) {
    UseJournalItems();
    StartDecider();
    items().OnCloseShop(std::vector<int32_t>{-1, Items::ITEM_BOOT, -1});
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // The speed must be there first, otherwise the zeros checked further down would prove nothing.
    EXPECT_FLOAT_EQ(Caract(2, "speed"), Amount("BOOTS_SPEED", 0));
    journal.clear();
    items().OnCloseShop(std::vector<int32_t>{-1, -1, -1});
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // Searched for rather than compared whole, since the turn start writes other lines around it.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "5:OnEndActivation:1"), journal.end());
    EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_1), (std::vector<int32_t>{-1, -1, -1}));
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_FLOAT_EQ(Caract(id, "speed"), 0.0f);
    }
    const auto records = ItemRecords(FinishMove());
    // The first record is the boot's activation and the second empties the slot.
    ASSERT_EQ(records.size(), 2u);
    // Id -1 together with the slot index is how a record says that a slot was emptied. Without the
    // index a peer could not tell which one.
    EXPECT_EQ(records[1].idItem, -1);
    EXPECT_EQ(records[1].index, 1);
}

TEST_F(ItemSlotsTest, AChoiceOrRecordOutOfRangeChangesNothing) {
    StartDecider();
    // Created before the calls below, so that it is there to catch their warnings.
    core::LogCapture capture;
    // ActivateItems applies a list at once, each position being a slot. The ids 9 and -2 are
    // skipped without stopping the rest, so the bomb still lands in slot 2.
    items().ActivateItems({9, -2, Items::ITEM_BOMB, Items::ITEM_BOMB});  // the fourth: no slot
    EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_1),
              (std::vector<int32_t>{-1, -1, Items::ITEM_BOMB}));
    // The slots run from 0 to 2, so slot 3 is refused.
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_MUMMY, 0, 3);
    // Only the two players have slots; the neutral side has none to fill.
    items().ActivateItem(PLAYER_ID::NEUTRAL, Items::ITEM_MUMMY, 0, 0);
    // The arguments are owner, id, level, slot and args. These three calls each break one rule:
    // owner 3, then level 5, then id 12.
    items().ItemReplay(3, Items::ITEM_MUMMY, 0, 0, nullptr);
    items().ItemReplay(1, Items::ITEM_MUMMY, 5, 0, nullptr);
    items().ItemReplay(1, 12, 0, 0, nullptr);
    EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_1),
              (std::vector<int32_t>{-1, -1, Items::ITEM_BOMB}));
    // Shows that at least one refusal was logged. It does not count one warning per call.
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "out of range"));
}

TEST_F(ItemSlotsTest, HasItemActiveAnswersTheLevelOrMinusOne) {
    StartDecider();
    // Level 0 is a real level, so callers must compare with -1 and not treat the answer as true or
    // false.
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST), -1);
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST, 0, 2);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST), 0);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_2, Items::ITEM_CATALYST), -1);
    // Activating the same item again at a higher level raises the one already in the slot.
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST, 2, 2);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST), 2);
    // Slots 0 and 1 are empty here and hold id -1, yet asking for -1 must not find them.
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, -1), -1);
    EXPECT_EQ(items().GetItemWithID(PLAYER_ID::PLAYER_1, Items::ITEM_BOMB), nullptr);
}

TEST_F(ItemSlotsTest, TheShopRisesTwoLevelsWithItsCosts) {
    StartDecider();
    struct Row {
        int32_t level;
        int32_t next;
        int32_t remaining;
    };
    std::vector<Row> seen;
    std::vector<bool> answers;
    // Each pass reads the state before it upgrades, so row i shows the shop after i calls. The
    // third call is made with the shop already at the top.
    for (int i = 0; i < 3; ++i) {
        seen.push_back({items().GetCurrentUpgrade(), items().GetNextUpgradeCost(),
                        items().GetTotalRemainingUpgradeCost()});
        answers.push_back(items().UpgradeShop());
    }
    // The answer does not say whether the call raised the level. The second call returns false
    // although it takes the shop from 1 to 2; true comes only from the call that leaves a level
    // still to buy.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(items().GetCurrentUpgrade(), 2);
    // Each row is level, next cost, remaining cost. At level 0 the remainder is 10 + 25 = 35,
    // after the first purchase it is 25, and at the top both costs are 0.
    const std::vector<std::vector<int32_t>> expected = {{0, 10, 35}, {1, 25, 25}, {2, 0, 0}};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ((std::vector<int32_t>{seen[i].level, seen[i].next, seen[i].remaining}),
                  expected[i]);
    }
    // The total and the two level costs are fixed prices, unchanged by what has been bought.
    EXPECT_EQ(items().GetTotalUpgradeCost(), 35);
    EXPECT_EQ(items().GetUpgradeCostLevel2(), 10);
    EXPECT_EQ(items().GetUpgradeCostLevel3(), 25);
}

TEST_F(ItemSlotsTest, TheKeysCostFollowsTheLogisticCurveRoundedUp) {
    StartDecider();
    // L 100, k 0.5, x0 3: 100 / (1 + e^(-0.5 (n - 3))).
    const std::vector<std::pair<int32_t, int32_t>> table = {
        {1, 27},   // 26.894
        {2, 38},   // 37.754
        {3, 50},   // half of L exactly
        {4, 63},   // 62.246
        {5, 74},   // 73.106
        {11, 99},  // 98.201
    };
    // The counter starts at the first opening, so the price for n needs n - 1 increments. The
    // table must stay in rising order because nothing here lowers the counter.
    int32_t opened = 1;
    for (const auto& [n, price] : table) {
        while (opened < n) {
            items().IncrementShopOpenedCounter();
            ++opened;
        }
        // For n = 4 the curve gives 62.246 and the price is 63, where rounding to nearest would
        // give 62. The rows for 5 and 11 tell the two roundings apart as well.
        EXPECT_EQ(items().GetNextKeysCost(), price) << "opening " << n;
    }
}

// Both sides hold a bomb, so the id alone cannot pick the receiver; the owner in the record has
// to.
TEST_F(ItemSlotsTest, ArgumentRecordsReachOnlyTheSidesItemOfThatId) {
    UseJournalItems();
    StartDecider();
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_BOMB, 0, 2);
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_BOMB, 0, 2);
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_HORN, 0, 0);
    journal.clear();
    RecordArgs args;
    args.Set("bomb_src", "3");
    // Level -1 and slot -1 mark a record that carries arguments for a held item and does not
    // activate one.
    items().ItemReplay(2, Items::ITEM_BOMB, -1, -1, &args);
    items().ItemReplay(2, Items::ITEM_MISSILE, -1, -1, &args);  // held by nobody: dropped
    // A single line: side 1's bomb and side 2's horn stay silent, and the missile's record finds
    // no item.
    EXPECT_EQ(journal, (std::vector<std::string>{"7:OnReceiveReplayArgs:2"}));
}

TEST_F(ItemSlotsTest, APeersActivationCountsOnlyForTheSideWhoseMoveIsPlaying) {
    StartDecider();
    core::LogCapture capture;
    // Sets the turn directly, without the work of a turn start, so only the check on the record's
    // owner is exercised.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    items().ItemReplay(1, Items::ITEM_ARMOR, 0, 1, nullptr);  // side 1 is the local one
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_ARMOR), -1);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "that side's move is not playing"));
    // The same kind of record passes for side 2, whose move is playing, and brings its own level,
    // 2.
    items().ItemReplay(2, Items::ITEM_ARMOR, 2, 1, nullptr);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_2, Items::ITEM_ARMOR), 2);
    // A replay carries both sides' moves.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::REPLAY;
    // This is the very call refused above, and the turn is still side 2's. Only the game mode has
    // changed.
    items().ItemReplay(1, Items::ITEM_ARMOR, 0, 1, nullptr);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_ARMOR), 0);
}

TEST_F(ItemSlotsTest, TheOtherClientAndAReplayReachTheSameItemsAndAlterations) {
    StartDecider();
    // Raised before the choice, so the items enter at level 1 and the records have to carry a
    // level other than 0.
    items().UpgradeShop();
    items().OnCloseShop(std::vector<int32_t>{Items::ITEM_LIGHTNING, Items::ITEM_BOOT, -1});
    StartTurnOf(PLAYER_ID::PLAYER_1);
    // Within the same move the lightning stays, the boot's slot is emptied and the missile fills
    // slot 2, so the records cover keeping, emptying and adding.
    items().ActivateItems({Items::ITEM_LIGHTNING, -1, Items::ITEM_MISSILE});
    const auto moves = FinishMove();
    // Read before StartWatcher, which sets up another client in place of this one.
    const matchtest::ClientState live = matchtest::ReadClientState();
    const auto ids = items().GetActivateItemIDs(PLAYER_ID::PLAYER_1);
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        Replay(moves);
        EXPECT_EQ(matchtest::ReadClientState(), live);
        EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_1), ids);
        // The watcher never raised its own shop, so level 1 can only have come from the record.
        EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_LIGHTNING), 1);
    }
}

// Each entry point reaches the hook of the side's items it names, in slot order.
TEST_F(ItemSlotsTest, EveryEventReachesTheItemsOfTheSideItConcerns) {
    UseJournalItems();
    StartDecider();
    // Side 1 holds the mummy (0) and the boot (1); side 2 the horn (0) and the ram (1).
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_MUMMY, 0, 0);
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_BOOT, 0, 1);
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_HORN, 0, 0);
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_RAM, 0, 1);
    HeroScript* ally = &hero(0);   // side 1
    HeroScript* enemy = &hero(4);  // side 2
    TowerScript* tower = control().FullTowersList().front().get();
    // The tower cases below expect side 1 to hear them, which holds only while this tower belongs
    // to side 1.
    ASSERT_EQ(tower->owner, PLAYER_ID::PLAYER_1);
    const std::vector<std::string> side1 = {"1", "5"};
    const std::vector<std::string> side2 = {"2", "4"};
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::vector<std::string> expected;
    };
    // Builds the expected lines in the order of the ids given, which is slot order: the mummy (1)
    // before the boot (5).
    auto heard = [&](const std::vector<std::string>& ids, const std::string& hook,
                     const std::string& side) {
        std::vector<std::string> out;
        for (const auto& id : ids) {
            out.push_back(id + ":" + hook + ":" + side);
        }
        return out;
    };
    // Takes the first list by value and appends to that copy. The order matters where both sides
    // hear an event.
    auto both = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Which side hears an event depends on the hook. A hit is heard by the side of the second
    // hero, a resurrection by the opponents of the risen hero, and a tower event by the tower's
    // owner. A death and a change of allegiance reach the hero's own side first, then the other.
    const std::vector<Case> cases = {
        {"kill", [&] { items().OnKill(ally, enemy, {}); }, heard(side1, "OnKill", "1")},
        {"qte", [&] { items().OnSuccessQTE(PLAYER_ID::PLAYER_2, nullptr); },
         heard(side2, "OnSuccessQTE", "2")},
        {"hit", [&] { items().OnHitOpponent(ally, enemy); }, heard(side2, "OnHitOpponent", "2")},
        {"collide replay", [&] { items().OnHeroesCollideReplay(ally, enemy); },
         both(heard(side1, "OnHeroesCollideReplay0", "1"),
              heard(side2, "OnHeroesCollideReplay4", "2"))},
        {"resurrection", [&] { items().OnHereoResurrection(enemy); },
         heard(side1, "OnOpponnentHereoResurrection", "1")},
        {"move", [&] { items().OnMove(enemy); }, heard(side2, "OnMove", "2")},
        {"movement", [&] { items().OnMovement(ally, {}, {}); }, heard(side1, "OnMovement", "1")},
        {"end move", [&] { items().OnEndMove(ally); }, heard(side1, "OnEndMove", "1")},
        {"dead", [&] { items().OnDead(enemy); },
         both(heard(side2, "OnDead", "2"), heard(side1, "OnEnnemyDead", "1"))},
        {"level", [&] { items().OnLevelUp(PLAYER_ID::PLAYER_2); }, heard(side2, "OnLevelUp", "2")},
        {"visibility", [&] { items().OnHeroSetVisibility(ally, false); },
         heard(side1, "OnHeroSetVisibility", "1")},
        {"area enter", [&] { items().OnHeroAllyEnterTowerCatalyseurCollider(ally, tower); },
         heard(side1, "OnHeroAllyEnterTowerCatalyseurCollider", "1")},
        {"area exit", [&] { items().OnHeroAllyExitTowerCatalyseurCollider(ally, tower); },
         heard(side1, "OnHeroAllyExitTowerCatalyseurCollider", "1")},
        {"play", [&] { items().OnHeroPlay(enemy); }, heard(side2, "OnHeroPlay", "2")},
        {"lose hp", [&] { items().OnHeroLoseHP(ally, 10); }, heard(side1, "OnHeroLoseHP", "1")},
        {"hp", [&] { items().OnHeroHPChanged(enemy); }, heard(side2, "OnHeroHPChanged", "2")},
        {"collider off", [&] { items().OnHeroColliderDisabled(enemy); },
         heard(side2, "OnHeroColliderDisabled", "2")},
        {"tower down", [&] { items().OnTowerDestroy(tower); }, heard(side1, "OnTowerDestroy", "1")},
        {"tower hit", [&] { items().OnHitTower(tower, enemy); }, heard(side1, "OnHitTower", "1")},
        {"recall", [&] { items().OnHeroRecall(ally); }, heard(side1, "OnHeroRecall", "1")},
        {"allegiance", [&] { items().OnHeroChangeAllegiance(enemy); },
         both(heard(side2, "OnHeroChangeAllegiance", "2"),
              heard(side1, "OnHeroChangeAllegiance", "1"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a case does not depend on those before it.
        journal.clear();
        c.raise();
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(ItemSlotsTest, AStructureHitAnswersTheLastHeroAnItemNamed) {
    UseJournalItems();
    StartDecider();
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_MUMMY, 0, 0);
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST, 0, 2);
    TowerScript* tower = control().FullTowersList().front().get();
    // The items are asked but name no hero yet, so the answer is null.
    EXPECT_EQ(items().OnHitTower(tower, &hero(4)), nullptr);
    Journal(PLAYER_ID::PLAYER_1, Items::ITEM_MUMMY)->answer = &hero(1);
    EXPECT_EQ(items().OnHitTower(tower, &hero(4)), &hero(1));
    Journal(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST)->answer = &hero(2);
    // Slot 0 names hero 1 and slot 2 names hero 2. The slots are asked in order and a later answer
    // replaces an earlier one, so hero 2 wins.
    EXPECT_EQ(items().OnHitTower(tower, &hero(4)), &hero(2));
    // Both items would still name a hero, so the null comes from the missing tower.
    EXPECT_EQ(items().OnHitTower(nullptr, &hero(4)), nullptr);
}

// A recording analytics service.
class RecordingAnalytics : public QGAnalyticsService {
public:
    // Turns each parameter into one line, "name key=value", so an event with two parameters would
    // give two lines.
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        for (const auto& [key, value] : parameters) {
            events.push_back(name + " " + key + "=" + std::to_string(value.ToInt64()));
        }
    }
    std::vector<std::string> events;
};

TEST_F(ItemSlotsTest, ClosingTheShopLogsEachChosenItem) {
    StartDecider();
    auto recorder = std::make_shared<RecordingAnalytics>();
    // The service is shared by the whole process, so it has to be put back below or later tests
    // would report to this recorder.
    QGAnalyticsService::SetCurrent(recorder);
    items().OnCloseShop(std::vector<int32_t>{Items::ITEM_HORN, -1, Items::ITEM_MISSILE});
    // The events are sent when the shop closes, before any turn starts. The -1 entry sends
    // nothing.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Items foghorn=1", "Items missile=1"}));
    QGAnalyticsService::SetCurrent(nullptr);
    // Without a back end the events go to the log, which says so.
    core::LogCapture capture;
    items().OnCloseShop(std::vector<int32_t>{Items::ITEM_BOOT, -1, -1});
    EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "Items boot=1"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "not available"));
}

}  // namespace
