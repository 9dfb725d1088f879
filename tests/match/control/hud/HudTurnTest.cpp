// A turn on one device played through the screen alone: the hero pressed and flicked, a
// level-up bought in the shop, the turn ended with its button.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFixture.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace hudtest {
namespace {

class HudTurnTest : public HudFixture {};

TEST_F(HudTurnTest, ALocalTurnIsPlayedThroughTheHudAlone) {
    StartArena(GAME_MODE::LOCAL);
    ASSERT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_1);
    for (int32_t id = 0; id < 8; ++id) {
        hero(id).heroEntityTier = 5;
    }
    SetGold(100);

    // Press the hero, draw the arrow back and release.
    HeroScript& flicked = hero(1);
    const core::Vector3 at = flicked.transform()->position();
    const core::Vector2 from{at.x, at.y};
    const int32_t movesBefore = flicked.movesPlayed;
    ui.PointerDownAt(from);
    EXPECT_EQ(control().SelectedHero(), &flicked);
    ui.PointerMoveTo({from.x, from.y - 120.0f});
    ui.Frame();
    ui.PointerUpAt({from.x, from.y - 120.0f});
    ui.Frame();
    EXPECT_EQ(flicked.movesPlayed, movesBefore + 1);
    EXPECT_TRUE(sync().isSamplerActive);
    matchtest::RunUntilMoveSent();
    EXPECT_EQ(Moves().size(), 1u);

    // On one device the shop of this turn sells the other side's level-ups.
    ui.Press(kShopButton);
    ASSERT_TRUE(shop().IsSubMenuDisplayed());
    ui.Press(LevelUpButton());
    EXPECT_EQ(Gold(), 90);
    EXPECT_EQ(levelUp().nb_PendingLevelUps, 1);
    ui.Press(kShopButton);
    EXPECT_FALSE(shop().IsSubMenuDisplayed());

    // From here the device's own session answers the end of turn and hands over the controls.
    auto session = std::make_unique<GameLocal>(false);
    session->useWebGateway = false;
    ui.Press(kEndTurn);
    EXPECT_TRUE(control().isEndTurnRequested);
    for (int i = 0; i < 600 && rounds().player_turn != PLAYER_ID::PLAYER_2; ++i) {
        Frames(1);
    }
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    // The level-up bought for side 2 lands at the start of its turn.
    Advance(1.0);
    EXPECT_EQ(control().player_owner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(hero(4).level, 2);
    EXPECT_EQ(hero(0).level, 1);
    session.reset();
}

TEST_F(HudTurnTest, EndTurnPressedAtTheStartOfATurnWithNoMoveEndsIt) {
    StartArena(GAME_MODE::LOCAL);
    auto session = std::make_unique<GameLocal>(false);
    session->useWebGateway = false;
    // Each press comes as soon as the turn is launched, while the turn's own start record is
    // still being taken, and no hero is moved.
    for (PLAYER_ID next : {PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_1}) {
        ui.Press(kEndTurn);
        int frames = 0;
        for (; frames < 300 && !(rounds().player_turn == next && rounds().isPlaying); ++frames) {
            Frames(1);
        }
        ASSERT_EQ(rounds().player_turn, next) << "after " << frames << " frames";
        ASSERT_TRUE(rounds().isPlaying);
    }
    session.reset();
}

}  // namespace
}  // namespace hudtest
