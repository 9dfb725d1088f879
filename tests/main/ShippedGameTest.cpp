// The shipped game as a person plays it, in the test's process (ShippedGameFixture): from the
// lobby alone a training match against the computer, a search that finds a bot client, a
// challenge with a team mate and a replay from the history list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinks.h"
#include "main/ShippedGameFixture.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/ReplayContainer.h"
#include "server/storage/MatchStore.h"
#include "social/MessageProxy.h"
#include "social/Social.h"
#include "support/ChildProcess.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupConfirm.h"

namespace {

const std::string kHome = "LobbyCanvas/Home";
const std::string kModes = "LobbyCanvas/GameModes";
const std::string kTopBar = "HUD/TopBar";
const std::string kEndTurn = "HUD/Players_UI/Btn_EndTurn";
const std::string kEndOK = "EndGameScreen/ButtonOK";
const std::string kEndQuit = "EndGameScreen/ButtonQuit";

class ShippedGameTest : public shippedtest::ShippedGameFixture {
protected:
    // The replay container of a seeded match of the computer against itself (a core falls
    // within six rounds with seed 1), recorded by the client executable.
    core::Bytes RecordedMatch(int seed) {
        const std::filesystem::path file = dataHome() / ("match-" + std::to_string(seed) + ".bin");
        const std::string command =
            std::string(ARENA_CLIENT_PATH) + " --headless --fast --match ai --bot --seed " +
            std::to_string(seed) + " --record-replay " + file.string() + " --data-dir " +
            (dataHome() / "recorder").string() + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            return {};
        }
        std::ifstream in(file, std::ios::binary);
        return core::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The life written under each hero that the screen shows (the fog hides the opponent's
    // heroes out of sight): each must read the hero's life. Returns how many are shown.
    int32_t HeroLivesShown() {
        int32_t shown = 0;
        PlayerControl* control = PlayerControl::Instance();
        if (control == nullptr) {
            ADD_FAILURE() << "no player control";
            return 0;
        }
        for (const GameConstants::PLAYER_ID side :
             {GameConstants::PLAYER_ID::PLAYER_1, GameConstants::PLAYER_ID::PLAYER_2}) {
            for (const engine::Ref<HeroScript>& hero : control->heroesScriptList(side)) {
                const std::string label =
                    PathTo(hero->gameObject()) +
                    "/Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_HP";
                if (!Shown(label)) {
                    continue;
                }
                EXPECT_EQ(Text(label), std::to_string(hero->HP())) << label;
                ++shown;
            }
        }
        return shown;
    }
    // A match as the match server stores one that a side gave up: the recorded match's first
    // `turns` turns, then the end ("end_game" "surrender" by `leaver`) in the stream of the
    // side on turn. (A match recorded on one device plays with the test arena's structure
    // lives, so its own end, a core's fall, does not come under the shipped content's.)
    static core::Bytes GivenUpAfter(const core::Bytes& recorded, int32_t turns, int32_t leaver) {
        std::string error;
        std::optional<ReplayContainer> replay = ReplayContainer::Decode(recorded, error);
        if (!replay) {
            ADD_FAILURE() << error;
            return {};
        }
        std::vector<platform::SocketObject>* streams[] = {&replay->replayPlayer1,
                                                          &replay->replayPlayer2};
        for (const int32_t side : {1, 2}) {
            // Each side keeps its messages up to the end of its last turn before the surrender.
            const int32_t ownTurns = side == replay->firstPlayer ? (turns + 1) / 2 : turns / 2;
            std::vector<platform::SocketObject>& stream = *streams[side - 1];
            int32_t ended = 0;
            size_t keep = 0;
            while (keep < stream.size() && ended < ownTurns) {
                ended += ReplayContainer::IsSwitchOfTurn(stream[keep++]) ? 1 : 0;
            }
            stream.resize(keep);
        }
        const int32_t onTurn = turns % 2 == 0 ? replay->firstPlayer : 3 - replay->firstPlayer;
        platform::SocketObject end;
        end.PutUtfString("end_game", "surrender");
        end.PutInt("player_id", leaver);
        end.PutInt("msgID", static_cast<int32_t>(streams[onTurn - 1]->size()));
        streams[onTurn - 1]->push_back(end);
        return replay->Encode();
    }
    static bool LocalTurnRuns() {
        const Round_Manager* rounds = Round_Manager::Instance();
        return rounds != nullptr && rounds->isPlaying &&
               rounds->Turn() == GameConstants::PLAYER_ID::PLAYER_2;
    }
};

// Every tab of the navigation bar and every button of the home screen opens its screen with the
// shipped links, and the home tab brings the home screen back each time.
TEST_F(ShippedGameTest, EveryTabAndHomeButtonOpensItsScreenAndTheHomeTabComesBack) {
    ASSERT_TRUE(BootNewPlayer("walker"));
    struct Entry {
        const char* press;
        const char* shown;  // empty: the panel has no object of its own
        int32_t panel;
    };
    const Entry entries[] = {
        {"LobbyCanvas/NavBar/Shop", "LobbyCanvas/ShopPanel", LaunchMenu::SHOP_PANEL},
        {"LobbyCanvas/NavBar/Deck", "LobbyCanvas/BuildPanel", LaunchMenu::BUILD_PANEL},
        {"LobbyCanvas/NavBar/Spells", "LobbyCanvas/SpellShopPanel", LaunchMenu::SPELL_PANEL},
        {"LobbyCanvas/NavBar/Farm", "LobbyCanvas/FarmPanel", LaunchMenu::BASE_PANEL},
        {"LobbyCanvas/NavBar/Team", "LobbyCanvas/SocialScreens/Chat/Panel",
         LaunchMenu::SOCIAL_PANEL},
        {"LobbyCanvas/Home/PlayerProfile", "LobbyCanvas/Account/Profile",
         LaunchMenu::PROFILE_PANEL},
        {"LobbyCanvas/Home/SettingsButton", "LobbyCanvas/Account/Settings",
         LaunchMenu::SETTINGS_PANEL},
        {"LobbyCanvas/Home/GuidesButton", "LobbyCanvas/GuidesPanel", LaunchMenu::GUIDES_PANEL},
        {"LobbyCanvas/Home/NewsButton", "", LaunchMenu::NEWS_PANEL},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.press);
        ASSERT_TRUE(Pressable(e.press));
        Press(e.press, 30);
        EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, e.panel);
        if (*e.shown != 0) {
            EXPECT_TRUE(Shown(e.shown));
        }
        Press("LobbyCanvas/NavBar/Home", 30);
        EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, -1);
        EXPECT_TRUE(Pressable(kHome + "/PlayButton"));
    }
    // The modes window opens over the home screen and closes again.
    Press(kHome + "/ModesButton");
    EXPECT_TRUE(Shown(kModes));
    Press(kModes + "/Close");
    EXPECT_FALSE(Shown(kModes));
}

// A training match: the game-modes window's entry, the HUD of the local side's first turn read
// off the screen, the turn handed over by the end-turn button, the match given up from the
// in-match menu, and the end screen's OK back to the lobby.
TEST_F(ShippedGameTest, ATrainingMatchFromTheLobbyIsPlayedAndLeftAsAPersonWould) {
    ASSERT_TRUE(BootNewPlayer("trainee"));
    // The deck screen's training button, for every player ("TRAINING_BUTTON_ACCESS" "all"),
    // without a price (a free training).
    Press(kHome + "/DeckButton", 30);
    EXPECT_TRUE(Pressable("LobbyCanvas/BuildPanel/TrainingButton"));
    EXPECT_FALSE(Shown("LobbyCanvas/BuildPanel/TrainingButton/Price"));
    Press("LobbyCanvas/NavBar/Home", 30);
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
    // The lives: under each of the local side's heroes at least.
    EXPECT_GE(HeroLivesShown(), 4);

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
    // The lives after its strikes.
    EXPECT_GE(HeroLivesShown(), 4);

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

// PLAY searches a classic match, the kind a bot client searches: the search notice shows its
// mode, the time in the queue and its cancel, the training offer stands beside it, and a bot
// client (its own process, against the same server) is met. The match is given up and left.
TEST_F(ShippedGameTest, PlayFindsABotClientAndTheSearchShowsItsNotice) {
    ASSERT_TRUE(BootNewPlayer("person"));
    testsupport::ChildProcess bot;
    ASSERT_TRUE(
        bot.Start({ARENA_CLIENT_PATH, "--match", "pvp", "--bot", "--headless", "--seconds", "120",
                   "--server-url", server_->rootUrl(), "--data-dir", (dataHome() / "bot").string()},
                  (dataHome() / "bot.log").string()));

    MatchLog log;
    ASSERT_TRUE(Pressable(kHome + "/PlayButton"));
    Press(kHome + "/PlayButton");
    const std::string notice = kHome + "/Search";
    ASSERT_TRUE(Shown(notice));
    EXPECT_EQ(Text(notice + "/Mode"), "CLASSIC MODE");
    EXPECT_EQ(Text(notice + "/Cancel/Label"), "Leave queue");
    EXPECT_TRUE(Pressable(notice + "/Cancel"));
    EXPECT_TRUE(Pressable(kHome + "/TrainingButton"));
    EXPECT_FALSE(driver.IsInteractable(kHome + "/PlayButton"));
    wallClock().Advance(65.0);
    Frames(2);
    EXPECT_EQ(Text(notice + "/Time"), "In queue for 01 : 05");

    ASSERT_TRUE(InMatch(60)) << "no match with the bot";
    // The versus screen stands over the match until its turns begin.
    ASSERT_TRUE(PumpFor(30, [&] { return Reachable("HUD/SubMenuPanel/ButtonShop"); }));
    Press("HUD/SubMenuPanel/ButtonShop");
    Press("HUD/SubMenuPanel/InfoAndItemMenu/Btn_OpenMenu");
    Press("HUD/MenuPanel/Surrend/Btn_Exit");
    ASSERT_TRUE(PumpFor(30, [&] { return Pressable(kEndOK); }));
    EXPECT_TRUE(ShowsText("EndGameScreen", "DEFEAT"));
    Press(kEndOK);
    ASSERT_TRUE(PumpFor(20, [&] { return Pressable(kEndQuit); }));
    Press(kEndQuit);
    ASSERT_TRUE(BackInLobby());
    bot.Stop();
    log.ExpectOnlyKnownGaps();
}

// The team mate's side of a challenge: his own social connection in the test's process.
struct MateListener : SocialListener {
    std::vector<std::shared_ptr<MessageProxy>> messages;
    int32_t ready = 0;
    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>& got) override {
        messages.insert(messages.end(), got.begin(), got.end());
    }
    void OnChallengeReady(int32_t challengeID) override { ready = challengeID; }
    std::shared_ptr<MessageTeamChallengeProxy> Offer() const {
        for (const auto& m : messages) {
            if (auto offer = std::dynamic_pointer_cast<MessageTeamChallengeProxy>(m)) {
                return offer;
            }
        }
        return nullptr;
    }
};

// A challenge with a team mate: the team chat's Battle offers it, the lobby waits in challenge
// mode (the notice's banner and cancel, the play buttons off); a cancel from the notice brings
// the lobby back; offered again, the mate joins and the lobby starts the challenge's match
// session.
TEST_F(ShippedGameTest, AChallengeFromTheTeamChatWaitsInChallengeModeAndStartsWhenTheMateJoins) {
    const auto me = server_->CreateAccount("leader");
    const auto mate = server_->CreateAccount("mate");
    Store([&](server::Storage& s) {
        const int32_t team = s.teams().Create({"Wolves", "We bite", "opened", "FR", 0}, 1);
        s.teams().AddMember(team, me.id, 1, 1);
        s.teams().AddMember(team, mate.id, 4, 1);
        return 0;
    });
    ASSERT_TRUE(BootToLobby(me.token));
    ASSERT_TRUE(PumpFor(10, [] { return LobbyLinks::Current().IsSocialConnected(); }));
    SettleLobby();

    MateListener heard;
    SocialKarvRT mateSocial("127.0.0.1", server_->socialPort(), 0,
                            server_->socketTokens().Issue(mate.id, "mate"));
    mateSocial.AddListener(&heard);
    mateSocial.ConnectToSocketServer();
    const auto pumped = [&](const std::function<bool()>& done) {
        return [&mateSocial, done] {
            mateSocial.PumpEvents();
            return done();
        };
    };

    const std::string chat = "LobbyCanvas/SocialScreens/Chat/Panel";
    const std::string notice = kHome + "/Search";
    const auto offer = [&] {
        Press(chat + "/Challenge");
        auto* ask = dynamic_cast<PopupAlertInputText*>(PopupManager::current().get());
        ASSERT_NE(ask, nullptr);
        Press(PathTo(ask->confirmButton->gameObject()));
        ASSERT_TRUE(PumpFor(10, pumped([&] { return Shown(chat + "/CancelChallenge"); })));
    };
    Press("LobbyCanvas/NavBar/Team");
    ASSERT_TRUE(PumpFor(5, [&] { return Pressable(chat + "/Challenge"); }));
    offer();
    // Waiting in challenge mode: the notice with its banner and cancel, the play buttons off.
    ASSERT_TRUE(Shown(notice));
    EXPECT_EQ(Text(notice + "/Mode"), "CHALLENGE MODE");
    EXPECT_EQ(Text(notice + "/Cancel/Label"), "Cancel request");
    EXPECT_FALSE(driver.IsInteractable(kHome + "/PlayButton"));
    // Cancelled from the notice.
    Press("LobbyCanvas/NavBar/Home");
    ASSERT_TRUE(Pressable(notice + "/Cancel"));
    Press(notice + "/Cancel");
    ASSERT_TRUE(PumpFor(10, pumped([&] { return !Shown(notice); })));
    EXPECT_TRUE(PumpFor(5, [&] { return Pressable(kHome + "/PlayButton"); }));

    // Offered again; the mate joins it from his chat.
    Press("LobbyCanvas/NavBar/Team");
    ASSERT_TRUE(PumpFor(5, [&] { return Pressable(chat + "/Challenge"); }));
    offer();
    ASSERT_TRUE(PumpFor(10, pumped([&] { return heard.Offer() != nullptr; })));
    mateSocial.SendAcceptChallenge(heard.Offer()->ownerPlayerID);
    ASSERT_TRUE(PumpFor(10, pumped([&] { return heard.ready != 0; })));
    ASSERT_TRUE(PumpFor(10, pumped([&] {
                            return GameBehaviour::instance &&
                                   GameBehaviour::instance->challengeID == heard.ready;
                        })));
    mateSocial.Disconnect();
}

// A replay from the history list: the game-modes window's "Match history" lists the account's
// stored match with its players and results, and its Replay button plays the match back; sped
// up, it plays to its end panel, which shows the players and results of the list; watched
// again, it is left from the HUD's Leave and its confirmation, back to the lobby.
TEST_F(ShippedGameTest, AReplayFromTheHistoryListPlaysToItsEndPanelAndIsLeftForTheLobby) {
    const core::Bytes recorded = RecordedMatch(1);
    ASSERT_FALSE(recorded.empty());
    // Side 1 gave up in the fourth turn.
    const core::Bytes replay = GivenUpAfter(recorded, 3, 1);
    ASSERT_FALSE(replay.empty());
    const auto me = server_->CreateAccount("watcher");
    const auto other = server_->CreateAccount("rival");
    Store([&](server::Storage& s) {
        server::MatchStore games(s.database());
        const int64_t id = games.Open("classic", testsupport::kNow - 3600, me.id, other.id);
        games.Close(id, 2, "surrender", replay, 0, 0);
        return 0;
    });
    ASSERT_TRUE(BootToLobby(me.token));
    SettleLobby();

    Press(kHome + "/ModesButton");
    Press(kModes + "/History");
    const std::string history = "LobbyCanvas/MatchTV/Mine";
    ASSERT_TRUE(Shown(history));
    const std::string list = history + "/List/Viewport/Content";
    ASSERT_TRUE(PumpFor(10, [&] { return !ShownRows(list).empty(); }));
    ASSERT_EQ(ShownRows(list).size(), 1u);
    const std::string row = ShownRows(list).front();
    EXPECT_FALSE(Shown(history + "/Unavailable"));
    EXPECT_EQ(Text(row + "/Nick1"), "watcher");
    EXPECT_EQ(Text(row + "/Result1"), "Lose");
    EXPECT_EQ(Text(row + "/Nick2"), "rival");
    EXPECT_EQ(Text(row + "/Result2"), "Win");
    EXPECT_EQ(Text(row + "/Mode"), "classic");
    EXPECT_TRUE(PumpFor(2, [&] { return Text(row + "/Date").ends_with(" ago"); }))
        << Text(row + "/Date");
    ASSERT_TRUE(Pressable(row + "/Replay"));
    // The other page: no match of the account is featured.
    Press("LobbyCanvas/MatchTV/FeaturedTab");
    EXPECT_FALSE(Shown(history));
    EXPECT_TRUE(PumpFor(5, [&] { return Shown("LobbyCanvas/MatchTV/Featured/Unavailable"); }));
    Press("LobbyCanvas/MatchTV/MineTab");
    ASSERT_TRUE(PumpFor(10, [&] { return ShownRows(list).size() == 1; }));

    MatchLog log;
    Press(row + "/Replay");
    ASSERT_TRUE(InMatch());
    // The match plays back turn after turn.
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::REPLAY);
    EXPECT_TRUE(PumpFor(30, [&] { return Text(kTopBar + "/RoundText") == "3/24"; }));
    // The replay HUD: both players' panels, the speed buttons.
    const std::string hud = "ReplayHUD/Hud";
    ASSERT_TRUE(Shown(hud));
    EXPECT_FALSE(Shown("HUD/SubMenuPanel/ButtonShop"));
    ASSERT_TRUE(Pressable(hud + "/Speed/x4"));
    Press(hud + "/Speed/x4");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4.0f);

    // Played to its end: the end panel, with the list's players and results, and the HUD off.
    const std::string end = "EndGameReplay/Panel";
    ASSERT_TRUE(PumpFor(120, [&] { return Pressable(end + "/Leave"); }))
        << "no end panel; round " << Text(kTopBar + "/RoundText");
    EXPECT_EQ(Text(end + "/Nickname1"), "watcher");
    EXPECT_EQ(Text(end + "/Result1"), "Lose");
    EXPECT_EQ(Text(end + "/Nickname2"), "rival");
    EXPECT_EQ(Text(end + "/Result2"), "Win");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Pressable(end + "/Rewatch"));

    // Watched again from the kept match, then left from the HUD behind its confirmation.
    Press(end + "/Rewatch");
    ASSERT_TRUE(PumpFor(20, [&] { return !Shown(end) && Pressable(hud + "/Leave"); }));
    ASSERT_TRUE(PumpFor(30, [&] { return Text(kTopBar + "/RoundText") == "2/24"; }));
    Press(hud + "/Leave");
    auto* confirm = dynamic_cast<PopupConfirm*>(PopupManager::current().get());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Pressable(PathTo(confirm->positiveButton->gameObject())));
    Press(PathTo(confirm->positiveButton->gameObject()));
    ASSERT_TRUE(BackInLobby());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(PumpFor(10, [&] { return Pressable(kHome + "/PlayButton"); }));
    log.ExpectOnlyKnownGaps();
}

}  // namespace
