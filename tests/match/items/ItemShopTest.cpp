// The item shop's rules (offers, prices, payment) as the HUD's window and the computer player
// use them, and each side's own shop on one device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Log.h"

#include "match/computer/PlayerAIItems.h"
#include "match/control/PlayerControl.h"
#include "match/items/ItemArena.h"
#include "match/items/slots/ItemShop.h"
#include "match/session/Resources_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using Items = Player_Items;
using Choice = std::vector<int32_t>;

class ItemShopTest : public matchtest::ItemFixture {
protected:
    static void SetGold(int32_t gold) {
        Resources_Manager::instance->resourcesCounter[GameConstants::RESOURCE_GOLD] = gold;
    }
    static int32_t Gold() { return ItemShop::Gold(); }
};

TEST_F(ItemShopTest, EachSlotOffersTheThreeItemsOfItsType) {
    EXPECT_EQ(ItemShop::Offer(0),
              (Choice{Items::ITEM_LIGHTNING, Items::ITEM_MUMMY, Items::ITEM_HORN}));
    EXPECT_EQ(ItemShop::Offer(1), (Choice{Items::ITEM_ARMOR, Items::ITEM_RAM, Items::ITEM_BOOT}));
    EXPECT_EQ(ItemShop::Offer(2),
              (Choice{Items::ITEM_CATALYST, Items::ITEM_BOMB, Items::ITEM_MISSILE}));
}

TEST_F(ItemShopTest, AChangeCostsAnOpeningAKeptChoiceNothingAndALevelItsPrice) {
    StartDecider();
    // The fixture's curve [100, 0.5, 3]: 27 keys at the first opening, 38 at the second.
    SetGold(100);
    ASSERT_EQ(ItemShop::ChoicePrice(items(), {-1, Items::ITEM_RAM, -1}), 27);
    EXPECT_TRUE(ItemShop::Confirm(items(), {-1, Items::ITEM_RAM, -1}));
    EXPECT_EQ(Gold(), 73);
    EXPECT_EQ(items().GetNextActiveItemIDs(), (Choice{-1, Items::ITEM_RAM, -1}));
    // The same choice again is free; a change now costs the second opening.
    EXPECT_EQ(ItemShop::ChoicePrice(items(), {-1, Items::ITEM_RAM, -1}), 0);
    EXPECT_TRUE(ItemShop::Confirm(items(), {-1, Items::ITEM_RAM, -1}));
    EXPECT_EQ(Gold(), 73);
    EXPECT_EQ(ItemShop::ChoicePrice(items(), {Items::ITEM_HORN, Items::ITEM_RAM, -1}), 38);
    // Not enough gold, or an item offered for another slot: nothing paid, nothing changed.
    SetGold(30);
    EXPECT_FALSE(ItemShop::Confirm(items(), {Items::ITEM_HORN, Items::ITEM_RAM, -1}));
    {
        core::LogCapture refused;
        EXPECT_FALSE(ItemShop::Confirm(items(), {Items::ITEM_RAM, -1, -1}));
        EXPECT_TRUE(refused.Contains(core::LogLevel::Warning, "item 4 is not offered for slot 0"));
    }
    EXPECT_FALSE(ItemShop::Confirm(items(), {Items::ITEM_HORN}));
    EXPECT_EQ(Gold(), 30);
    EXPECT_EQ(items().GetNextActiveItemIDs(), (Choice{-1, Items::ITEM_RAM, -1}));
    // A level (10) keeps the choice, which the next own turn applies at that level.
    EXPECT_TRUE(ItemShop::BuyUpgrade(items()));
    EXPECT_EQ(Gold(), 20);
    EXPECT_EQ(items().GetCurrentUpgrade(), 1);
    EXPECT_FALSE(ItemShop::BuyUpgrade(items()));  // the second level costs 25
    EXPECT_EQ(Gold(), 20);
    StartTurnOf(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_1), (Choice{-1, Items::ITEM_RAM, -1}));
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_RAM), 1);
    // With the items in place, a level bought later re-levels them at the next own turn.
    SetGold(25);
    EXPECT_TRUE(ItemShop::BuyUpgrade(items()));
    EXPECT_FALSE(ItemShop::BuyUpgrade(items()));  // no third level
    StartTurnOf(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_RAM), 2);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(ItemShopTest, OnOneDeviceEachSideKeepsItsOwnChoiceAndLevel) {
    StartDecider(GAME_MODE::LOCAL);
    SetGold(100);
    control().SetPlayerOwner(PLAYER_ID::PLAYER_1);
    ASSERT_TRUE(ItemShop::Confirm(items(), {Items::ITEM_MUMMY, -1, -1}));
    ASSERT_TRUE(ItemShop::BuyUpgrade(items()));
    // Side 2's turn: its shop is its own, and side 1's choice waits for side 1's turn.
    control().SetPlayerOwner(PLAYER_ID::PLAYER_2);
    StartTurnOf(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(items().GetActivateItemIDs(PLAYER_ID::PLAYER_2), (Choice{-1, -1, -1}));
    EXPECT_EQ(items().GetCurrentUpgrade(), 0);
    EXPECT_TRUE(items().GetNextActiveItemIDs().empty());
    control().SetPlayerOwner(PLAYER_ID::PLAYER_1);
    StartTurnOf(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(items().HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_MUMMY), 1);
}

TEST_F(ItemShopTest, TheComputerPlayerFillsEverySlotBuysALevelAndSwapsNowAndThen) {
    StartDecider();
    PlayerAIItems ai;
    ai.random.Seed(7);
    // Below the power of purchases nothing is bought.
    SetGold(200);
    ai.Run(items(), 150, 200);
    EXPECT_EQ(Gold(), 200);
    EXPECT_TRUE(items().GetNextActiveItemIDs().empty());
    // At the power: the level (10), then one offered item per slot (27).
    ai.Run(items(), 250, 200);
    EXPECT_EQ(items().GetCurrentUpgrade(), 1);
    const Choice chosen = items().GetNextActiveItemIDs();
    ASSERT_EQ(chosen.size(), 3u);
    for (int32_t slot = 0; slot < 3; ++slot) {
        const Choice offer = ItemShop::Offer(slot);
        EXPECT_NE(std::find(offer.begin(), offer.end(), chosen[static_cast<size_t>(slot)]),
                  offer.end())
            << slot;
    }
    EXPECT_EQ(Gold(), 200 - 10 - 27);
    // Visits with every slot full swap one slot's item now and then, never emptying one.
    StartTurnOf(PLAYER_ID::PLAYER_1);
    int32_t swaps = 0;
    for (int32_t visit = 0; visit < 40; ++visit) {
        SetGold(1000);
        const Choice before = ItemShop::CurrentChoice(items());
        ai.Run(items(), 250, 200);
        const Choice after = ItemShop::CurrentChoice(items());
        int32_t changed = 0;
        for (size_t slot = 0; slot < 3; ++slot) {
            EXPECT_NE(after[slot], -1);
            changed += before[slot] != after[slot] ? 1 : 0;
        }
        EXPECT_LE(changed, 1);
        swaps += changed;
        StartTurnOf(PLAYER_ID::PLAYER_1);
    }
    EXPECT_GT(swaps, 0);
    EXPECT_LT(swaps, 40);
}

}  // namespace
