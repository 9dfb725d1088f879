// A hero's return on the test arena: the point it comes back at, and the move with its death,
// which ends by itself when a hero of the side on turn stands at the point the hero's team mates
// leave farthest.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArena.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using lifecycletest::SetFloatDefine;
using PLAYER_ID = GameConstants::PLAYER_ID;

class HeroReturnTest : public matchtest::HeroArenaTest {
protected:
    void SetUp() override {
        HeroArenaTest::SetUp();
        // The shipped push off a spawn point and the shipped death shrink.
        SetFloatDefine("PUSHBACK_SPAWN", 600.0f);
        SetFloatDefine("HERO_DEAD_ANIM_DURATION", 1.0f);
    }

    core::Vector2 SpawnOfSide2(size_t k) const {
        const core::Vector3 at = control().player2Spwaners[k]->transform()->position();
        return {at.x, at.y};
    }
};

struct ReturnCase {
    size_t spawn;               // side 2's spawn point hero 7 would come back at
    core::Vector2 enemyOffset;  // where side 1's hero 0 stands, from that point
    const char* what;
};

void PrintTo(const ReturnCase& c, std::ostream* out) {
    *out << c.what;
}

class HeroReturnCaseTest : public HeroReturnTest, public ::testing::WithParamInterface<ReturnCase> {
protected:
    // Side 2's team mates of hero 7 stand just off the other three points, a little towards the
    // field, so that the point of the case is the farthest from them.
    void PlaceMatesOffTheOtherPoints(size_t spawn) {
        int32_t mate = 4;
        for (size_t k = 0; k < 4; ++k) {
            if (k != spawn) {
                Place(mate++, SpawnOfSide2(k) + core::Vector2{0.0f, -40.0f});
            }
        }
    }
};

// Side 1 has the turn and side 2's hero 7 falls away from its base, while side 1's hero 0
// stands against the point farthest from hero 7's team mates. Any contact of the turn's side
// is a strike, and one strike takes the returned hero's whole life: back there, hero 7 would
// be struck as soon as its body was back (the checker's push sends hero 0 into a wall, an
// obstacle or a tower and back, or across the spot), and each return at that same point would
// begin the move again. It comes back at another point instead, and the move ends by itself.
TEST_P(HeroReturnCaseTest, AHeroComesBackAwayFromAStrikerOnItsSpawnPointAndTheMoveEnds) {
    const ReturnCase& c = GetParam();
    matchtest::RosterRow fragile;
    fragile.base_HP = 10;  // one strike of the attack (10)
    fragile.current_hp = 10;
    StartFirstTurn(fragile);
    ASSERT_EQ(control().player2Spwaners.size(), 4u);
    HeroScript& dead = hero(7);
    PlaceMatesOffTheOtherPoints(c.spawn);
    Place(7, {300.0f, 0.0f});
    const core::Vector2 spot = SpawnOfSide2(c.spawn);
    Place(0, spot + c.enemyOffset);
    Steps(2);
    const core::LogCapture log;

    sync().Start_Sampler("test");
    dead.OnDeath(&hero(0));
    matchtest::RunUntilMoveSent(30.0f);

    EXPECT_FALSE(sync().isSamplerActive);
    EXPECT_FALSE(log.Contains("forcing"));
    EXPECT_EQ(dead.death, 1);
    EXPECT_EQ(dead.deadNbRound, 0);
    EXPECT_FALSE(dead.isRespawning);
    EXPECT_EQ(dead.HP(), 10);
    EXPECT_GT((WorldOf(7) - spot).magnitude(), 100.0f);
    EXPECT_GT((WorldOf(7) - WorldOf(0)).magnitude(), 100.0f);
}

// The side walls' inner faces stand at x = -+600 and the heroes' radius is 50: hero 0, 70 from
// a corner point towards its side wall, touches both the wall and the returning body's place.
INSTANTIATE_TEST_SUITE_P(
    SpawnPoints, HeroReturnCaseTest,
    ::testing::Values(ReturnCase{3, {-70.0f, 0.0f}, "corner point, striker against the side wall"},
                      ReturnCase{0, {70.0f, 0.0f}, "other corner, striker against the side wall"},
                      ReturnCase{3, {-70.0f, 60.0f}, "corner point, striker in the corner"},
                      ReturnCase{3, {0.0f, -70.0f}, "corner point, striker in front of it"},
                      ReturnCase{2, {-70.0f, 0.0f}, "inner point, striker beside it"}));

// Which point the return takes: the farthest from the nearest team mate (the first on ties),
// passing over a point where a hero of the side on turn stands within reach while another is
// free, and by that rule alone when none is.
TEST_F(HeroReturnTest, TheReturnPointPassesOverAPointAStrikerHoldsWhileAnotherIsFree) {
    StartFirstTurn();
    HeroScript& dead = hero(7);
    const core::Vector2 corner = SpawnOfSide2(3);
    const core::Vector2 inner = SpawnOfSide2(2);
    struct Case {
        core::Vector2 striker;  // side 1's hero 0
        PLAYER_ID turn;
        core::Vector2 expected;
        const char* what;
    };
    const Case cases[] = {
        {{0.0f, -300.0f}, PLAYER_ID::PLAYER_1, corner, "no striker near: the farthest point"},
        {corner + core::Vector2{-70.0f, 0.0f}, PLAYER_ID::PLAYER_1, inner,
         "a striker on it: the next farthest"},
        {corner + core::Vector2{0.0f, -160.0f}, PLAYER_ID::PLAYER_1, corner,
         "a striker past the reach (150): the farthest still"},
        {corner + core::Vector2{-70.0f, 0.0f}, PLAYER_ID::PLAYER_2, corner,
         "in the returning side's own turn: nobody strikes it"},
    };
    // Team mates just off points 0 and 1, 40 towards the field: point 3 is the farthest from
    // them, then point 2.
    Place(4, SpawnOfSide2(0) + core::Vector2{0.0f, -40.0f});
    Place(5, SpawnOfSide2(1) + core::Vector2{0.0f, -40.0f});
    Place(6, SpawnOfSide2(1) + core::Vector2{0.0f, -80.0f});
    Place(7, {300.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rounds().player_turn = c.turn;
        Place(0, c.striker);
        const core::Vector3 chosen = dead.SelectSpawnerPositionForDeath();
        EXPECT_EQ(chosen.x, c.expected.x);
        EXPECT_EQ(chosen.y, c.expected.y);
    }

    // Every point held: the farthest from the team mates, as if none were.
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    for (int32_t id = 0; id < 4; ++id) {
        Place(id, SpawnOfSide2(static_cast<size_t>(id)) + core::Vector2{0.0f, 60.0f});
    }
    const core::Vector3 chosen = dead.SelectSpawnerPositionForDeath();
    EXPECT_EQ(chosen.x, corner.x);
    EXPECT_EQ(chosen.y, corner.y);
}

}  // namespace
