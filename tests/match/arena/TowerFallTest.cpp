// The fall of towers and portals: once only, its order (the linked tower, the registry, the
// core's portals), the rewards for the side that felled it and the notice to the match server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"

namespace {

class TowerFallTest : public matchtest::StructureFixture {};

TEST_F(TowerFallTest, AStrikeToExactlyZeroFellsTheTowerAndItsRecordCarriesTheFullDamage) {
    StartArena();
    TowerScript& target = tower("Tower_P2_Bottom");
    target.SetHP(100);
    const int32_t goldBefore = Gold();
    StrikeTower(0, target);
    const std::vector<Record> records = FinishMove();
    EXPECT_EQ(target.GetHp(), 0);
    EXPECT_TRUE(target.destroyed);
    EXPECT_FALSE(InRegistry(target));
    EXPECT_EQ(Gold() - goldBefore, 30);
    int32_t recorded = -1;
    for (const Record& r : records) {
        if (r.type == CollisionType::HERO_TOWER_DEFENSE && Damage(r) >= 0) {
            recorded = Damage(r);
        }
    }
    EXPECT_EQ(recorded, 100);
    // No shot of it was under way at the fall (the return fire comes after the damage).
    EXPECT_FALSE(target.gameObject()->activeSelf());
}

TEST_F(TowerFallTest, AStructureFallingDuringAShotGoesOnlyAfterTheWait) {
    StartArena();
    TowerScript& target = tower("Tower_P2_Bottom");
    target.SetHP(500);
    target.LaunchProjectile(hero(0).gameObject());
    target.SetHP(0);
    EXPECT_TRUE(target.gameObject()->activeSelf());
    EXPECT_FALSE(target.physicalCollider->enabled());
    Advance(1.9);
    EXPECT_TRUE(target.gameObject()->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(target.gameObject()->activeSelf());
}

// A shot started in the wait after the fall outlasts it: the tower goes off the board in its
// flight, and the shot's unit goes with it rather than keep the fallen tower firing for good.
TEST_F(TowerFallTest, AShotCutShortByTheFallsEndLeavesTheFallenTowerIdle) {
    StartArena();
    TowerScript& target = tower("Tower_P2_Bottom");
    target.SetHP(500);
    sync().Start_Sampler("test fall");
    target.LaunchProjectile(hero(0).gameObject());
    target.SetHP(0);
    Advance(1.8);
    target.LaunchProjectile(hero(0).gameObject());  // still on the board, charging its shot
    Advance(0.4);
    ASSERT_FALSE(target.gameObject()->activeSelf());
    EXPECT_FALSE(target.AttackInProgress());
    EXPECT_EQ(control().DescribeBusy().find("fallen tower firing"), std::string::npos)
        << control().DescribeBusy();
}

TEST_F(TowerFallTest, AFallenTowerFallsOnce) {
    StartArena(PLAYER_ID::PLAYER_1);
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    TowerScript& target = tower("Tower_P2_Top");
    const int32_t goldBefore = Gold();
    target.SetHP(0);
    target.SetHP(-100);  // a late damage record
    target.DamageTower(hero(0).gameObject(), 1.0f);
    EXPECT_EQ(Gold() - goldBefore, 30);
    EXPECT_EQ(Requests(GameConstants::RQ_TOWER_DESTROYED).size(), 1u);
    EXPECT_EQ(target.GetHp(), -200);
}

TEST_F(TowerFallTest, APortalFallingWhileItsTowerStandsTakesTheTowerAlong) {
    StartArena();
    TowerScript& portal = tower("Portal_P2");
    TowerScript& guard = tower("Tower_P2_Bottom");
    CoreScript& theirCore = core(PLAYER_ID::PLAYER_2);
    ASSERT_EQ(portal.towerLinked.get(), &guard);
    ASSERT_TRUE(HasPortal(theirCore, portal));
    const int32_t goldBefore = Gold();
    portal.SetHP(0);  // a tutorial step sets the life
    EXPECT_TRUE(portal.destroyed);
    EXPECT_EQ(portal.NumberHit, 500);
    EXPECT_TRUE(guard.destroyed);
    EXPECT_FALSE(guard.gameObject()->activeSelf());
    EXPECT_FALSE(portal.gameObject()->activeSelf());
    EXPECT_FALSE(InRegistry(portal));
    EXPECT_FALSE(InRegistry(guard));
    EXPECT_FALSE(HasPortal(theirCore, portal));
    // Both are the opponent's: both pay the local player.
    EXPECT_EQ(Gold() - goldBefore, 30 + 50);
    // A second fall of the portal does nothing.
    portal.DestroyPortal();
    EXPECT_EQ(portal.NumberHit, 500);
    EXPECT_EQ(Gold() - goldBefore, 80);
}

TEST_F(TowerFallTest, APortalFallenFromFiveLivesTakesNoFurtherStrike) {
    StartArena();
    TowerScript& portal = tower("Portal_P2_Top");
    portal.towerLinked->Deactivate(false);
    portal.SetHP(5);
    StrikeTower(0, portal);
    FinishMove();
    EXPECT_EQ(portal.NumberHit, 5);
    EXPECT_FALSE(portal.gameObject()->activeSelf());
    EXPECT_TRUE(portal.IsGuarded());
    const int32_t shotsBefore = portal.nbAttackInProgress;
    portal.OnHitDefense(portal.transform(), nullptr, hero(0).gameObject(), 1.0f);
    EXPECT_EQ(portal.nbAttackInProgress, shotsBefore);
    EXPECT_EQ(portal.GetHp(), 5 - 100);
}

TEST_F(TowerFallTest, RewardsAndTheServerNoticeByModeAndSide) {
    using MODE = GameConstants::GAME_MODE;
    const struct {
        const char* name;
        MODE mode;
        PLAYER_ID local;
        const char* structure;
        int32_t gold;
        int32_t notices;
        bool isPlayerTower;
    } cases[] = {
        {"online, the opponent's tower on the local turn", MODE::PVP, PLAYER_ID::PLAYER_1,
         "Tower_P2_Bottom", 30, 1, false},
        {"online, the local side's own tower on its turn", MODE::PVP, PLAYER_ID::PLAYER_1,
         "Tower_P1_Bottom", 0, 1, true},
        {"online, the other client's view of the turn", MODE::PVP, PLAYER_ID::PLAYER_2,
         "Tower_P2_Bottom", 0, 0, false},
        {"online, the other client sees the opponent's tower fall", MODE::PVP, PLAYER_ID::PLAYER_2,
         "Tower_P1_Top", 30, 0, false},
        {"one device", MODE::LOCAL, PLAYER_ID::PLAYER_1, "Tower_P2_Bottom", 30, 0, false},
        {"against the computer, the player's own tower", MODE::AI, PLAYER_ID::PLAYER_1,
         "Tower_P1_Bottom", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameConstants::GAME_MODE_CURRENT = c.mode;
        StartArena(c.local);
        const int32_t goldBefore = Gold();
        tower(c.structure).SetHP(0);
        EXPECT_EQ(Gold() - goldBefore, c.gold);
        const auto notices = Requests(GameConstants::RQ_TOWER_DESTROYED);
        ASSERT_EQ(static_cast<int32_t>(notices.size()), c.notices);
        if (!notices.empty()) {
            EXPECT_EQ(notices[0].GetBool("isPlayerTower"), c.isPlayerTower);
        }
    }
}

}  // namespace
