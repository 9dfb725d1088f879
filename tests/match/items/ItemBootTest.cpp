// The boots: worn by every hero of the side, lost at a death, and the bonus counts of kills
// given back at the victim's return, all through the slots' entry points.
#include <gtest/gtest.h>

#include <array>

#include "match/heroes/HeroScript.h"
#include "match/items/AttachedItemArena.h"
#include "match/items/attached/ItemBoot.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using A = GameConstants::ALTERATION_TYPES;
using I = Player_Items;
using B = ItemBoot;

class ItemBootTest : public matchtest::AttachedItemFixture {
protected:
    ItemBoot& Start(int32_t upgrade) {
        StartDecider();
        AddPool();
        auto* boot = dynamic_cast<ItemBoot*>(Activate(PLAYER_ID::PLAYER_1, I::ITEM_BOOT, upgrade));
        EXPECT_NE(boot, nullptr);
        return *boot;
    }
    bool Booted(int32_t id) const {
        return hero(id).get_heroAlterationMgr().HasSpecialAlterationID(A::ALT_ITEM_BOOT_LOST_SPEED);
    }
    std::array<int32_t, 2> Counts(const ItemBoot& boot, int32_t id) const {
        return {boot.getBonusCountFromHero(&hero(id), B::FAST_RECALL_BONUS),
                boot.getBonusCountFromHero(&hero(id), B::EXTRA_MOUV_BONUS)};
    }
};

TEST_F(ItemBootTest, EveryHeroWearsABootUntilItDiesOrTheItemEnds) {
    ItemBoot& boot = Start(0);
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_TRUE(Booted(id));
        EXPECT_TRUE(boot.prefabDict[&hero(id)]);
    }
    EXPECT_FALSE(Booted(4));
    items().OnDead(&hero(2));
    EXPECT_FALSE(Booted(2));
    EXPECT_EQ(boot.prefabDict.count(&hero(2)), 0u);
    items().OnHereoResurrection(&hero(2));  // no boot back while the item stays
    EXPECT_FALSE(Booted(2));
    // The boots worn now; the item goes with its slot, so they are read before.
    std::vector<engine::Ref<engine::GameObject>> worn;
    for (const auto& [wearer, prefab] : boot.prefabDict) {
        ASSERT_TRUE(prefab && prefab->activeInHierarchy());
        worn.push_back(prefab);
    }
    ASSERT_EQ(worn.size(), 3u);
    Empty(PLAYER_ID::PLAYER_1, I::ITEM_TYPE_ENNEMIES);
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_FALSE(Booted(id));
    }
    // Every boot was taken off: given back to the pool or gone.
    for (const engine::Ref<engine::GameObject>& prefab : worn) {
        EXPECT_TRUE(!prefab || !prefab->activeInHierarchy());
    }
}

TEST_F(ItemBootTest, KillsEarnCountsThatTheVictimsReturnTakesBackByLevel) {
    struct Case {
        int32_t upgrade;
        std::array<int32_t, 2> afterTwoKills;
        std::array<int32_t, 2> afterReturn;
    };
    for (const Case c :
         {Case{0, {2, 0}, {1, 0}}, Case{1, {2, 2}, {2, 1}}, Case{2, {2, 2}, {2, 1}}}) {
        SCOPED_TRACE(c.upgrade);
        ItemBoot& boot = Start(c.upgrade);
        items().OnKill(&hero(0), &hero(4), {1});
        items().OnKill(&hero(0), &hero(5), {});
        EXPECT_EQ(Counts(boot, 0), c.afterTwoKills);
        EXPECT_EQ(Counts(boot, 1), (std::array<int32_t, 2>{0, 0}));  // the assistant
        items().OnHereoResurrection(&hero(4));
        EXPECT_EQ(Counts(boot, 0), c.afterReturn);
        EXPECT_EQ(boot.bonusEarnedPerHeroKilled.count(4), 0u);
        // A count at 0 stays 0 when a bonus is given back.
        boot.removeBonusFromHero(3, B::FAST_RECALL_BONUS, 6);
        boot.nbBonusPerHero[3] = {0, 0};
        boot.removeBonusFromHero(3, B::EXTRA_MOUV_BONUS, 6);
        EXPECT_EQ(Counts(boot, 3), (std::array<int32_t, 2>{0, 0}));
    }
}

TEST_F(ItemBootTest, ADeadKillerLosesItsCountsAndASporedKillerCountsForTheSideItIsSeenOn) {
    ItemBoot& boot = Start(1);
    items().OnKill(&hero(1), &hero(6), {});
    items().OnDead(&hero(1));
    EXPECT_EQ(Counts(boot, 1), (std::array<int32_t, 2>{0, 0}));
    EXPECT_TRUE(boot.bonusEarnedPerHeroKilled[6].empty());  // no longer its killer
    ASSERT_NE(hero(5).GetSpellEffectMgr().AddSpellEffect(
                  nullptr, HeroSpellsEffectManager::SPELL_EFFECT_SPORE, 2),
              nullptr);
    items().OnKill(&hero(5), &hero(7), {});
    EXPECT_EQ(Counts(boot, 5), (std::array<int32_t, 2>{1, 1}));
}

}  // namespace
