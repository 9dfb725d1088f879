// The heroes, the control and the spells raise their events to the item slots as the match
// plays them: launch, movement, end of move, hits, life, kills, deaths, levels, respawns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/ItemArena.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using Items = Player_Items;

class ItemEventsTest : public matchtest::ItemFixture {
protected:
    // Whether `wanted` stands in the journal in that order (other entries between them).
    bool HeardInOrder(const std::vector<std::string>& wanted) const {
        size_t next = 0;
        for (const std::string& entry : journal) {
            if (next < wanted.size() && entry == wanted[next]) {
                ++next;
            }
        }
        return next == wanted.size();
    }
    bool Heard(const std::string& entry) const { return HeardInOrder({entry}); }
};

TEST_F(ItemEventsTest, TheMatchRaisesEachHeroEventToTheItemsOfTheSideItConcerns) {
    UseJournalItems();
    StartDecider();
    // Side 1 holds the mummy and the boot, side 2 the horn and the ram.
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_MUMMY, 0, 0);
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_BOOT, 0, 1);
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_HORN, 0, 0);
    items().ActivateItem(PLAYER_ID::PLAYER_2, Items::ITEM_RAM, 0, 1);
    struct Case {
        const char* name;
        std::function<void()> play;
        std::vector<std::string> heard;     // in this order
        std::vector<std::string> notHeard;  // by either side
    };
    const std::vector<Case> cases = {
        {"a launch",
         [&] {
             ASSERT_TRUE(
                 control().MoveHero(hero(0).gameObject(), {0.0f, 1.0f}, 300.0f, false, true));
             FinishMove();
         },
         {"1:OnHeroPlay:1", "5:OnHeroPlay:1", "1:OnMove:1", "1:OnMovement:1", "1:OnEndMove:1",
          "5:OnEndMove:1"},
         {"2:OnHeroPlay:2", "2:OnMove:2"}},
        {"a hero's hit",
         [&] {
             hero(4).ReceiveHeroDmg(&hero(0), 10, 1, 0.0f, {10000.0f, 10000.0f}, false);
         },
         {"2:OnHeroLoseHP:2", "4:OnHeroLoseHP:2", "2:OnHitOpponent:2"},
         {"1:OnHitOpponent:1", "1:OnHeroLoseHP:1"}},
        {"a change of life",
         [&] { hero(5).set_HP(hero(5).HP() - 1); },
         {"2:OnHeroHPChanged:2"},
         {"1:OnHeroHPChanged:1"}},
        {"a kill",
         [&] {
             // A death is decided while the move is recorded.
             sync().Start_Sampler("test kill");
             core::LogCapture noReward;  // the test arena pays no kill reward
             hero(6).LoseHP(hero(6).HP(), &hero(1), "test kill", 1);
             FinishMove();
         },
         {"1:OnKill:1", "5:OnKill:1", "2:OnDead:2", "4:OnDead:2", "1:OnEnnemyDead:1"},
         {"2:OnKill:2", "1:OnDead:1"}},
        {"a level",
         [&] { control().LevelUpSingleHero(&hero(2)); },
         {"1:OnLevelUp:1", "5:OnLevelUp:1"},
         {"2:OnLevelUp:2"}},
        {"a respawn",
         [&] {
             hero(3).ReinitHero({0.0f, 0.0f, 0.0f}, false);
         },
         {"1:OnHeroColliderDisabled:1"},
         {"2:OnHeroColliderDisabled:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        c.play();
        EXPECT_TRUE(HeardInOrder(c.heard)) << ::testing::PrintToString(journal);
        for (const std::string& entry : c.notHeard) {
            EXPECT_FALSE(Heard(entry)) << entry;
        }
    }
}

}  // namespace
