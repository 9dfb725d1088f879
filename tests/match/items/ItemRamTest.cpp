// The battering ram: rams made and taken through the slots' entry points (kills, deaths,
// resurrections), their reach by level, a carrier under the spore effect, and the item's end.
#include <gtest/gtest.h>

#include "match/heroes/HeroScript.h"
#include "match/items/AttachedItemArena.h"
#include "match/items/attached/ItemRam.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using A = GameConstants::ALTERATION_TYPES;
using I = Player_Items;

class ItemRamTest : public matchtest::AttachedItemFixture {
protected:
    ItemRam& Start(int32_t upgrade) {
        StartDecider();
        AddPool();
        auto* ram = dynamic_cast<ItemRam*>(Activate(PLAYER_ID::PLAYER_1, I::ITEM_RAM, upgrade));
        EXPECT_NE(ram, nullptr);
        return *ram;
    }
    bool Has(int32_t id, A alteration) const {
        return hero(id).get_heroAlterationMgr().HasSpecialAlterationID(alteration);
    }
};

TEST_F(ItemRamTest, AKillGivesTheRamOfTheLevel) {
    struct Case {
        int32_t upgrade;
        A alteration;
    };
    for (const Case c :
         {Case{0, A::ALT_DOUBLE_HIT_ONLY_ON_TOWERS}, Case{1, A::ALT_DOUBLE_HIT_TOWERS_AND_PORTALS},
          Case{2, A::ALT_DOUBLE_HIT}}) {
        SCOPED_TRACE(c.upgrade);
        ItemRam& ram = Start(c.upgrade);
        EXPECT_EQ(ram.GetAlteration(), c.alteration);
        items().OnKill(&hero(0), &hero(4), {1});
        EXPECT_TRUE(Has(0, c.alteration));
        EXPECT_FALSE(Has(1, c.alteration));  // an assistant gets nothing
        ASSERT_EQ(ram.ramPerHeroes.count(0), 1u);
        EXPECT_TRUE(ram.ramPerHeroes[0]->ramEffect);
        // A kill by the opponent gives side 1 nothing.
        items().OnKill(&hero(4), &hero(1), {});
        EXPECT_EQ(ram.ramPerHeroes.size(), 1u);
        Empty(PLAYER_ID::PLAYER_1, I::ITEM_TYPE_ENNEMIES);  // the end of the item takes every ram
        EXPECT_FALSE(Has(0, c.alteration));
    }
}

TEST_F(ItemRamTest, TheOtherClientBuildsTheSameRamFromTheSameKillAtTheRecordedLevel) {
    Start(1);
    items().OnKill(&hero(0), &hero(4), {});
    const auto moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    for (GameConstants::GAME_MODE mode :
         {GameConstants::GAME_MODE::PVP, GameConstants::GAME_MODE::REPLAY}) {
        SCOPED_TRACE(static_cast<int32_t>(mode));
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        auto* ram = dynamic_cast<ItemRam*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, I::ITEM_RAM));
        ASSERT_NE(ram, nullptr);
        EXPECT_EQ(ram->GetAlteration(), A::ALT_DOUBLE_HIT_TOWERS_AND_PORTALS);
        items().OnKill(&hero(0), &hero(4), {});
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

TEST_F(ItemRamTest, ARamGoesWithItsCarriersDeathAnotherKillOrItsVictimsReturn) {
    ItemRam& ram = Start(0);
    const A kRam = A::ALT_DOUBLE_HIT_ONLY_ON_TOWERS;
    items().OnKill(&hero(0), &hero(4), {});
    items().OnKill(&hero(1), &hero(4), {});
    items().OnKill(&hero(2), &hero(5), {});
    // A second kill replaces the ram and ties it to the new victim.
    items().OnKill(&hero(2), &hero(6), {});
    EXPECT_EQ(ram.ramPerHeroes[2]->deadHeroID, 6);
    EXPECT_EQ(ram.ramsPerDeadHeroes.count(5), 0u);
    int32_t worn = 0;
    for (const auto& a : hero(2).get_heroAlterationMgr().alterationsSpecial) {
        worn += a->alterationTypeID == kRam;
    }
    EXPECT_EQ(worn, 1);
    // The return of a hero killed by two carriers takes both rams.
    items().OnHereoResurrection(&hero(4));
    EXPECT_FALSE(Has(0, kRam));
    EXPECT_FALSE(Has(1, kRam));
    EXPECT_TRUE(Has(2, kRam));
    items().OnDead(&hero(2));
    EXPECT_FALSE(Has(2, kRam));
    EXPECT_TRUE(ram.ramPerHeroes.empty());
    EXPECT_TRUE(ram.ramsPerDeadHeroes.empty());
}

TEST_F(ItemRamTest, ASporedCarrierCountsForTheSideItIsSeenOnAndLosesItsRamWithoutAFault) {
    ItemRam& ram = Start(2);
    // Hero 4 of side 2 under the spore effect is seen on side 1: its kill of hero 5 earns
    // side 1's ram.
    ASSERT_NE(hero(4).GetSpellEffectMgr().AddSpellEffect(
                  nullptr, HeroSpellsEffectManager::SPELL_EFFECT_SPORE, 2),
              nullptr);
    ASSERT_EQ(hero(4).GetOwner(), PLAYER_ID::PLAYER_1);
    items().OnKill(&hero(4), &hero(5), {});
    EXPECT_TRUE(Has(4, A::ALT_DOUBLE_HIT));
    EXPECT_EQ(ram.GetHero(4), nullptr);  // not on side 1's list
    // Its victim's return takes the ram back from it.
    items().OnHereoResurrection(&hero(5));
    EXPECT_FALSE(Has(4, A::ALT_DOUBLE_HIT));
    EXPECT_TRUE(ram.ramPerHeroes.empty());
    ram.DeleteRamOnHero(7);  // nobody: nothing
}

}  // namespace
