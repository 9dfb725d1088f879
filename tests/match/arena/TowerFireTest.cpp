// Return fire: one shot per strike and per extra hit, the charge, the flight, the impact and its
// record, the counter that keeps the move open (one unit per projectile), the attack by role.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/arena/TowerShot.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

class TowerFireTest : public matchtest::StructureFixture {};

// The strike takes the first unit itself; after that, a shot shows as a rise of the counter
// between two frames. This is reliable because the last launch, at 0.9 s, comes before the first
// ball gives its unit back at 0.5 + 1.0 + 0.3 = 1.8 s, so no fall can hide a rise.
TEST_F(TowerFireTest, ATripleHitDrawsThreeShotsAndTheCounterHoldsUntilTheLastLanded) {
    StartArena();
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_TRIPLE_HIT, -1);
    const int32_t life = hero(0).HP();
    TowerScript& target = tower("Tower_P2_Bottom");
    StrikeTower(0, target);
    std::vector<float> launches{0.0f};
    int32_t previous = target.nbAttackInProgress;
    ASSERT_EQ(previous, 1);
    float idleAt = -1.0f;
    // At most 240 frames, or 4 s, against an expected end at 2.7 s. If the counter never empties,
    // idleAt stays at -1 and the time check below fails.
    for (int frame = 1; frame <= 240 && idleAt < 0.0f; ++frame) {
        Frames(1);
        const float t = static_cast<float>(frame) / 60.0f;
        if (target.nbAttackInProgress > previous) {
            launches.push_back(t);
        }
        previous = target.nbAttackInProgress;
        if (previous == 0) {
            idleAt = t;
        }
    }
    // Fatal on purpose: the next lines index launches[1] and launches[2].
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_NEAR(launches[1], 0.3f, 1.5f / 60.0f);
    EXPECT_NEAR(launches[2], 0.9f, 1.5f / 60.0f);
    // The last ball: charged 0.5 s, flown 1 s, then 0.3 s more.
    EXPECT_NEAR(idleAt, 0.9f + 0.5f + 1.0f + 0.3f, 3.0f / 60.0f);
    const std::vector<Record> records = FinishMove();
    EXPECT_EQ(CountKind(records, CollisionType::TOWERSHOOT_HERO), 3);
    EXPECT_EQ(life - hero(0).HP(), 3 * 100);
}

TEST_F(TowerFireTest, TheImpactTakesTheAttackOffTheHeroAndIsRecorded) {
    StartArena();
    // The tower's ratio for a tank is 0.5, so its attack of 100 takes 50 off.
    hero(0).role = "tank";
    const int32_t life = hero(0).HP();
    TowerScript& target = tower("Tower_P2_Bottom");
    StrikeTower(0, target);
    const std::vector<Record> records = FinishMove();
    EXPECT_EQ(life - hero(0).HP(), 50);
    // Without this flag the test would pass on a move that holds no impact record, since the
    // checks in the loop would not run.
    bool found = false;
    for (const Record& r : records) {
        if (r.type == CollisionType::TOWERTARGETING_HERO ||
            r.type == CollisionType::TOWERSHOOT_HERO) {
            // The source is the structure's own index, unlike the damage records of a strike on
            // it, whose target is the index of its defence collider's object.
            EXPECT_EQ(r.idSrc, target.GetIndex());
            EXPECT_EQ(r.idTarget, hero(0).GetIndex());
        }
        if (r.type == CollisionType::TOWERSHOOT_HERO) {
            found = true;
            EXPECT_EQ(Damage(r), 50);
        }
    }
    EXPECT_TRUE(found);
}

// A hero at no life when the ball lands (fallen during the flight, awaiting its return) loses
// nothing, and no hit is recorded: played back, the hit would land on the hero that playback
// gives its life back at once.
TEST_F(TowerFireTest, ABallLandingOnAHeroAtNoLifeIsNotRecorded) {
    StartArena();
    TowerScript& target = tower("Tower_P2_Bottom");
    StrikeTower(0, target);
    // The charge takes 0.5 s and the flight 1 s, so at 0.7 s the ball has 0.8 s left to fly.
    Advance(0.7);  // charged, the ball in flight
    hero(0).setHP(0);
    const std::vector<Record> records = FinishMove();
    // The targeting record stays, since the ball left while the hero still had life; only the
    // impact is dropped. The unit is given back all the same, or the move would stay open.
    EXPECT_EQ(CountKind(records, CollisionType::TOWERTARGETING_HERO), 1);
    EXPECT_EQ(CountKind(records, CollisionType::TOWERSHOOT_HERO), 0);
    EXPECT_EQ(hero(0).HP(), 0);
    EXPECT_EQ(target.nbAttackInProgress, 0);
}

TEST_F(TowerFireTest, AHeroThatEscapedTheRangeDrawsNoBallAndGivesItsUnitBackAtOnce) {
    StartArena();
    const int32_t life = hero(0).HP();
    TowerScript& target = tower("Tower_P2_Bottom");
    StrikeTower(0, target);
    // The hero leaves the list after the strike took its unit and before the 0.5 s charge ends. At
    // 0.55 s the unit is already back, without the 1.3 s a ball would still need.
    target.RemoveAtNearbyList(hero(0).gameObject());
    Advance(0.55);
    EXPECT_EQ(target.nbAttackInProgress, 0);
    const std::vector<Record> records = FinishMove();
    EXPECT_EQ(CountKind(records, CollisionType::TOWERTARGETING_HERO), 0);
    EXPECT_EQ(hero(0).HP(), life);
}

// Mines and missiles replace the cannon ball and add up: 3 mines and 2 missiles hold 5 units,
// while a tower with neither holds 1 for its ball. The number of missiles comes from its own field
// of the fake powers, not from the level.
TEST_F(TowerFireTest, EveryProjectileHoldsOneUnitOfTheCounter) {
    const struct {
        const char* name;
        int32_t bombs;
        int32_t missileLevel;
        int32_t missiles;
        int32_t units;
        int32_t balls;
    } cases[] = {
        {"the cannon ball", 0, 0, 0, 1, 1},     {"three mines", 3, 0, 0, 3, 0},
        {"missiles at level 1", 0, 1, 1, 1, 0}, {"missiles at level 3", 0, 3, 3, 3, 0},
        {"missiles at level 5", 0, 5, 4, 4, 0}, {"mines and missiles together", 3, 2, 2, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh arena. The framework has already called SetUp before the body and
        // calls TearDown after it, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        matchtest::FakePowers powers;
        powers.bombs = c.bombs;
        powers.missileLevel = c.missileLevel;
        powers.missiles = c.missiles;
        ArenaPowers::Install(&powers);
        StartArena();
        TowerScript& target = tower("Tower_P2_Bottom");
        StrikeTower(0, target);
        Advance(0.55);  // the charge is over
        EXPECT_EQ(target.nbAttackInProgress, c.units);
        // The test ends mines and missiles by hand: with 5 units, four calls leave 1 and the fifth
        // frees the counter. The cannon ball is left out because it gives its own unit back when
        // it lands.
        if (c.balls == 0) {
            // Each projectile ends on its own; the counter holds until the last.
            for (int32_t i = 0; i < c.units - 1; ++i) {
                target.OnEndAttack();
            }
            EXPECT_TRUE(target.AttackInProgress());
            target.OnEndAttack();
            EXPECT_FALSE(target.AttackInProgress());
        }
        const std::vector<Record> records = FinishMove();
        // A targeting record belongs to a ball, so rows with only mines or missiles leave none.
        EXPECT_EQ(CountKind(records, CollisionType::TOWERTARGETING_HERO), c.balls);
    }
}

TEST_F(TowerFireTest, TheAttackByRoleWithTheCatalystBonus) {
    const struct {
        const char* structure;
        const char* role;  // null: no hero
        // In these rows -1 and 0 add nothing, 1 adds the bonus on a tower and 2 adds it on a
        // portal.
        int32_t catalyst;
        int32_t attack;
    } cases[] = {
        {"Tower_P2_Bottom", "tank", -1, 50},  {"Tower_P2_Bottom", "specialist", -1, 155},
        {"Portal_P2", "specialist", -1, 200}, {"Portal_P2", "default", -1, 120},
        {"Portal_P2", nullptr, -1, 100},  // without a hero, the tower table's "default"
        {"Tower_P2_Bottom", "tank", 0, 50},   {"Tower_P2_Bottom", "tank", 1, 50 + 25},
        {"Portal_P2", "tank", 2, 75 + 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.structure) + " " + (c.role != nullptr ? c.role : "none") +
                     " catalyst " + std::to_string(c.catalyst));
        TearDown();
        SetUp();
        matchtest::FakePowers powers;
        powers.catalyst = c.catalyst;
        ArenaPowers::Install(&powers);
        StartArena();
        TowerScript& t = tower(c.structure);
        // Set in every row, so that the rows at -1 and 0 show that the level, not the amount,
        // decides. The bonus is added after the ratio: a tank at a tower gets 100 * 0.5 + 25 = 75,
        // not 125 * 0.5.
        t.AttackGrantedByCatalyst = 25;
        if (c.role != nullptr) {
            hero(0).role = c.role;
        }
        EXPECT_EQ(t.Attack(c.role != nullptr ? &hero(0) : nullptr), c.attack);
    }
}

// A role table written in numbers of any kind reads as the same table written in text.
TEST_F(TowerFireTest, RatiosWrittenAsNumbersOfAnyKindReadAsTheirValue) {
    StartArena();
    // The table is replaced after the arena has started, and Attack still follows it. 1.55f is
    // stored slightly below 1.55, so widening it to double, multiplying by 100 and truncating
    // would give 154; the value expected is 155.
    GDDefines::instance().AddValue(
        "TOWER_ATTACK_RATIO_BY_ROLE",
        core::Value::Table(
            {{"type", GDDefines::DEFINE_TYPE_JSON_OBJECT},
             {"value",
              core::Value::Table({{"default", int32_t{1}}, {"tank", 0.5}, {"assassin", 1.55f}})}}));
    TowerScript& t = tower("Tower_P2_Bottom");
    const struct {
        const char* role;  // null: no hero
        int32_t attack;
    } cases[] = {{nullptr, 100}, {"tank", 50}, {"assassin", 155}};
    for (const auto& c : cases) {
        if (c.role != nullptr) {
            hero(0).role = c.role;
        }
        EXPECT_EQ(t.Attack(c.role != nullptr ? &hero(0) : nullptr), c.attack)
            << (c.role != nullptr ? c.role : "no hero");
    }
    t.SetAttack();
    EXPECT_EQ(t.minAttack, 50);
    EXPECT_EQ(t.maxAttack, 155);
}

TEST_F(TowerFireTest, TheAttackRangeOnlyWidens) {
    StartArena();
    TowerScript& t = tower("Tower_P1_Bottom");
    t.SetAttack();
    EXPECT_EQ(t.minAttack, 50);
    EXPECT_EQ(t.maxAttack, 155);
    // These ratios give 90 and 60, both inside the range 50 to 155 already held. A SetAttack that
    // started afresh would narrow it to 60 to 90.
    GDDefines::instance().AddValue(
        "TOWER_ATTACK_RATIO_BY_ROLE",
        core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_OBJECT},
                            {"value", core::Value::Table({{"default", "0.9"}, {"tank", "0.6"}})}}));
    t.SetAttack();
    EXPECT_EQ(t.minAttack, 50);
    EXPECT_EQ(t.maxAttack, 155);
    EXPECT_EQ(t.baseAttack, 100);
}

TEST_F(TowerFireTest, TheRangeTracksOnlyEnemyHeroes) {
    StartArena();
    TowerScript& t = tower("Tower_P2_Bottom");
    auto* range = t.transform()->Find("ShootRange")->GetComponent<Tower_ShootCollider>();
    ASSERT_NE(range, nullptr);
    auto* enemy = hero(0).GetComponent<engine::CircleCollider2D>();
    // Hero 4 is on the tower's own side, so its entry must leave the list as it is.
    auto* own = hero(4).GetComponent<engine::CircleCollider2D>();
    range->OnTriggerEnter2D(enemy);
    range->OnTriggerEnter2D(own);
    // A second entry of the same collider adds nothing, which is why the single exit below is
    // enough to empty the list.
    range->OnTriggerEnter2D(enemy);
    ASSERT_EQ(t.nearbyEnemyColliders.size(), 1u);
    EXPECT_TRUE(t.IsNearby(hero(0).gameObject()));
    range->OnTriggerExit2D(enemy);
    EXPECT_TRUE(t.nearbyEnemyColliders.empty());
}

}  // namespace
