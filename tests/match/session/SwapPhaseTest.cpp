// The swap phase of the opening on the shipped arena: a person presses an own spawn point,
// drags the hero there and drops it near another.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "platform/Prefs.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class SwapPhaseTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
        matchtest::SetDefine("GAME_SWAP_WAIT_TIME", "number", "5");
    }

    core::Vector3 SpawnPoint(PLAYER_ID side, int index) const {
        auto& spawners =
            side == PLAYER_ID::PLAYER_1 ? control().player1Spwaners : control().player2Spwaners;
        return spawners[static_cast<size_t>(index)]->transform()->parent()->position();
    }
    HeroScript* Entry(int index) const {
        return control().playerHeroesScriptList()[static_cast<size_t>(index)].get();
    }

    // Press at a world point, drag to another, release: a frame each.
    void Drag(const core::Vector3& from, const core::Vector3& to) {
        engine::Input::QueuePointerDown(-1, MatchPointer::WorldToScreen(from));
        Frames(1);
        engine::Input::QueuePointerMove(-1, MatchPointer::WorldToScreen(to));
        Frames(1);
        engine::Input::QueuePointerUp(-1, MatchPointer::WorldToScreen(to));
        Frames(1);
    }
};

TEST_F(SwapPhaseTest, DroppingTheHeroOfSpawnPointZeroOnSpawnPointTwoExchangesTheirEntries) {
    HeroScript* first = Entry(0);
    HeroScript* third = Entry(2);
    rounds().InitSwap();
    Frames(1);
    // The label counts down the swap time.
    ASSERT_TRUE(rounds().swap_Text);
    EXPECT_TRUE(rounds().swap_Text->gameObject()->activeInHierarchy());
    EXPECT_EQ(rounds().swap_Text->text(), "Swap time !\n5");

    const core::Vector3 target = SpawnPoint(PLAYER_ID::PLAYER_1, 2);
    Drag(SpawnPoint(PLAYER_ID::PLAYER_1, 0), target + core::Vector3(60.0f, -40.0f, 0.0f));
    EXPECT_EQ(Entry(0), third);
    EXPECT_EQ(Entry(2), first);
    EXPECT_FLOAT_EQ(first->transform()->position().x, target.x);
    EXPECT_FLOAT_EQ(first->transform()->position().y, target.y);
    const core::Vector3 zero = SpawnPoint(PLAYER_ID::PLAYER_1, 0);
    EXPECT_FLOAT_EQ(third->transform()->position().x, zero.x);
    EXPECT_FLOAT_EQ(third->transform()->position().y, zero.y);
    EXPECT_FALSE(rounds().selectedPlayer);

    // The close reports the new order and hides the label.
    rounds().SwapFinished();
    EXPECT_FALSE(rounds().swap_Text->gameObject()->activeInHierarchy());
}

TEST_F(SwapPhaseTest, APressElsewhereOrADropFarFromEverySpawnPointChangesNothing) {
    const PlayerControl::HeroList before = control().playerHeroesScriptList();
    rounds().InitSwap();
    Frames(1);
    // The other side's spawn point selects nothing.
    EXPECT_EQ(rounds().SpawnIndexAt(
                  {SpawnPoint(PLAYER_ID::PLAYER_2, 0).x, SpawnPoint(PLAYER_ID::PLAYER_2, 0).y}),
              -1);
    Drag(SpawnPoint(PLAYER_ID::PLAYER_2, 0), SpawnPoint(PLAYER_ID::PLAYER_1, 1));
    EXPECT_EQ(control().playerHeroesScriptList(), before);
    // 200 units or more from every own spawn point: the hero goes back to its point.
    const core::Vector3 from = SpawnPoint(PLAYER_ID::PLAYER_1, 1);
    Drag(from, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(control().playerHeroesScriptList(), before);
    EXPECT_FLOAT_EQ(Entry(1)->transform()->position().x, from.x);
    EXPECT_FLOAT_EQ(Entry(1)->transform()->position().y, from.y);
}

TEST_F(SwapPhaseTest, TheHintCountsItsMatchesInThePreferences) {
    platform::Prefs::DeleteKey(Round_Manager::kSwapHintPref);
    for (int match = 1; match <= 4; ++match) {
        rounds().InitSwap();
        rounds().SwapFinished();
    }
    // Shown (and counted) in the first three matches only.
    EXPECT_EQ(platform::Prefs::GetInt(Round_Manager::kSwapHintPref, 0), 3);
}

}  // namespace
