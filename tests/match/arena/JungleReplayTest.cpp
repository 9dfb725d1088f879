// A second registry that plays back the deciding client's records of camp takes, obstacle
// hits and a portal's buff reaches the same camps, obstacles and buffed heroes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "match/arena/JungleArena.h"
#include "match/arena/PortalBuff.h"
#include "match/arena/TowerScript.h"

namespace {

class JungleReplayTest : public matchtest::JungleFixture {
protected:
    // The part of the arena both clients must agree on. The camp and obstacle lists follow the
    // order of kCamps and kObstacles, and heroBuffs is indexed by hero id. The defaulted
    // comparison covers every field, so a new one is compared without further code.
    struct State {
        std::vector<bool> campsStanding;
        std::vector<int32_t> campsTaken;
        std::vector<int32_t> campsBackIn;
        std::vector<int32_t> obstacleLives;
        std::vector<bool> obstaclesShown;
        std::vector<int32_t> heroBuffs;
        friend bool operator==(const State&, const State&) = default;
    };

    // Both runs start from these same standing camps; otherwise the records would be played onto a
    // different arena.
    void StandCamps() {
        for (const char* name : kCamps) {
            StandCamp(camp(name));
        }
    }

    State Read() const {
        State s;
        for (const char* name : kCamps) {
            Jungle& c = camp(name);
            s.campsStanding.push_back(c.isActivated);
            s.campsTaken.push_back(c.currentStat());
            s.campsBackIn.push_back(c.GetRoundCounter(Jungle::kReactivate));
        }
        for (const char* name : kObstacles) {
            s.obstacleLives.push_back(obstacle(name).GetHP());
            s.obstaclesShown.push_back(obstacle(name).gameObject()->activeSelf());
        }
        for (int32_t id = 0; id < 8; ++id) {
            const auto& buff = hero(id).currentNonCumulableAlteration;
            // A hero without a buff is written as -1, so the lists keep one entry per hero.
            s.heroBuffs.push_back(buff ? static_cast<int32_t>(buff->alterationTypeID) : -1);
        }
        return s;
    }

    static constexpr const char* kCamps[] = {"Jungle_B_A", "Jungle_B_B", "Jungle_B_C"};
    static constexpr const char* kObstacles[] = {"Obstacle_West", "Obstacle_West_Rubble",
                                                 "Obstacle_East"};
};

TEST_F(JungleReplayTest, TheRecordsBringASecondRegistryToTheSameCampsObstaclesAndBuffs) {
    StartArena(PLAYER_ID::PLAYER_1);
    StandCamps();
    const State start = Read();
    Touch(0, camp("Jungle_B_A"));
    Touch(6, camp("Jungle_B_B"));  // a side-2 hero knocked into a camp
    // Three hits use up the obstacle's lives, so the replay has to reproduce its disappearance as
    // well as the loss of lives.
    for (int i = 0; i < 3; ++i) {
        Hit(1, obstacle("Obstacle_West"));
    }
    Hit(5, obstacle("Obstacle_East"));
    sync().Start_Sampler("test buff area");
    tower("Portal_P1_Top")
        .transform()
        ->Find("BuffArea")
        ->gameObject()
        ->GetComponent<Tower_BuffCollider>()
        ->OnTriggerEnter2D(hero(2).GetComponent<engine::CircleCollider2D>());
    hero(3).heroForceImpact = 5000;
    StrikeTower(3, tower("Tower_P2_Top"));
    const std::vector<Record> records = FinishMove();
    // The arena is given the same 130 frames here and after the replay, so both states are read
    // equally long after the move.
    Frames(130);
    const State live = Read();
    // Without a change the comparison at the end would prove nothing, so the test stops here if
    // the move left no trace.
    ASSERT_NE(live, start);
    ASSERT_FALSE(live.campsStanding[0]);
    ASSERT_EQ(live.obstacleLives[0], 0);
    ASSERT_FALSE(live.obstaclesShown[0]);
    ASSERT_EQ(live.heroBuffs[2], static_cast<int32_t>(ALT::ALT_PORTAL_LIFE_STEAL));

    // The records and the live state are held in locals, so they outlast the first arena and can
    // be played into the second.
    TearDown();
    SetUp();
    StartArena(PLAYER_ID::PLAYER_2);
    StandCamps();
    // Gold is read before the replay and is not part of State, because the two clients count it
    // for different sides.
    const int32_t gold = Gold();
    Replay(records);
    Frames(130);
    EXPECT_EQ(Read(), live);
    // Side 2 counts the gold of its own hero's take and no vial.
    EXPECT_EQ(Gold(), gold + 20);
}

}  // namespace
