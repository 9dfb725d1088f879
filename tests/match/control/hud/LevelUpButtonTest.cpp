// The shop's level-up button: prices, the purchase window and the application sequence.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFixture.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"

namespace hudtest {
namespace {

// Shared by the tests below, which use RoomForAll when the level cap should not get in the way.
class LevelUpButtonTest : public HudFixture {
protected:
    // Every hero of both sides has room for many levels.
    void RoomForAll() {
        for (int32_t id = 0; id < 8; ++id) {
            hero(id).level = 1;
            // The longest run buys 11 levels from level 1, which makes 12, so a tier of 20 is
            // never reached.
            hero(id).heroEntityTier = 20;
        }
    }
};

TEST_F(LevelUpButtonTest, EachPurchaseCostsTheNextPriceAndFromTheNinthOnTheLast) {
    StartArena();
    RoomForAll();
    // Online, a purchase in the own turn does nothing, so the turn goes to the other side first.
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(10000);
    OpenShop();
    std::vector<int32_t> paid;
    for (int i = 0; i < 11; ++i) {
        const int32_t before = Gold();
        ui.Press(LevelUpButton());
        // The price is measured as the gold that really left. The eleven purchases take 630
        // together, so 10000 cannot run out.
        paid.push_back(before - Gold());
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 90}));
    EXPECT_EQ(levelUp().nb_PendingLevelUps, 11);
    // The index stops at 8, the last of the nine prices, however many purchases follow.
    EXPECT_EQ(levelUp().index_cost, 8);
    // The gold text of each purchase appears 0.2 s after it.
    Advance(0.25);
    EXPECT_EQ(FeedbackTexts().front(), "-10");
}

// Runs the same purchase in PVP and LOCAL mode; the parameter also decides the expected result.
class LevelUpOwnTurnTest : public LevelUpButtonTest,
                           public ::testing::WithParamInterface<GAME_MODE> {};

TEST_P(LevelUpOwnTurnTest, APurchaseInTheOwnTurnDoesNothingOnlineButSucceedsOnOneDevice) {
    const bool local = GetParam() == GAME_MODE::LOCAL;
    StartArena(GetParam());
    RoomForAll();
    ASSERT_TRUE(control().IsPlayerTurn());
    SetGold(100);
    OpenShop();
    ui.Press(LevelUpButton());
    EXPECT_EQ(Gold(), local ? 90 : 100);
    EXPECT_EQ(levelUp().nb_PendingLevelUps, local ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelUpOwnTurnTest,
                         ::testing::Values(GAME_MODE::PVP, GAME_MODE::LOCAL));

TEST_F(LevelUpButtonTest, ThreePurchasesApplyAtTheOwnTurnStartSevenTenthsApartThenOneCheck) {
    StartArena();
    RoomForAll();
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(1000);
    for (int i = 0; i < 3; ++i) {
        // Called directly, so the shop need not be open. The three purchases wait until the turn
        // comes back to side 1.
        levelUp().OnClick();
    }
    int checks = 0;
    control().OnCheckAllHeroesInactive.AddListener([&](bool) { ++checks; });
    GiveTurn(PLAYER_ID::PLAYER_1);
    // The first application runs at the switch; the turn is held while the sequence runs.
    std::vector<int32_t> levels;
    // Entry i is read after (i + 1) tenths of a second: levels[5] at 0.6 s is just before the
    // second level, levels[7] at 0.8 s just after it, and levels[14] at 1.5 s after the third.
    for (int tenth = 1; tenth <= 22; ++tenth) {
        Advance(0.1);
        levels.push_back(hero(0).level);
        // At 2.0 s the last level is already in, but its own 0.7 s wait runs until 2.1 s, so the
        // sequence still holds the turn.
        if (tenth == 20) {
            EXPECT_TRUE(levelUp().isLevelingUp);
        }
    }
    EXPECT_FALSE(levelUp().isLevelingUp);
    EXPECT_EQ(levelUp().nb_PendingLevelUps, 0);
    EXPECT_EQ(hero(0).level, 4);
    EXPECT_EQ(hero(4).level, 1);  // the other side's heroes stay
    // Levels 2, 3 and 4 arrive at 0, 0.7 and 1.4 s.
    EXPECT_EQ(levels[5], 2);
    EXPECT_EQ(levels[7], 3);
    EXPECT_EQ(levels[14], 4);
    EXPECT_GE(checks, 1);
}

TEST_F(LevelUpButtonTest, WithEveryHeroCappedCountingThePendingOnesTheButtonIsOff) {
    StartArena();
    for (int32_t id = 0; id < 4; ++id) {
        hero(id).level = 2;
        // Hero 0 is the one hero with room, and for a single level. One pending purchase uses it
        // up (2 + 1 = 3), although no level has changed yet.
        hero(id).heroEntityTier = id == 0 ? 3 : 2;
    }
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(1000);
    Frames(1);
    EXPECT_TRUE(levelUp().IsInteractable());
    levelUp().OnClick();
    Frames(1);
    EXPECT_FALSE(levelUp().IsInteractable());
    EXPECT_FALSE(levelUp().isPulsing);
    EXPECT_EQ(levelUp().imageLevelUp->material, levelUp().grayscaleMaterial);
    // Where the price was, the badge says why.
    EXPECT_EQ(levelUp().textCost->text(), "Level Max");
    Advance(1.0);
    // A later refresh must not write the price back over the badge.
    levelUp().UpdateUI();
    EXPECT_EQ(levelUp().textCost->text(), "Level Max");
}

TEST_F(LevelUpButtonTest, ABadgeThatSaidLevelMaxShowsThePriceAgainOnceAHeroHasRoom) {
    StartArena();
    for (int32_t id = 0; id < 4; ++id) {
        hero(id).level = 3;
        hero(id).heroEntityTier = 3;
    }
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(1000);
    Frames(1);
    EXPECT_EQ(levelUp().textCost->text(), "Level Max");
    // Hero 2 is now at 2 of 3, and room on one hero is enough to bring the price back.
    hero(2).level = 2;  // a level taken away
    Frames(1);
    EXPECT_EQ(levelUp().textCost->text(), std::to_string(levelUp().levelUp_cost));
    EXPECT_TRUE(levelUp().IsInteractable());
}

TEST_F(LevelUpButtonTest, BeforeTheFirstRoundTheButtonNeitherPulsesNorOpens) {
    StartArena();
    RoomForAll();
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(1000);
    // Switched off first, so that the button found on at the end must have been opened by the
    // frame after the round changed.
    levelUp().DesactivateButton(false);
    // Gold and room are both there, so the round counter alone keeps the button shut.
    rounds().roundCounter = 0;
    Frames(2);
    EXPECT_FALSE(levelUp().IsInteractable());
    EXPECT_FALSE(levelUp().isPulsing);
    rounds().roundCounter = 1;
    Frames(1);
    EXPECT_TRUE(levelUp().IsInteractable());
    EXPECT_TRUE(levelUp().isPulsing);
}

TEST_F(LevelUpButtonTest, HeroesAtTheirTierHaveNothingToBuyUntilADeathCostsThemALevel) {
    StartArena();
    for (int32_t id = 0; id < 8; ++id) {
        hero(id).heroEntityTier = 3;
        hero(id).level = 3;
    }
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(1000);
    Frames(1);
    EXPECT_FALSE(levelUp().IsInteractable());
    // Sets the loss at death to one level, so the hero goes from 3 to 2 below its tier of 3.
    lifecycletest::SetIntDefine("HERO_DEATH_NB_LEVEL_LOST_1", 1);
    hero(2).OnDeath(nullptr);
    EXPECT_EQ(hero(2).level, 2);
    Frames(1);
    EXPECT_TRUE(levelUp().IsInteractable());
    // One level-up buys the level back; then the side is at its tiers again.
    OpenShop();
    // The purchase is still pending in this turn, yet it already counts: 2 + 1 reaches the tier of
    // 3 and closes the button again.
    ui.Press(LevelUpButton());
    Frames(1);
    EXPECT_FALSE(levelUp().IsInteractable());
}

TEST_F(LevelUpButtonTest, TheButtonFollowsTheGoldEveryFrameAlsoWithTheLootTimersFrozen) {
    StartArena();
    RoomForAll();
    GiveTurn(PLAYER_ID::PLAYER_2);
    // The mode changes after the arena has started in PVP, so the start itself is the usual one.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::AI;
    Resources_Manager::instance->FreezeTimerBonusSystem();
    // 5 is below the first price of 10. The button has to notice both changes of gold within one
    // frame, with no loot timer running to prompt it.
    SetGold(5);
    Frames(1);
    EXPECT_FALSE(levelUp().IsInteractable());
    EXPECT_FALSE(levelUp().enoughGold);
    SetGold(1000);
    Frames(1);
    EXPECT_TRUE(levelUp().enoughGold);
    EXPECT_TRUE(levelUp().IsInteractable());
}

}  // namespace
}  // namespace hudtest
