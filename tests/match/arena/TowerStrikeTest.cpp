// Strikes on towers and portals on the client that decides the turn: shield charges, double
// and triple hits, piercing hits, the strike guards and the protected portal, each with the
// damage records and the return fire they give.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Piercing = ArenaPowers::PiercingTarget;

// One row of the strike table. The rows fill it by position, so a field added or moved here shifts
// the meaning of every value after it.
struct StrikeCase {
    const char* name;
    const char* structure;
    std::optional<ALT> alteration;
    int32_t charges = 0;
    Piercing piercing = Piercing::NONE;
    // The tower protecting the struck portal is out of the arena.
    bool openPortal = false;
    // The count the structure starts with. At 3 a tower ignores a strike whole, with no charge
    // spent and no shot fired; a portal does so at 2. A tower at 2 still takes the strike and one
    // extra hit.
    int32_t numberHit = 0;
    // Expected: life lost, charges left, damage records, shots fired back.
    int32_t lifeLost = 0;
    int32_t chargesLeft = 0;
    // Absorbed hits and hits on a protected portal leave no damage record.
    int32_t damageRecords = 0;
    // One per hit that passes the guard, whether or not it costs life.
    int32_t shots = 0;
};

class TowerStrikeTest : public matchtest::StructureFixture {};

// Charges are spent hit by hit: a triple hit on two charges makes three hits, of which two are
// absorbed and the third costs 100, yet all three draw a shot. The extra hits depend on the kind
// of structure: a double hit for towers only strikes a portal once.
TEST_F(TowerStrikeTest, TheStrikeTable) {
    // name, structure, alteration, charges, piercing, open portal, NumberHit;
    // expected life lost, charges left, damage records, shots.
    const std::vector<StrikeCase> cases = {
        {"a plain strike on a tower", "Tower_P2_Bottom", std::nullopt, 0, Piercing::NONE, false, 0,
         100, 0, 1, 1},
        {"a shield charge absorbs it", "Tower_P2_Bottom", std::nullopt, 1, Piercing::NONE, false, 0,
         0, 0, 0, 1},
        {"a double hit strikes twice", "Tower_P2_Bottom", ALT::ALT_DOUBLE_HIT, 0, Piercing::NONE,
         false, 0, 200, 0, 2, 2},
        {"two charges and a triple hit", "Tower_P2_Bottom", ALT::ALT_TRIPLE_HIT, 2, Piercing::NONE,
         false, 0, 100, 0, 1, 3},
        {"towers-only double hit on a tower", "Tower_P2_Bottom", ALT::ALT_DOUBLE_HIT_ONLY_ON_TOWERS,
         0, Piercing::NONE, false, 0, 200, 0, 2, 2},
        {"towers-only double hit on a portal", "Portal_P2", ALT::ALT_DOUBLE_HIT_ONLY_ON_TOWERS, 0,
         Piercing::NONE, true, 0, 100, 0, 1, 1},
        {"towers-and-portals double hit on a portal", "Portal_P2",
         ALT::ALT_DOUBLE_HIT_TOWERS_AND_PORTALS, 0, Piercing::NONE, true, 0, 200, 0, 2, 2},
        {"piercing on towers strikes a portal once", "Portal_P2", std::nullopt, 0, Piercing::TOWER,
         true, 0, 100, 0, 1, 1},
        {"piercing on towers and portals", "Portal_P2", std::nullopt, 0, Piercing::TOWER_AND_PORTAL,
         true, 0, 200, 0, 2, 2},
        {"piercing on every building, a tower", "Tower_P2_Top", std::nullopt, 0,
         Piercing::EVERY_BUILDINGS, false, 0, 200, 0, 2, 2},
        {"a protected portal takes nothing but fires back", "Portal_P2", std::nullopt, 0,
         Piercing::NONE, false, 0, 0, 0, 0, 1},
        {"a protected portal spends a charge", "Portal_P2", std::nullopt, 1, Piercing::NONE, false,
         0, 0, 0, 0, 1},
        {"a tower past its guard ignores the strike", "Tower_P2_Bottom", ALT::ALT_DOUBLE_HIT, 1,
         Piercing::NONE, false, 3, 0, 1, 0, 0},
        {"a portal past its guard ignores the strike", "Portal_P2", std::nullopt, 0, Piercing::NONE,
         true, 2, 0, 0, 0, 0},
        {"a portal takes two extra hits of a triple hit", "Portal_P2", ALT::ALT_TRIPLE_HIT, 0,
         Piercing::NONE, true, 0, 300, 0, 3, 3},
        {"a tower at two hits takes one extra hit", "Tower_P2_Bottom", ALT::ALT_TRIPLE_HIT, 0,
         Piercing::NONE, false, 2, 200, 0, 2, 2},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        matchtest::FakePowers powers;
        powers.piercing = c.piercing;
        ArenaPowers::Install(&powers);
        StartArena();
        TowerScript& target = tower(c.structure);
        if (c.openPortal) {
            // A portal is protected as long as its linked tower is in the arena, so the tower goes
            // out before the strike.
            target.towerLinked->Deactivate(false);
        }
        target.NumberHit = c.numberHit;
        for (int32_t i = 0; i < c.charges; ++i) {
            target.Increment_nb_HitAbsorb();
        }
        if (c.alteration) {
            hero(0).heroAlterationMgr.AddAlterationSpecial(*c.alteration, -1);
        }
        // Read after the set-up, so the difference below is the strike's alone.
        const int32_t life = target.GetHp();

        StrikeTower(0, target);
        const std::vector<Record> records = FinishMove();

        EXPECT_EQ(life - target.GetHp(), c.lifeLost);
        EXPECT_EQ(target.nb_HitAbsorb, c.chargesLeft);
        int32_t damageRecords = 0;
        for (const Record& r : records) {
            // Counts the records of this kind whose damage reads as 0 or more, so a hit of 0 would
            // count as well.
            if (r.type == CollisionType::HERO_TOWER_DEFENSE && Damage(r) >= 0) {
                ++damageRecords;
                EXPECT_EQ(Damage(r), 100);
                // The record names the object that carries the defence collider, so its index is
                // looked up there rather than on the structure.
                EXPECT_EQ(r.idTarget, target.physicalCollider->gameObject()
                                          ->GetComponent<GoColliderIndexed>()
                                          ->GetIndex());
            }
        }
        EXPECT_EQ(damageRecords, c.damageRecords);
        // Each shot leaves two records, one when it is launched and one when it lands.
        EXPECT_EQ(CountKind(records, CollisionType::TOWERTARGETING_HERO), c.shots);
        EXPECT_EQ(CountKind(records, CollisionType::TOWERSHOOT_HERO), c.shots);
        EXPECT_EQ(target.nbAttackInProgress, 0);
        // The multi-hit mark never outlives the extra hits.
        EXPECT_FALSE(hero(0).bIsDoingMultiHitOnBuilding);
    }
}

// The hero's impact is scaled by 0.3 and cut to a whole number: 7 gives 2.1 and so 2, and 3 gives
// 0.9 and so 0.
TEST_F(TowerStrikeTest, ASwordHeroDealsThirtyPercentTruncated) {
    const struct {
        int32_t impact;
        int32_t damage;
    } cases[] = {{7, 2}, {100, 30}, {3, 0}, {10, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impact);
        TearDown();
        SetUp();
        StartArena();
        hero(0).heroForceImpact = c.impact;
        hero(0).FireballWeapon = "Great Sword";
        TowerScript& target = tower("Tower_P2_Bottom");
        StrikeTower(0, target);
        const std::vector<Record> records = FinishMove();
        EXPECT_EQ(1000 - target.GetHp(), c.damage);
        // Starts at -1 so that a missing record is told apart from a recorded damage of 0.
        int32_t recorded = -1;
        for (const Record& r : records) {
            if (r.type == CollisionType::HERO_TOWER_DEFENSE && Damage(r) >= 0) {
                recorded = Damage(r);
            }
        }
        // A damage of 0 is recorded too.
        EXPECT_EQ(recorded, c.damage);
    }
}

TEST_F(TowerStrikeTest, TheMultiHitMarkIsClearedSoTheNextStructureTakesItsExtraHit) {
    StartArena();
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_DOUBLE_HIT, -1);
    TowerScript& first = tower("Tower_P2_Bottom");
    TowerScript& second = tower("Tower_P2_Top");
    StrikeTower(0, first);
    // The first strike runs to its end here, extra hit included. Were the hero's multi-hit mark
    // still set afterwards, the second tower would lose 100 instead of 200.
    FinishMove();
    ASSERT_EQ(1000 - first.GetHp(), 200);
    StrikeTower(0, second);
    FinishMove();
    EXPECT_EQ(1000 - second.GetHp(), 200);
}

TEST_F(TowerStrikeTest, AStrikeWithoutAHeroSpendsAChargeOrDoesNothing) {
    StartArena();
    TowerScript& target = tower("Tower_P2_Bottom");
    target.Increment_nb_HitAbsorb();
    engine::GameObject* defence = target.physicalCollider->gameObject();
    // The single charge goes to this hit, and no shot follows because there is no hero to fire at.
    // The same call below finds no charge left and changes nothing.
    defence->GetComponent<Tower_DefenseCollider>()->OnHit({0.0f, 0.0f}, nullptr, 1.0f);
    EXPECT_EQ(target.nb_HitAbsorb, 0);
    defence->GetComponent<Tower_DefenseCollider>()->OnHit({0.0f, 0.0f}, nullptr, 1.0f);
    EXPECT_EQ(target.GetHp(), 1000);
    EXPECT_EQ(target.nbAttackInProgress, 0);
}

TEST_F(TowerStrikeTest, OnlyTheDecidingClientLowersTheLife) {
    // Side 2's client during side 1's turn replays the strike without computing damage.
    StartArena(PLAYER_ID::PLAYER_2);
    TowerScript& target = tower("Tower_P2_Bottom");
    StrikeTower(0, target);
    // Long enough for a shot to charge, fly and end, which takes 1.8 s, so a late loss of life
    // would show as well.
    Advance(3.0);
    EXPECT_EQ(target.GetHp(), 1000);
    EXPECT_EQ(target.nbAttackInProgress, 0);  // and it does not fire: the turn is not its own
    // The replay still counts the hit on the hero; only the damage and the return fire are left
    // out.
    EXPECT_EQ(hero(0).get_tower_hit(), 1);
}

}  // namespace

// A double hit's second hit lands 0.6 s after the strike. What happened meanwhile decides
// whether any client may still lower the life: only the client that decided the strike, while
// that turn's move is being recorded, or one client alone keeps a hit no record carries.
TEST_F(TowerStrikeTest, AnExtraHitLowersTheLifeOnlyWithinTheDecidingClientsRecordedMove) {
    // MoveClosed stops the sampler alone. TurnHandedOver stops it and also gives the turn to side
    // 2, so the client that decided the strike no longer has the turn and the replaying client
    // does.
    enum class Meanwhile { Nothing, MoveClosed, TurnHandedOver };
    const struct {
        const char* name;
        bool core;
        // The client's side (side 1 has the turn at the strike).
        PLAYER_ID local;
        Meanwhile meanwhile;
        // Seconds from the strike to the change. The tower's second shot leaves at 0.3 s: a change
        // at 0.4 s comes after it and leaves 2 shots under way, while a handover at 0.1 s comes
        // before it and leaves 1.
        double at;
        int32_t lifeLost;
        int32_t damageRecords;
        // The tower's shots under way as the second hit lands.
        int32_t attacks;
    } cases[] = {
        {"the deciding client, its move open", false, PLAYER_ID::PLAYER_1, Meanwhile::Nothing, 0.4,
         200, 2, 2},
        {"the deciding client, its move closed", false, PLAYER_ID::PLAYER_1, Meanwhile::MoveClosed,
         0.4, 100, 1, 2},
        {"the deciding client, its turn handed over", false, PLAYER_ID::PLAYER_1,
         Meanwhile::TurnHandedOver, 0.1, 100, 1, 1},
        {"the replaying client, the turn now its own", false, PLAYER_ID::PLAYER_2,
         Meanwhile::TurnHandedOver, 0.1, 0, 0, 0},
        {"a core, the deciding client, its move open", true, PLAYER_ID::PLAYER_1,
         Meanwhile::Nothing, 0.4, 200, 2, 0},
        {"a core, the deciding client, its move closed", true, PLAYER_ID::PLAYER_1,
         Meanwhile::MoveClosed, 0.4, 100, 1, 0},
        {"a core, the replaying client, the turn now its own", true, PLAYER_ID::PLAYER_2,
         Meanwhile::TurnHandedOver, 0.1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartArena(c.local);
        hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_DOUBLE_HIT, -1);
        TowerScript& target = tower("Tower_P2_Bottom");
        CoreScript& targetCore = core(PLAYER_ID::PLAYER_2);
        if (c.core) {
            // The core is struck with one of its portals out of the arena. The tower is not struck
            // in these rows, so its counter stays at 0.
            tower("Portal_P2_Top").Deactivate(false);
            StrikeCore(0, targetCore);
        } else {
            StrikeTower(0, target);
        }
        // Reads the life of whichever structure the row strikes; both start at 1000.
        const auto life = [&] { return c.core ? targetCore.GetLife() : target.GetHp(); };
        Advance(c.at);
        if (c.meanwhile != Meanwhile::Nothing) {
            sync().Stop_Sampler("test");
        }
        if (c.meanwhile == Meanwhile::TurnHandedOver) {
            rounds().player_turn = PLAYER_ID::PLAYER_2;
        }
        // Brings the time since the strike to 0.6 s whatever the row's moment of change: 0.1 + 0.5
        // or 0.4 + 0.2.
        Advance(0.6 - c.at);
        // Read before time moves on: the first ball gives its unit back at 1.8 s, and after the
        // next 3 s nothing would be left to count.
        const int32_t attacks = target.nbAttackInProgress;
        Advance(3.0);
        const std::vector<Record> records = FinishMove();

        EXPECT_EQ(1000 - life(), c.lifeLost);
        const CollisionType kind =
            c.core ? CollisionType::HERO_CORE_DEFENSE : CollisionType::HERO_TOWER_DEFENSE;
        int32_t damageRecords = 0;
        for (const Record& r : records) {
            // The comparisons bind tighter than the conditional, so 1 is added only when both the
            // kind and the damage match.
            damageRecords += r.type == kind && Damage(r) >= 0 ? 1 : 0;
        }
        EXPECT_EQ(damageRecords, c.damageRecords);
        EXPECT_EQ(attacks, c.attacks);
        // The mark must be cleared even when the extra hit was refused, or the hero's next
        // multi-hit would lose its extra hits.
        EXPECT_FALSE(hero(0).bIsDoingMultiHitOnBuilding);
    }
}
