// The shipped match scene's top bar: hidden until the opening shows it, its opening animation
// starts the first turn when it ends, and the time transfer at the end of a turn plays on it.
#include <gtest/gtest.h>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class ShippedTopBarTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetDefine("TIMER_PER_TURN", GDDefines::DEFINE_TYPE_FLOAT, "30");
    }
    engine::Animator* BarAnimator() const {
        engine::GameObject* bar = rounds().topBar.get();
        return bar != nullptr ? bar->GetComponent<engine::Animator>() : nullptr;
    }
    std::string BarState() const { return BarAnimator()->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(ShippedTopBarTest, TheBarsOpeningStartsTheFirstTurnAndTheTransferPlaysOnIt) {
    LoadArena();
    engine::GameObject* bar = rounds().topBar.get();
    ASSERT_NE(bar, nullptr) << "the turn manager has no top bar";
    ASSERT_NE(BarAnimator(), nullptr) << "the top bar has no animation";
    EXPECT_FALSE(bar->activeSelf()) << "the top bar shows before the opening reaches it";

    rounds().first_Player = PLAYER_ID::PLAYER_1;
    rounds().ShowBars();
    EXPECT_TRUE(bar->activeSelf());
    Frames(2);
    EXPECT_EQ(BarState(), "Opening");
    EXPECT_FALSE(rounds().isStarted) << "the first turn came before the bar's opening ended";
    Advance(1.0);
    EXPECT_EQ(BarState(), "END");
    EXPECT_TRUE(rounds().isStarted);
    for (int i = 0; i < 60 && !rounds().isPlaying; ++i) {
        Frames(1);
    }
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(rounds().isPlaying);
    EXPECT_EQ(rounds().roundCounter, 1);

    // A turn ended with time left: the transfer plays 0.7 s later and the bar rests again when
    // the transfer is done.
    rounds().TimerTurn = 12.5f;
    Frames(1);
    rounds().Btn_EndTurn();
    Advance(0.6);
    EXPECT_EQ(BarState(), "END");
    bool transferShown = false;
    for (int i = 0; i < 120 && !transferShown; ++i) {
        Frames(1);
        transferShown = BarState() == "Transfer";
    }
    EXPECT_TRUE(transferShown);
    Advance(3.0);
    EXPECT_EQ(BarState(), "END");
}

}  // namespace
