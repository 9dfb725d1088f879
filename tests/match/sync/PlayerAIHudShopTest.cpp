// The bot client's computer player buys in the local side's in-match shop, pressing its power
// buttons and its level-up button as a person would.
#include <gtest/gtest.h>

#include <vector>

#include "match/computer/PlayerAIHudShop.h"
#include "match/control/hud/HudFixture.h"
#include "match/heroes/HeroScript.h"

namespace hudtest {
namespace {

using Offer = PlayerAIShop::Item;

class PlayerAIHudShopTest : public HudFixture {
protected:
    PlayerAIHudShop& bot() const { return PlayerAIHudShop::Shared(); }
    static std::vector<int32_t> Ids(const std::vector<Offer>& items) {
        std::vector<int32_t> ids;
        for (const Offer& item : items) {
            ids.push_back(item.clientID);
        }
        return ids;
    }
};

TEST_F(PlayerAIHudShopTest, TheDecksPowersAreBoughtOutsideTheOwnTurnAndWaitForIt) {
    // Cost slots are 10, 20, 50 and 80.
    HudPower* mine20 = powers.Add(PLAYER_ID::PLAYER_1, 3, 20);
    powers.Add(PLAYER_ID::PLAYER_1, 4, 50);
    powers.Add(PLAYER_ID::PLAYER_2, 12, 80);  // the opponent's: never in the own row
    StartArena();
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(100);
    EXPECT_EQ(bot().Gold(), 100);
    const std::vector<Offer> usable = bot().UsableItems();
    EXPECT_EQ(Ids(usable), (std::vector<int32_t>{3, 4}));
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable[0].cost, 20);
    bot().PressItem(3);
    EXPECT_EQ(Gold(), 80);
    EXPECT_EQ(powers.Pending(PLAYER_ID::PLAYER_1), std::vector<HudPower*>{mine20});
    // A power waiting for its activation is no longer usable; a press of no button buys
    // nothing.
    EXPECT_EQ(Ids(bot().UsableItems()), std::vector<int32_t>{4});
    bot().PressItem(99);
    EXPECT_EQ(Gold(), 80);
}

TEST_F(PlayerAIHudShopTest, TheLevelUpIsTheShopsButtonWithItsPrice) {
    StartArena();
    for (int32_t id = 0; id < 4; ++id) {
        hero(id).level = 1;
        hero(id).heroEntityTier = 3;
    }
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(100);
    EXPECT_EQ(bot().LevelUpCost(), levelUp().levelUp_cost);
    ASSERT_TRUE(bot().LevelUpInteractable());
    const int32_t price = bot().LevelUpCost();
    bot().PressLevelUp();
    EXPECT_EQ(Gold(), 100 - price);
    EXPECT_EQ(levelUp().nb_PendingLevelUps, 1);
    // Every hero has room for two more; with three pending, none has.
    bot().PressLevelUp();
    EXPECT_EQ(levelUp().nb_PendingLevelUps, 2);
    EXPECT_FALSE(bot().LevelUpInteractable());
}

}  // namespace
}  // namespace hudtest
