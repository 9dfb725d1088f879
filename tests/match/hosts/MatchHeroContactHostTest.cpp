// A played-back strike reaches a structure only through a defense collider of the kind its
// record names, and a hero without its hosts says so instead of striking nothing in silence.
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "engine/physics/Collider2D.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroContactHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroScript.h"
#include "match/hosts/MatchHosts.h"

namespace {

constexpr const char* kTower = "Tower_P2_Bottom";

class MatchHeroContactHostTest : public matchtest::StructureFixture {
protected:
    // Host installation is static and outlasts a test, and the last test here installs null hosts.
    // Putting the match's hosts back after every test keeps the following ones from running
    // without them.
    void TearDown() override {
        InstallMatchHosts();
        StructureFixture::TearDown();
    }

    // Read the indices after StartArena: each arena builds its own structures, so an index from an
    // earlier one says nothing about the current one.
    int32_t TowerDefenseIndex() const { return TowerDefense().GetIndex(); }
    int32_t CoreDefenseIndex() const { return CoreDefenseOf().GetIndex(); }

    // The defense sits on the game object of the tower's physical collider, not on the tower
    // itself. The result is dereferenced unchecked, so the arena must already be loaded.
    Tower_DefenseCollider& TowerDefense() const {
        return *tower(kTower).physicalCollider->gameObject()->GetComponent<Tower_DefenseCollider>();
    }

    CoreDefense& CoreDefenseOf() const {
        return *core(PLAYER_ID::PLAYER_2)
                    .physicalCollider->gameObject()
                    ->GetComponent<CoreDefense>();
    }

    // Hero 0's strike record of that kind on the collider, with its damage when `damage` >= 0.
    Record Strike(CollisionType kind, int32_t target, int32_t damage) const {
        Record strike;
        strike.idSrc = hero(0).GetIndex();
        strike.idTarget = target;
        strike.type = kind;
        // A negative damage leaves the arguments unset, which makes the record a plain hit. Zero
        // would still make a damage record, one that takes nothing off.
        if (damage >= 0) {
            strike.args = ArenaSession::DamageArgs(damage);
        }
        return strike;
    }
};

TEST_F(MatchHeroContactHostTest, AStructureRecordReachesOnlyADefenseOfTheKindItNames) {
    // A record with its damage takes the life off; one without it is the strike on the
    // defense, which keeps the point it was hit at.
    struct Case {
        const char* what;
        CollisionType kind;
        bool onTower;
        int32_t damage;
        int32_t towerLoss;
        int32_t coreLoss;
        bool towerHit;
        bool coreHit;
    };
    // The first four rows pair a kind with its own structure. The last three cross them: a
    // HERO_TOWER_DEFENSE record with 100 damage on the core's index must cost neither structure
    // any life.
    const Case cases[] = {
        {"a tower's damage", CollisionType::HERO_TOWER_DEFENSE, true, 100, 100, 0, false, false},
        {"a core's damage", CollisionType::HERO_CORE_DEFENSE, false, 100, 0, 100, false, false},
        {"a tower's hit", CollisionType::HERO_TOWER_DEFENSE, true, -1, 0, 0, true, false},
        {"a core's hit", CollisionType::HERO_CORE_DEFENSE, false, -1, 0, 0, false, true},
        {"a tower's damage named on a core", CollisionType::HERO_TOWER_DEFENSE, false, 100, 0, 0,
         false, false},
        {"a tower's hit named on a core", CollisionType::HERO_TOWER_DEFENSE, false, -1, 0, 0, false,
         false},
        {"a core's hit named on a tower", CollisionType::HERO_CORE_DEFENSE, true, -1, 0, 0, false,
         false},
    };
    // The point must differ from what lastColPoint holds before any strike, or the rows that
    // expect no hit would fail.
    const core::Vector2 at{12.0f, 34.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartArena(PLAYER_ID::PLAYER_2);
        // Lives are read before the playback, so the table lists losses and does not depend on the
        // starting values.
        const int32_t towerLife = tower(kTower).GetHp();
        const int32_t coreLife = core(PLAYER_ID::PLAYER_2).GetLife();
        Record strike =
            Strike(c.kind, c.onTower ? TowerDefenseIndex() : CoreDefenseIndex(), c.damage);
        strike.collisionPosition = at;
        Replay({strike});
        EXPECT_EQ(tower(kTower).GetHp(), towerLife - c.towerLoss);
        EXPECT_EQ(core(PLAYER_ID::PLAYER_2).GetLife(), coreLife - c.coreLoss);
        // Damage rows expect false here too: a record with damage lowers the life but leaves the
        // point alone, while a plain hit does the reverse.
        EXPECT_EQ(TowerDefense().lastColPoint == at, c.towerHit);
        EXPECT_EQ(CoreDefenseOf().lastColPoint == at, c.coreHit);
        // Each case gets a fresh arena, so no life or hit point carries over. The calls pair up
        // with the framework's own SetUp before the loop and TearDown after it.
        TearDown();
        SetUp();
    }
}

TEST_F(MatchHeroContactHostTest, AHeroWithoutItsHostsLogsTheStepThatNeededThem) {
    StartArena(PLAYER_ID::PLAYER_2);
    // The hosts are removed only after the arena has started, so the playback is what runs without
    // them.
    HeroContactHost::Install(nullptr);
    HeroAbilitiesHost::Install(nullptr);
    HeroControlHost::Install(nullptr);
    core::LogCapture log;
    Replay({Strike(CollisionType::HERO_TOWER_DEFENSE, TowerDefenseIndex(), 100)});
    // The record carries 100 damage, yet the tower keeps its full 1000.
    EXPECT_EQ(tower(kTower).GetHp(), 1000);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error,
                             "a played-back structure strike: no hero contact host"));
}

}  // namespace
