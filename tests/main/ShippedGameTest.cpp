// The shipped game as a person plays it, in the test's process (ShippedGameFixture): from the
// lobby alone a training match against the computer, a search that finds a bot client, a
// challenge with a team mate and a replay from the history list.

#include <gtest/gtest.h>

#include <regex>
#include "engine/ui/EventSystem.h"
#include <string>

#include "main/ShippedGameFixture.h"
#include "match/session/Round_Manager.h"
#include "match/control/PlayerControl.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

const std::string kHome = "LobbyCanvas/Home";
const std::string kModes = "LobbyCanvas/GameModes";
const std::string kTopBar = "HUD/TopBar";
const std::string kEndTurn = "HUD/Players_UI/Btn_EndTurn";
const std::string kEndOK = "EndGameScreen/ButtonOK";
const std::string kEndQuit = "EndGameScreen/ButtonQuit";

class ShippedGameTest : public shippedtest::ShippedGameFixture {
protected:
    static bool LocalTurnRuns() {
        const Round_Manager* rounds = Round_Manager::Instance();
        return rounds != nullptr && rounds->isPlaying &&
               rounds->Turn() == GameConstants::PLAYER_ID::PLAYER_2;
    }
};

// A training match: the game-modes window's entry, the HUD of the local side's first turn read
// off the screen, the turn handed over by the end-turn button, the match given up from the
// in-match menu, and the end screen's OK back to the lobby.
TEST_F(ShippedGameTest, ATrainingMatchFromTheLobbyIsPlayedAndLeftAsAPersonWould) {
    ASSERT_TRUE(BootNewPlayer("trainee"));
    ASSERT_TRUE(Pressable(kHome + "/ModesButton"));
    Press(kHome + "/ModesButton");
    ASSERT_TRUE(Shown(kModes));
    EXPECT_EQ(Text(kModes + "/Computer/Label"), "Training against the computer");
    MatchLog log;
    Press(kModes + "/Computer");
    EXPECT_FALSE(Shown(kModes));
    ASSERT_TRUE(InMatch());
    // The local player (side 2) begins.
    ASSERT_TRUE(PumpFor(20, [&] { return Shown(kTopBar + "/Player2_This"); }));
    EXPECT_EQ(Text(kTopBar + "/Player2_This/Title"), "YOUR TURN");
    EXPECT_FALSE(Shown(kTopBar + "/Player2_Enemy"));
    EXPECT_EQ(Text(kTopBar + "/RoundText"), "1/24");
    EXPECT_TRUE(std::regex_match(Text("HUD/SubMenuPanel/InfoAndItemMenu/GameDuration"),
                                 std::regex(R"(\d\d : \d\d)")))
        << Text("HUD/SubMenuPanel/InfoAndItemMenu/GameDuration");
    EXPECT_TRUE(std::regex_match(Text("HUD/SubMenuPanel/ButtonShop/Gold"), std::regex(R"(\d+)")))
        << Text("HUD/SubMenuPanel/ButtonShop/Gold");

    // The turn runs once its opening is over: the button then takes the press.
    ASSERT_TRUE(PumpFor(10, [] { return LocalTurnRuns(); }));
    ASSERT_TRUE(Pressable(kEndTurn));
    Press(kEndTurn);
    // The computer's turn: the banner over its side.
    ASSERT_TRUE(PumpFor(10, [&] { return Shown(kTopBar + "/Player1_Enemy"); }));
    EXPECT_EQ(Text(kTopBar + "/Player1_Enemy/Title"), "OPPONENT'S TURN");
    EXPECT_FALSE(Shown(kTopBar + "/Player2_This"));
    EXPECT_EQ(Text(kTopBar + "/RoundText"), "2/24");
    // It plays and hands the match back.
    ASSERT_TRUE(PumpFor(30, [&] { return Shown(kTopBar + "/Player2_This"); }));
    EXPECT_EQ(Text(kTopBar + "/RoundText"), "3/24");

    // Given up from the in-match menu, which the gold button's panel opens.
    Press("HUD/SubMenuPanel/ButtonShop");
    Press("HUD/SubMenuPanel/InfoAndItemMenu/Btn_OpenMenu");
    ASSERT_TRUE(Shown("HUD/MenuPanel/Surrend"));
    Press("HUD/MenuPanel/Surrend/Btn_Exit");
    // The end screen: the result's banner, then its OK to the results and Quit to the lobby.
    ASSERT_TRUE(PumpFor(20, [&] { return Pressable(kEndOK); }));
    EXPECT_TRUE(ShowsText("EndGameScreen", "DEFEAT"));
    Press(kEndOK);
    ASSERT_TRUE(PumpFor(20, [&] { return Pressable(kEndQuit); }));
    EXPECT_TRUE(Shown("EndGameScreen/Panel/PanelLose"));
    Press(kEndQuit);
    ASSERT_TRUE(BackInLobby());
    EXPECT_TRUE(PumpFor(10, [&] { return Pressable(kHome + "/PlayButton"); }));
    log.ExpectOnlyKnownGaps();
}

}  // namespace
