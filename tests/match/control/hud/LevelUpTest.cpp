// Team and single level-ups of the registry and their playback on the other client.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "match/control/LevelPlayback.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFixture.h"
#include "match/session/Resources_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace hudtest {
namespace {

using Kind = MoveRecordFormat::CollisionType;

// Every test here runs in an arena that SetUp has already started. A test sets levels and tiers by
// hand, applies a change through the control or through LevelPlayback, and then compares the
// heroes' levels, the notices collected in powers.levelUps and the record kinds found in the sent
// moves.
class LevelUpTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        StartArena();
    }
    // Levels and tiers of the local side's four heroes (unique ids 0 to 3).
    void SetSide(const std::vector<std::pair<int32_t, int32_t>>& levelsAndTiers,
                 int32_t first = 0) {
        // Ids run upward from first, so first = 4 reaches the other side's heroes. Heroes beyond
        // the end of the list keep their values.
        for (size_t i = 0; i < levelsAndTiers.size(); ++i) {
            HeroScript& h = hero(first + static_cast<int32_t>(i));
            h.level = levelsAndTiers[i].first;
            h.heroEntityTier = levelsAndTiers[i].second;
        }
    }
    // Reads the ids in the order in which SetSide writes them, so the two can be compared position
    // by position.
    std::vector<int32_t> Levels(int32_t first = 0) const {
        std::vector<int32_t> levels;
        for (int32_t id = first; id < first + 4; ++id) {
            levels.push_back(hero(id).level);
        }
        return levels;
    }
    // Flattens the records of all sent moves into one list, so a count does not depend on how
    // records are spread over messages. A message that cannot be read adds nothing and its
    // warnings are dropped; it shows up as a count that is too low.
    std::vector<Kind> SentKinds() const {
        std::vector<Kind> kinds;
        for (const platform::SocketObject& message : Moves()) {
            std::vector<std::string> warnings;
            if (std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings)) {
                for (const auto& record : move->collisions) {
                    kinds.push_back(record.type);
                }
            }
        }
        return kinds;
    }
    static int Count(const std::vector<Kind>& kinds, Kind kind) {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
};

TEST_F(LevelUpTest, ATeamLevelUpRaisesEveryHeroBelowItsCapAndRecordsAMoveOfItsOwn) {
    // Heroes 0 and 2 have room (3 of 5, 5 of 6) and rise by one; heroes 1 and 3 stand at their
    // tier and stay, which gives 4, 5, 6, 2.
    SetSide({{3, 5}, {5, 5}, {5, 6}, {2, 2}});
    const int32_t before = Resources_Manager::instance->currentLevel;
    // No recording may be open beforehand, or the check after the level-up would not show that the
    // level-up opened it.
    ASSERT_FALSE(sync().isSamplerActive);
    control().ApplyLevelUp();
    EXPECT_EQ(Levels(), (std::vector<int32_t>{4, 5, 6, 2}));
    EXPECT_EQ(Resources_Manager::instance->currentLevel, before + 1);
    EXPECT_EQ(powers.levelUps, std::vector<PLAYER_ID>{PLAYER_ID::PLAYER_1});
    // The level-up opened a recording, which the end-of-motion check closes.
    EXPECT_TRUE(sync().isSamplerActive);
    matchtest::RunUntilMoveSent();
    EXPECT_FALSE(sync().isSamplerActive);
    // Two heroes rose, yet one record covers the whole team.
    EXPECT_EQ(Count(SentKinds(), Kind::HEROES_LEVEL_UP), 1);
}

TEST_F(LevelUpTest, OnceTheTeamLevelIsFullFurtherLevelUpsChangeAndRecordNothing) {
    // A tier of 20 is out of reach here, so what stops the heroes is the team level and not their
    // own cap.
    SetSide({{1, 20}, {1, 20}, {1, 20}, {1, 20}});
    int applied = 0;
    // Eleven calls for nine possible steps: the last two must leave hero 0 as it is.
    for (int i = 0; i < 11; ++i) {
        const int32_t level = hero(0).level;
        control().ApplyLevelUp();
        applied += hero(0).level > level ? 1 : 0;
    }
    // The team level runs from 1 to 10.
    EXPECT_EQ(Resources_Manager::instance->currentLevel, 10);
    EXPECT_EQ(applied, 9);
    matchtest::RunUntilMoveSent();
    // The two refused calls leave neither a record nor a notice to the powers.
    EXPECT_EQ(Count(SentKinds(), Kind::HEROES_LEVEL_UP), 9);
    EXPECT_EQ(powers.levelUps.size(), 9u);
}

TEST_F(LevelUpTest, ALevelUpIsPossibleOnlyWhileAHeroHasRoomForThePendingOnes) {
    // Only hero 0 has room, two levels of it: 4 + 1 is below 6, but 4 + 2 has reached it.
    SetSide({{4, 6}, {3, 3}, {5, 5}, {1, 1}});
    EXPECT_TRUE(control().isLevelUpPossible(1));
    EXPECT_FALSE(control().isLevelUpPossible(2));
    // On one device the buyer is the side not on turn.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::LOCAL;
    // Heroes 4 to 7 are all at 1 of 1, so the answer is no even with nothing pending, although
    // hero 0 of the side on turn still has room.
    SetSide({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 4);
    EXPECT_FALSE(control().isLevelUpPossible(0));
}

TEST_F(LevelUpTest, SingleLevelChangesStopAtTheCapAndAtOneButAlwaysRecord) {
    SetSide({{2, 3}, {1, 5}, {1, 1}, {1, 1}});
    // Hero 0 goes from 2 to its cap of 3 and stays there on the second call; hero 1 already stands
    // at the floor of 1.
    control().LevelUpSingleHero(&hero(0));
    control().LevelUpSingleHero(&hero(0));
    control().LevelDownSingleHero(&hero(1));
    control().LevelUpSingleHero(nullptr);
    EXPECT_EQ(hero(0).level, 3);
    EXPECT_EQ(hero(1).level, 1);
    matchtest::RunUntilMoveSent();
    const std::vector<Kind> kinds = SentKinds();
    EXPECT_EQ(Count(kinds, Kind::SINGLE_HERO_LEVEL_UP), 2);
    EXPECT_EQ(Count(kinds, Kind::SINGLE_HERO_LEVEL_DOWN), 1);
    // Two calls up and one down make three notices; the call with null adds none.
    EXPECT_EQ(powers.levelUps.size(), 3u);
}

TEST_F(LevelUpTest, TheLevelRecordsReplayOnTheOtherSideWithoutRecordingAgain) {
    // Playback acts on heroes 4 to 7: 1 of 2 becomes 2, 2 of 2 stays, 3 of 5 becomes 4 and 1 of 4
    // becomes 2.
    SetSide({{1, 2}, {2, 2}, {3, 5}, {1, 4}}, 4);
    const int32_t opponentLevel = Resources_Manager::instance->currentLevelOpponent;
    MoveRecordFormat::CollisionInfo record;
    record.type = Kind::HEROES_LEVEL_UP;
    EXPECT_TRUE(LevelPlayback::Play(record));
    EXPECT_EQ(Levels(4), (std::vector<int32_t>{2, 2, 4, 2}));
    EXPECT_EQ(Resources_Manager::instance->currentLevelOpponent, opponentLevel + 1);
    EXPECT_EQ(powers.levelUps.back(), PLAYER_ID::PLAYER_2);

    record.type = Kind::SINGLE_HERO_LEVEL_UP;
    // The source of a single record is the hero's GetIndex(), not the unique id that hero() takes.
    record.idSrc = hero(7).GetIndex();
    EXPECT_TRUE(LevelPlayback::Play(record));
    EXPECT_EQ(hero(7).level, 3);
    record.type = Kind::SINGLE_HERO_LEVEL_DOWN;
    record.idSrc = hero(4).GetIndex();
    // The first play takes hero 4 from 2 to 1; the second changes nothing but still counts as
    // played.
    EXPECT_TRUE(LevelPlayback::Play(record));
    EXPECT_TRUE(LevelPlayback::Play(record));
    EXPECT_EQ(hero(4).level, 1);

    // A single record without a hero source and other kinds are not level records.
    record.idSrc = -1;
    // The type is still SINGLE_HERO_LEVEL_DOWN, so the missing source alone causes the refusal.
    EXPECT_FALSE(LevelPlayback::Play(record));
    record.type = Kind::SELECTED_HERO;
    EXPECT_FALSE(LevelPlayback::Play(record));
    // A playback that recorded would send the same change back to the client it came from.
    EXPECT_FALSE(sync().isSamplerActive);
    EXPECT_TRUE(Moves().empty());
}

}  // namespace
}  // namespace hudtest
