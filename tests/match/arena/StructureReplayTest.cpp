// A second registry that plays back the records of the deciding client's moves reaches the
// same lives: towers, portals, the core and the heroes the structures shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

class StructureReplayTest : public matchtest::StructureFixture {
protected:
    struct Lives {
        std::vector<int32_t> structures;
        std::vector<bool> fallen;
        int32_t core = 0;
        bool coreFallen = false;
        std::vector<int32_t> heroes;
        friend bool operator==(const Lives&, const Lives&) = default;
    };

    // A hero's strike record on a tower's defence, without its damage.
    Record TowerStrike(int32_t heroId, const std::string& name) const {
        Record strike;
        strike.idSrc = hero(heroId).GetIndex();
        strike.idTarget = tower(name)
                              .physicalCollider->gameObject()
                              ->GetComponent<GoColliderIndexed>()
                              ->GetIndex();
        strike.type = CollisionType::HERO_TOWER_DEFENSE;
        return strike;
    }

    // The same roster on both clients: strengths and alterations come with the heroes.
    void SetRoster() {
        hero(0).heroForceImpact = 600;
        hero(1).heroForceImpact = 300;
        hero(2).heroForceImpact = 100;
        hero(1).role = "specialist";
        hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_DOUBLE_HIT, -1);
        hero(1).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_DOUBLE_HIT_TOWERS_AND_PORTALS, -1);
        hero(2).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_TRIPLE_HIT, -1);
    }

    Lives Read() const {
        Lives lives;
        for (const char* name : kStructures) {
            lives.structures.push_back(tower(name).GetHp());
            lives.fallen.push_back(tower(name).destroyed);
        }
        lives.core = core(PLAYER_ID::PLAYER_2).GetLife();
        lives.coreFallen = core(PLAYER_ID::PLAYER_2).IsDestroyed();
        for (int32_t id = 0; id < 8; ++id) {
            lives.heroes.push_back(hero(id).HP());
        }
        return lives;
    }

    static constexpr const char* kStructures[] = {"Tower_P2_Bottom", "Portal_P2", "Tower_P2_Top",
                                                  "Portal_P2_Top"};
};

TEST_F(StructureReplayTest, TheRecordsBringASecondRegistryToTheSameLives) {
    StartArena(PLAYER_ID::PLAYER_1);
    SetRoster();
    const Lives start = Read();
    StrikeTower(0, tower("Tower_P2_Bottom"));  // 1000 - 600 - 600: falls on the extra hit
    FinishMove();
    StrikeTower(1, tower("Portal_P2"));  // open now: 500 - 300, fires back, falls on the extra hit
    FinishMove();
    StrikeCore(2, core(PLAYER_ID::PLAYER_2));  // one portal left: three hits of 100
    const std::vector<Record> records = FinishMove();
    const Lives live = Read();
    ASSERT_TRUE(live.fallen[0]);
    ASSERT_TRUE(live.fallen[1]);
    ASSERT_EQ(live.core, 700);
    ASSERT_LT(live.heroes[0], start.heroes[0]);
    ASSERT_LT(live.heroes[1], start.heroes[1]);  // the core does not fire back

    TearDown();
    SetUp();
    StartArena(PLAYER_ID::PLAYER_2);
    SetRoster();
    Replay(records);
    EXPECT_EQ(Read(), live);
}

TEST_F(StructureReplayTest, RecordsOfAMissingSourceAreSkipped) {
    StartArena(PLAYER_ID::PLAYER_2);
    Record strike = TowerStrike(0, "Tower_P2_Bottom");
    strike.args = ArenaSession::DamageArgs(100);
    const int32_t life = hero(0).HP();
    Record shot;
    shot.idSrc = 99;
    shot.idTarget = hero(0).GetIndex();
    shot.type = CollisionType::TOWERSHOOT_HERO;
    shot.args = ArenaSession::DamageArgs(100);
    Replay({shot, strike});
    EXPECT_EQ(hero(0).HP(), life);
    EXPECT_EQ(tower("Tower_P2_Bottom").GetHp(), 900);
}

// The deciding client writes a strike's damage in the frame in which a hit back may already
// have killed the striking hero: the structure lost that life there, so it loses it here too.
// A dead hero's defence hit without a recorded value is not played.
TEST_F(StructureReplayTest, ARecordedStructureDamagePlaysThoughItsSourceHasDiedSince) {
    StartArena(PLAYER_ID::PLAYER_2);
    const Record strike = TowerStrike(0, "Tower_P2_Bottom");
    Record damage = strike;
    damage.args = ArenaSession::DamageArgs(100);
    hero(0).deadNbRound = 1;
    Replay({strike});
    EXPECT_EQ(tower("Tower_P2_Bottom").GetHp(), 1000);
    Replay({damage});
    EXPECT_EQ(tower("Tower_P2_Bottom").GetHp(), 900);
}

}  // namespace
