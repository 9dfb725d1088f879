// The end of a match: the staged and direct ends, the end requests, the confirmation and the
// end screen, the surrender, and the session of two players on one device.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/ChestDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "data/PlayerReward.h"
#include "data/Team.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/GamePlay_Entity.h"
#include "match/modes/LocalMatch.h"
#include "match/replays/LocalReplayRecorder.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/EndGameEntityRenderer.h"
#include "match/session/GameLocal.h"
#include "match/session/JSONDatas.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "match/support/WindowSizes.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

using matchtest::SetDefine;

// Each test decides a match through Base_Manager, plays the server's answer by calling
// ServerConfirmEndGame itself, and reads the result from the end screen and from the requests that
// game_ recorded. Nothing answers by itself here, so a test that leaves the confirmation out sees
// what an unanswered end looks like.
class EndOfMatchTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
        // Whatever the set-up sent is dropped, so that the exact counts below cover only the
        // requests the test itself caused.
        game_->requests.clear();
    }
    // The chest pictures are asked of a picture cache the tests do not have.
    static void ExpectChestPicture() {
        // The warning is announced ahead of the step that makes a chest or a card show its
        // picture.
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    }
    // The instance is looked up at each call, not kept: several tests rebuild the match in a loop
    // with TearDown and SetUp, and a reference held across that would point at the old manager.
    Base_Manager& base() const { return *Base_Manager::instance; }
    EndGame& screen() const { return *base().endGame; }

    // Gives copies of the matching requests in the order they were sent. The result does not grow
    // with later requests, so a count after a further step needs a new call.
    std::vector<matchtest::RecordingGame::Request> Requests(const char* code) const {
        std::vector<matchtest::RecordingGame::Request> found;
        for (const auto& request : game_->requests) {
            if (request.name == code) {
                found.push_back(request);
            }
        }
        return found;
    }

    // One reward of two entries, 25 soft currency and 40 XP. This is where the tests get
    // rewardCount 2, the labels "+25 gold" and "+40 XP", and the applied amounts 25 and 40.
    static std::shared_ptr<PlayerReward> Rewards() {
        return std::make_shared<PlayerReward>(
            core::Value::Table({{"softCurrency", "25"}, {"xp", "40"}}), false);
    }
};

TEST_F(EndOfMatchTest,
       AFallenCoreTellsTheServerAtOnceAndOpensTheScreenAtTheLaterOfSixSecondsAndTheConfirmation) {
    // Taken before the decision, so that the frame run below counts towards the six seconds.
    const float t0 = engine::Time::time();
    // The arguments after the winner are, in order: the opponent left, a surrender, a direct end
    // without staging, and a draw. The tests below set them one at a time, except that the draws
    // are also direct.
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, false, false);
    Frames(1);
    const auto ends = Requests(GameConstants::RQ_END_GAME);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].args.GetBool("winner"));
    EXPECT_FALSE(ends[0].args.GetBool("opponentLeave"));
    // The end is pending from the decision until the server's confirmation, not until the screen
    // opens: the flag falls below while the screen is still closed.
    EXPECT_TRUE(base().endGamePending);
    // The confirmation comes first: the screen waits for the staging.
    base().ServerConfirmEndGame(77, true, false, Rewards());
    EXPECT_FALSE(base().endGamePending);
    EXPECT_FALSE(screen().isOpen);
    // Advances to 5.8 seconds after the decision, less what the frame already used: after a frame
    // of 0.02 s this is 5.78 s. The next 0.4 s lead to 6.2, so the two checks enclose the
    // six-second mark.
    Advance(5.8 - (engine::Time::time() - t0));
    EXPECT_FALSE(screen().isOpen);
    Advance(0.4);
    EXPECT_TRUE(screen().isOpen);
    EXPECT_EQ(screen().resultText, "VICTORY");
    EXPECT_EQ(screen().rewardCount, 2);
    // The base of the side that lost is switched off and the winner's stays.
    EXPECT_FALSE(base().goPlayer2_Base->activeSelf());
    EXPECT_TRUE(base().goPlayer1_Base->activeSelf());
    // A second decision changes nothing.
    base().EndGame(PLAYER_ID::PLAYER_2, true, false, false, false);
    EXPECT_EQ(Requests(GameConstants::RQ_END_GAME).size(), 1u);
    EXPECT_EQ(base().decidedWinner, PLAYER_ID::PLAYER_1);
}

TEST_F(EndOfMatchTest, AConfirmationAfterTheStagingOpensTheScreenWhenItComes) {
    base().EndGame(PLAYER_ID::PLAYER_2, false, false, false, false);
    // Eight seconds are well past the staging, so only the missing confirmation still holds the
    // screen back.
    Advance(8.0);
    EXPECT_TRUE(base().hasFinishEndAnim);
    EXPECT_FALSE(screen().isOpen);
    base().ServerConfirmEndGame(77, false, false, nullptr);
    // No frame runs between the confirmation and this check: the confirmation opens the screen
    // within its own call. Null rewards are accepted and do not stop it.
    EXPECT_TRUE(screen().isOpen);
    EXPECT_EQ(screen().resultText, "DEFEAT");
}

TEST_F(EndOfMatchTest, AnOpponentWhoLeavesIsReportedAtOnceAndTheScreenWaitsThreeSeconds) {
    base().EndGame(PLAYER_ID::PLAYER_1, true, false, false, false);
    // Read without running a frame, because a leave is sent inside the EndGame call. It also
    // leaves no pending end, even though the confirmation has not come yet.
    const auto ends = Requests(GameConstants::RQ_END_GAME);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].args.GetBool("winner"));
    EXPECT_TRUE(ends[0].args.GetBool("opponentLeave"));
    EXPECT_FALSE(base().endGamePending);
    base().ServerConfirmEndGame(77, true, true, nullptr);
    // The confirmation is already in, so the wait alone is measured: closed at 2.9 s, open at 3.1
    // s.
    Advance(2.9);
    EXPECT_FALSE(screen().isOpen);
    Advance(0.2);
    EXPECT_TRUE(screen().isOpen);
}

TEST_F(EndOfMatchTest, ADirectDrawOpensAtOnceAndRewardsArrivingLaterReachTheOpenScreen) {
    // PLAYER_1 stands as the winner, but the draw flag outweighs it: the request below reports
    // winner false and the screen says DRAW.
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, true, true);
    const auto ends = Requests(GameConstants::RQ_END_GAME);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].args.GetBool("winner"));
    EXPECT_FALSE(ends[0].args.GetBool("opponentLeave"));
    EXPECT_TRUE(screen().isOpen);
    EXPECT_EQ(screen().resultText, "DRAW");
    EXPECT_EQ(screen().rewardCount, 0);
    // The confirmation says "not won", which is also what a loss would say. The open screen must
    // take the two rewards from it and keep its own word, or the draw would turn into a defeat.
    base().ServerConfirmEndGame(77, false, false, Rewards());
    EXPECT_EQ(screen().rewardCount, 2);
    EXPECT_EQ(screen().resultText, "DRAW");
}

TEST_F(EndOfMatchTest, AfterOkTheResultPanelOfADrawSaysDrawNotDefeat) {
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, true, true);
    ASSERT_TRUE(screen().isOpen);
    EXPECT_EQ(screen().endGameBannerTextPlayer1->text(), "DRAW");
    screen().OnClickOK();
    // A draw has no panel of its own and shares panelLose with a loss, so only the text tells the
    // two apart. The test of the loss further down guards the other side of this.
    ASSERT_TRUE(screen().panelLose->activeInHierarchy());
    EXPECT_EQ(screen().panelLose->GetComponent<engine::Text>()->text(), "DRAW");
}

// The draw's word is a text of each shipped language, like the win's and the loss's, on the
// banner and on the results panel after OK.
TEST_F(EndOfMatchTest, ADrawReadsTheDrawTextOfEachShippedLanguage) {
    for (const auto& [language, word] : std::vector<std::pair<std::string, std::string>>{
             {"us.xml", "DRAW"}, {"fr.xml", "\u00c9GALIT\u00c9"}}) {
        // Read from the source tree's content folder, so the test checks the texts that ship and
        // not a copy made for it.
        std::ifstream file(engine::Assets::SourceDir() / "content" / "texts" / language);
        const std::string xml((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
        const auto texts = TextManager::ParseTextFile(xml);
        ASSERT_TRUE(texts) << language;
        ASSERT_TRUE(texts->contains("_IN_GAME_POPUP_DRAW_TXT")) << language;
        EXPECT_EQ(texts->at("_IN_GAME_POPUP_DRAW_TXT"), word) << language;
        // Set before Init, since the word is looked up in this dictionary when the screen is
        // filled. The same screen serves both languages, so the second pass also shows that Init
        // and OnClickOK replace the word left by the first.
        TextManager::dictionaryUI = *texts;
        // Init is called directly, without a decided match. Its first argument is the win and its
        // third the draw.
        screen().Init(false, false, true);
        EXPECT_EQ(screen().endGameBannerTextPlayer1->text(), word) << language;
        screen().OnClickOK();
        EXPECT_EQ(screen().panelLose->GetComponent<engine::Text>()->text(), word) << language;
    }
}

TEST_F(EndOfMatchTest, AfterOkTheResultPanelOfALossSaysDefeat) {
    base().EndGame(PLAYER_ID::PLAYER_2, false, false, true, false);
    ASSERT_TRUE(screen().isOpen);
    screen().OnClickOK();
    ASSERT_TRUE(screen().panelLose->activeInHierarchy());
    EXPECT_EQ(screen().panelLose->GetComponent<engine::Text>()->text(), "DEFEAT");
}

TEST_F(EndOfMatchTest, ASurrenderSendsSevenWithoutPayloadAndLosesTheOwnBase) {
    base().Surrender(false);
    const auto surrenders = Requests(GameConstants::RQ_SURRENDER);
    ASSERT_EQ(surrenders.size(), 1u);
    // The surrender request carries no arguments, and no end request goes along with it: the
    // server hears of this end once.
    EXPECT_EQ(surrenders[0].args.Size(), 0u);
    EXPECT_TRUE(Requests(GameConstants::RQ_END_GAME).empty());
    EXPECT_TRUE(base().gameIsEnd);
    // The local side is side 1 here, so giving up costs side 1 its base and makes side 2 the
    // winner.
    EXPECT_FALSE(base().goPlayer1_Base->activeSelf());
    EXPECT_EQ(base().decidedWinner, PLAYER_ID::PLAYER_2);
    // The match is already decided, so a second surrender sends nothing and the count stays at
    // one.
    base().Surrender(false);
    EXPECT_EQ(Requests(GameConstants::RQ_SURRENDER).size(), 1u);
}

// One surrender ends the match for both clients alike: the side that gave up and the side the
// server's "6" reached tell the same end (the headless match's last line).
TEST_F(EndOfMatchTest, TheSurrenderingAndTheReceivingSideTellTheSameEnd) {
    // The ends are plain function pointers, so the lambdas capture nothing and get the manager as
    // an argument. That suits the loop, which builds a new manager for each case.
    const struct {
        const char* side;
        void (*end)(Base_Manager&);
        const char* told;
    } cases[] = {
        {"surrendering", [](Base_Manager& b) { b.Surrender(false); }, "PLAYER_2 won (surrender)"},
        {"receiving",
         [](Base_Manager& b) { b.EndGame(PLAYER_ID::PLAYER_2, false, true, false, false); },
         "PLAYER_2 won (surrender)"},
        // A tutorial's scripted surrender is the local side's win, shown as the opponent's leave.
        {"tutorial", [](Base_Manager& b) { b.Surrender(true); }, "PLAYER_1 won (opponent left)"},
    };
    for (const auto& k : cases) {
        // A decided match ignores further ends, so each case needs a new one. TearDown comes first
        // because the framework has already run SetUp, and it will run the last TearDown after the
        // body; this order keeps the calls paired.
        TearDown();
        SetUp();
        k.end(base());
        EXPECT_EQ(LocalMatch::Outcome(base()), k.told) << k.side;
    }
}

TEST_F(EndOfMatchTest, TheEndScreenAlwaysComesToOfferOk) {
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, true, true);
    EXPECT_FALSE(screen().IsButtonShown());
    // No web report ever answers: OK still comes.
    Advance(EndGame::kButtonFallbackSeconds + 0.1);
    EXPECT_TRUE(screen().IsButtonShown());
    screen().OnClickOK();
    EXPECT_FALSE(screen().IsButtonShown());
    // There are no rewards to show, so Quit comes in the same call that takes OK away.
    EXPECT_TRUE(screen().buttonQuit->activeSelf());
}

TEST_F(EndOfMatchTest, AfterOkTheRewardsComeOneByOneThenTheChestThenTheQuitButton) {
    // Declared outside the loop because the receivers below write to it by reference.
    std::vector<int32_t> applied;
    // Counted from OK, the second reward is out by 0.8 s and Quit by 1.6 s plus quitAfter: 4.1 s
    // for a win with chest 4, 3.1 s for a win with chest 0, and 1.6 s for a loss, which shows no
    // chest.
    const struct {
        bool won;
        int32_t chest;
        float quitAfter;  // seconds after the last reward
        int32_t shown;
    } cases[] = {{true, 4, 2.5f, 4}, {true, 0, 1.5f, 3}, {false, 0, 0.0f, 0}};
    for (const auto& k : cases) {
        TearDown();
        SetUp();
        // The chest a win falls back to when none is set: the second case sets win chest 0 and
        // expects chestShown 3, while the first keeps its own 4.
        SetDefine("CHEST_END_GAME", "number", "3");
        // The loss shows no chest and so asks for no picture; the warning is announced only for
        // the two wins.
        if (k.shown > 0) {
            ExpectChestPicture();
        }
        applied.clear();
        // The three receivers write to one list, so the comparison with {25, 40} checks the
        // amounts and their order, and also that no score and no second application slips in.
        PlayerReward::SetReceiver({[&](int32_t score) { applied.push_back(score); },
                                   [&](int32_t, int32_t amount) { applied.push_back(amount); },
                                   [&](int32_t xp) { applied.push_back(xp); }});
        ChestDatas::instance().SetWinChest(k.chest);
        base().EndGame(k.won ? PLAYER_ID::PLAYER_1 : PLAYER_ID::PLAYER_2, false, false, true,
                       false);
        base().ServerConfirmEndGame(77, k.won, false, Rewards());
        // Must stop the test on failure, since the lines below index both entries.
        ASSERT_EQ(screen().rewardList.size(), 2u);
        screen().OnClickOK();
        EXPECT_TRUE(screen().rewardList[0]->activeSelf());
        EXPECT_FALSE(screen().rewardList[1]->activeSelf());
        Advance(0.8);
        EXPECT_TRUE(screen().rewardList[1]->activeSelf());
        // Even in the loss, where quitAfter is 0, Quit has to wait until the last reward has had
        // its time.
        EXPECT_FALSE(screen().buttonQuit->activeSelf());
        Advance(0.8 + k.quitAfter);
        EXPECT_TRUE(screen().buttonQuit->activeSelf()) << k.won << " " << k.chest;
        EXPECT_EQ(screen().chestShown, k.shown);
        EXPECT_EQ(applied, (std::vector<int32_t>{25, 40}));
    }
    // The receivers are shared by the whole program and refer to this test's local list, so they
    // are taken out before the list goes away.
    PlayerReward::SetReceiver({});
}

// Flattens the events into text: each parameter becomes one entry "name/action=label", such as
// "Game/type=PVP". An event with two parameters gives two entries, in the order of their keys, and
// one without parameters leaves none.
class EventRecorder : public QGAnalyticsService {
public:
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        for (const auto& [action, label] : parameters) {
            events.push_back(name + "/" + action + "=" + core::ToText(label));
        }
    }
    std::vector<std::string> events;
};

TEST_F(EndOfMatchTest, TheShippedScreenShowsTheResultAndTheRewardsAndItsButtonsArePresses) {
    ExpectChestPicture();
    // Receivers that do nothing: the rewards can be paid out on screen without any player data to
    // change.
    PlayerReward::SetReceiver({[](int32_t) {}, [](int32_t, int32_t) {}, [](int32_t) {}});
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, true, false);
    base().ServerConfirmEndGame(77, true, false, Rewards());
    EXPECT_EQ(screen().endGameBannerTextPlayer1->text(), "VICTORY");
    EXPECT_TRUE(screen().endGameBannerPlayer1->activeInHierarchy());
    // The match's web report shows OK.
    screen().ShowButton();
    Frames(1);
    ASSERT_TRUE(screen().IsButtonShown());
    // OK is the scene's button: its press opens the reward panel.
    auto* ok = screen().buttonOK->GetComponent<engine::Button>();
    ASSERT_NE(ok, nullptr);
    // Goes through the button's own press, not through OnClickOK, so it fails if the scene's
    // button is not wired to the screen.
    ok->Press();
    EXPECT_TRUE(screen().panel->activeInHierarchy());
    EXPECT_TRUE(screen().panelWin->activeInHierarchy());
    ASSERT_EQ(screen().rewardList.size(), 2u);
    std::vector<std::string> labels;
    for (const auto& view : screen().rewardList) {
        // Right after OK only the first reward is on show, so the search has to take in inactive
        // children to find the second one's label.
        labels.push_back(view->GetComponentInChildren<engine::Text>(true)->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"+25 gold", "+40 XP"}));
    // Long enough for both rewards, the chest and the wait before Quit, which took 4.1 s at most
    // in the timed cases above.
    Advance(5.0);
    EXPECT_TRUE(screen().buttonQuit->activeInHierarchy());
    EXPECT_NE(screen().buttonQuit->GetComponent<engine::Button>(), nullptr);
    PlayerReward::SetReceiver({});
}

// The end screen in small, tall and full-size windows: the result, the players' names, the
// heroes' faces and levels and OK, then the result panel's word, rewards, chest and Quit, stay
// inside the window, clear of each other, and scale with the window as the match HUD does.
TEST_F(EndOfMatchTest, TheShippedScreenFitsEveryWindow) {
    ExpectChestPicture();
    PlayerReward::SetReceiver({[](int32_t) {}, [](int32_t, int32_t) {}, [](int32_t) {}});
    // Set before the end, so that the chest is among the pieces measured on the result panel.
    ChestDatas::instance().SetWinChest(4);
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, true, false);
    base().ServerConfirmEndGame(77, true, false, Rewards());
    screen().ShowButton();
    Frames(1);
    ASSERT_TRUE(screen().IsButtonShown());
    const auto piece = [](const engine::Component& part) {
        return part.gameObject()->GetComponent<engine::RectTransform>();
    };
    std::vector<engine::RectTransform*> result = {
        piece(*screen().endGameBannerTextPlayer1), piece(*screen().playerName1),
        piece(*screen().playerName2), screen().buttonOK->GetComponent<engine::RectTransform>()};
    int32_t faces = 0;
    for (EndGameEntityRenderer* slot : engine::Object::FindObjectsOfType<EndGameEntityRenderer>()) {
        // Empty slots have no face to measure. Labels without text are left out as well: nothing
        // of them is seen, so their boxes should not count as overlapping.
        if (slot->isEmpty) {
            continue;
        }
        result.push_back(piece(*slot->entityImg));
        for (const auto& label : {slot->entityLvl, slot->entityRarity}) {
            if (label && !label->text().empty()) {
                result.push_back(piece(*label));
            }
        }
        ++faces;
    }
    // Without this check a screen with no heroes would pass, as there would be no faces to
    // compare.
    EXPECT_GE(faces, 2);
    // The pieces are gathered once and measured again at each size, so what is tested is one open
    // screen that follows the window, not a new screen per size.
    matchtest::AtEachWindowSize([&](matchtest::WindowSize size) {
        SCOPED_TRACE("the result");
        matchtest::ExpectInsideApartAndScaled(result, size);
    });

    // The result panel exists only after OK, and its chest and Quit appear last, so its pieces are
    // gathered after the wait and checked as a second layout.
    screen().buttonOK->GetComponent<engine::Button>()->Press();
    Advance(5.0);
    ASSERT_TRUE(screen().buttonQuit->activeInHierarchy());
    std::vector<engine::RectTransform*> panel = {
        screen().panelWin->GetComponent<engine::RectTransform>(),
        matchtest::PieceAt(*screen().panel, "Rewards/RewardsTitle"),
        screen().chestWin->GetComponent<engine::RectTransform>(),
        screen().buttonQuit->GetComponent<engine::RectTransform>()};
    ASSERT_EQ(screen().rewardList.size(), 2u);
    for (const auto& view : screen().rewardList) {
        panel.push_back(view->GetComponent<engine::RectTransform>());
    }
    matchtest::AtEachWindowSize([&](matchtest::WindowSize size) {
        SCOPED_TRACE("the result panel");
        matchtest::ExpectInsideApartAndScaled(panel, size);
    });
    PlayerReward::SetReceiver({});
}

// The local side's team and flag on the shipped screen, by side and with or without a team; the
// opponent's only from a match against another player that named one.
TEST_F(EndOfMatchTest, TheShippedScreenShowsTheLocalPlayersTeamAndItsFlag) {
    auto* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    auto owls = std::make_shared<TeamKarvendo>();
    owls->name = "Owls";
    owls->location = "FR";
    // The opponent's team stays set for all three cases, so in the AI case it is the mode alone
    // that must hide it.
    game_->oppTeamName = "Foxes";
    game_->oppTeamLocalization = "DE";
    struct Case {
        PLAYER_ID local;
        bool team;
        GAME_MODE mode;
    };
    // The order matters, as one screen serves all cases. Side 1 shows "Owls" in the first and has
    // no team in the third, so Init must also hide what an earlier call had shown.
    for (const Case c : {Case{PLAYER_ID::PLAYER_1, true, GAME_MODE::PVP},
                         Case{PLAYER_ID::PLAYER_2, true, GAME_MODE::AI},
                         Case{PLAYER_ID::PLAYER_1, false, GAME_MODE::PVP}}) {
        SCOPED_TRACE(static_cast<int>(c.local) * 10 + (c.team ? 1 : 0));
        player->playerTeam = c.team ? owls : nullptr;
        GameConstants::GAME_MODE_CURRENT = c.mode;
        control().player_owner = c.local;
        screen().Init(true, false, false);
        const bool local1 = c.local == PLAYER_ID::PLAYER_1;
        // The fields are numbered by side, not by owner: for a local side 2, the own team is in
        // playerTeamName2 and the opponent's in playerTeamName1.
        engine::Text* own = (local1 ? screen().playerTeamName1 : screen().playerTeamName2).get();
        engine::Image* ownFlag =
            (local1 ? screen().playerTeamFlag1 : screen().playerTeamFlag2).get();
        engine::Text* other = (local1 ? screen().playerTeamName2 : screen().playerTeamName1).get();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(ownFlag, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(own->gameObject()->activeSelf(), c.team);
        EXPECT_EQ(ownFlag->gameObject()->activeSelf(), c.team);
        if (c.team) {
            EXPECT_EQ(own->text(), "Owls");
        }
        EXPECT_EQ(other->gameObject()->activeSelf(), c.mode == GAME_MODE::PVP);
        if (c.mode == GAME_MODE::PVP) {
            EXPECT_EQ(other->text(), "Foxes");
        }
    }
    // The mode is shared by the whole program and outlives the test, so it is left at PVP
    // whichever case ran last.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
}

TEST_F(EndOfMatchTest, OnlyTheWinnersClientLogsTheMatchOutsideReplays) {
    const struct {
        PLAYER_ID winner;
        GAME_MODE mode;
        bool logged;
    } cases[] = {{PLAYER_ID::PLAYER_1, GAME_MODE::PVP, true},
                 {PLAYER_ID::PLAYER_2, GAME_MODE::PVP, false},
                 {PLAYER_ID::PLAYER_1, GAME_MODE::REPLAY, false}};
    for (const auto& k : cases) {
        TearDown();
        SetUp();
        auto recorder = std::make_shared<EventRecorder>();
        // Installed after SetUp and taken out right after the end, so the list holds only what
        // this one end logged.
        QGAnalyticsService::SetCurrent(recorder);
        GameConstants::GAME_MODE_CURRENT = k.mode;
        base().EndGame(k.winner, false, true, false, false);
        QGAnalyticsService::SetCurrent(nullptr);
        if (!k.logged) {
            // Covers both silent cases: the loser's client, and a replay, even though its local
            // side wins.
            EXPECT_TRUE(recorder->events.empty());
            continue;
        }
        // The match (4), then four events per hero (8 heroes), then the kills.
        ASSERT_EQ(recorder->events.size(), 4u + 8u * 4u + 1u);
        EXPECT_EQ(recorder->events[2], "Game/type=PVP");
        EXPECT_EQ(recorder->events[3], "Game/victory_state=surrender");
        EXPECT_EQ(recorder->events.back(), "Game/nb_kills=0");
    }
}

TEST_F(EndOfMatchTest, TheLineUpsShowEachSidesHeroesAndFillUpToEightSlots) {
    engine::GameObject* slot = engine::GameObject::CreateUI("Slot");
    // The template made here carries only a level label, which is all the slots of this test are
    // read by.
    auto* renderer = slot->AddComponent<EndGameEntityRenderer>();
    renderer->entityLvl =
        engine::GameObject::CreateUI("Lvl", slot->transform())->AddComponent<engine::Text>();
    slot->SetActive(false);
    screen().slotTemplate = slot;
    // New, empty lists, so the child counts below are only of the slots this end made.
    screen().playerEntitiesList1 = engine::GameObject::CreateUI("List1");
    screen().playerEntitiesList2 = engine::GameObject::CreateUI("List2");
    for (int32_t id = 0; id < 8; ++id) {
        // Heroes 0 to 3 get tiers 1 to 4, and so do heroes 4 to 7: hero 5 gets 5 % 4 + 1 = 2. Slot
        // i therefore reads "Lvl i+1" on both sides, and a wrong order would show.
        hero(id).heroEntityTier = id % 4 + 1;
    }
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, true, true);
    for (engine::GameObject* list :
         {screen().playerEntitiesList1.get(), screen().playerEntitiesList2.get()}) {
        ASSERT_EQ(list->transform()->childCount(), EndGame::kLineUpSlots);
        for (int i = 0; i < EndGame::kLineUpSlots; ++i) {
            const auto* s =
                list->transform()->GetChild(i)->gameObject()->GetComponent<EndGameEntityRenderer>();
            // Four heroes fill the first four slots of each side, and the rest are made as empty
            // ones up to kLineUpSlots.
            EXPECT_EQ(s->isEmpty, i >= 4) << i;
            if (i < 4) {
                EXPECT_EQ(s->entityLvl->text(), "Lvl " + std::to_string(i + 1));
            }
        }
    }
    // The texts of side 1's line-up sit on the left; those of a side 2 card are checked to be on
    // the right in the deck card test.
    EXPECT_EQ(screen()
                  .playerEntitiesList1->transform()
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<EndGameEntityRenderer>()
                  ->entityLvl->alignment,
              engine::TextAnchor::MiddleLeft);
}

// --- Two players on one device

TEST(JSONDatasTest, TheStartMessageIsWrittenExactly) {
    // Each pair is a hero id and its tier. The message numbers the heroes through both sides, 0 to
    // 3 for player 1 and 4 to 7 for player 2, and player 2 is written first.
    JSONDatas::Selections p1{{{11, 1}, {12, 2}, {13, 3}, {14, 4}}};
    JSONDatas::Selections p2{{{21, 1}, {22, 1}, {23, 2}, {24, 3}}};
    // Pairs of item id and tier. Ids of zero or below mark a place without an item and are
    // skipped: of these four, only 5 and 7 reach the message.
    JSONDatas::Selections items1{{{5, 2}, {0, 1}, {7, 1}, {-1, 1}}};
    JSONDatas::Selections items2{};
    EXPECT_EQ(JSONDatas::GenerateRP_HEROES(p1, p2, &items1, &items2),
              R"({"gd_defines":{"randomOctupusIndex":["3","1","2","0"]},"player_id":2,)"
              R"("player2":{"hero0":{"id":4,"heroid":21,"tier":1,"unlocked_skills":1},)"
              R"("hero1":{"id":5,"heroid":22,"tier":1,"unlocked_skills":1},)"
              R"("hero2":{"id":6,"heroid":23,"tier":2,"unlocked_skills":1},)"
              R"("hero3":{"id":7,"heroid":24,"tier":3,"unlocked_skills":1},"items":[]},)"
              R"("player1":{"hero0":{"id":0,"heroid":11,"tier":1,"unlocked_skills":1},)"
              R"("hero1":{"id":1,"heroid":12,"tier":2,"unlocked_skills":1},)"
              R"("hero2":{"id":2,"heroid":13,"tier":3,"unlocked_skills":1},)"
              R"("hero3":{"id":3,"heroid":14,"tier":4,"unlocked_skills":1},)"
              R"("items":[{"id":5,"tier":2},{"id":7,"tier":1}]}})");
    // A null list is allowed and is written as an empty "items", just like a selection without
    // items.
    EXPECT_NE(JSONDatas::GenerateRP_HEROES(p1, p2, nullptr, nullptr).find(R"("items":[]}})"),
              std::string::npos);
}

// Replaces the fixture's recording game with a real GameLocal, which answers the requests on the
// device. The tests connect it, send it moves as a client would, and read the rounds, the control
// and the end screen; unlike above, they never confirm an end themselves.
class GameLocalTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The recording game goes before the local one is made, so that two sessions do not exist
        // side by side.
        game_.reset();
        local_ = std::make_unique<GameLocal>(false);
        local_->useWebGateway = false;
        Messenger::AddListener(GameLocal::GAME_LOCAL_END_TURN_EVENT, [this] { ++endTurnEvents_; });
    }
    void TearDown() override {
        // The session is released while the match it plays in still stands; the fixture takes that
        // down afterwards.
        local_.reset();
        MatchFixture::TearDown();
    }
    // The move message that ends a turn and hands it to `side`.
    static platform::SocketObject EndOfTurnMove(int32_t side, float timerBonus) {
        platform::SocketObject move;
        move.PutInt("player_turn", side);
        move.PutFloat("timer_bonus", timerBonus);
        move.PutInt("nblevelUp", 0);
        // The value "0" is what makes this the end of a turn. The same move with "3", or without
        // the key, leaves the sides as they are.
        move.PutUtfString("turn_param", "0");
        return move;
    }
    std::unique_ptr<GameLocal> local_;
    int endTurnEvents_ = 0;
};

TEST_F(GameLocalTest, TheSessionStartsAsSideTwoAndSideTwoPlaysTheFirstTurn) {
    // Checked before connecting: creating the session is enough to set the mode.
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GAME_MODE::LOCAL);
    local_->ConnectToSocketServer();
    Frames(1);
    EXPECT_EQ(local_->localPlayerID, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(control().player_owner, PLAYER_ID::PLAYER_2);
    // The start request is answered on the device: after the opening, side 2's first turn.
    for (int i = 0; i < 600 && !rounds().isPlaying; ++i) {
        Frames(1);
    }
    EXPECT_TRUE(rounds().isStarted);
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(rounds().roundCounter, 1);
}

TEST_F(GameLocalTest, TheTurnBannerNamesTheSideOnTurnNotYourTurn) {
    local_->ConnectToSocketServer();
    const auto shownBanner = [this]() -> std::string {
        // Joins the titles of all banners that are up, so two showing at once would read as one
        // odd text and fail the comparison. Banners the scene does not have are skipped.
        std::string shown;
        for (const auto* banner : {&rounds().player1AnimThis, &rounds().player1AnimEnemy,
                                   &rounds().player2AnimThis, &rounds().player2AnimEnemy}) {
            engine::GameObject* go = banner->get();
            if (go != nullptr && go->activeSelf()) {
                shown += go->transform()
                             ->Find("Title")
                             ->gameObject()
                             ->GetComponent<engine::Text>()
                             ->text();
            }
        }
        return shown;
    };
    const auto awaitBanner = [&] {
        for (int i = 0; i < 900 && shownBanner().empty(); ++i) {
            Frames(1);
        }
        return shownBanner();
    };
    ASSERT_TRUE(rounds().player1AnimThis);
    EXPECT_EQ(awaitBanner(), "BLUE'S TURN");  // side 2 plays the first turn
    ASSERT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);

    local_->SendRequestToServer(GameConstants::RQ_MOVE_HERO, EndOfTurnMove(1, 3.0f));
    // The wait below ends as soon as any banner is up, so a blue one still showing would be read
    // as the answer. They are put away by hand to let only the next turn's banner count.
    for (const auto* banner : {&rounds().player1AnimThis, &rounds().player2AnimThis}) {
        (*banner)->SetActive(false);
    }
    EXPECT_EQ(awaitBanner(), "RED'S TURN");
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_1);
}

TEST_F(GameLocalTest, OnlyAnEndOfTurnMoveSwitchesTheSides) {
    local_->ConnectToSocketServer();
    Frames(1);
    // Set by hand instead of playing through the opening, which this test does not need.
    rounds().isStarted = true;
    const PLAYER_ID owner = control().player_owner;
    // All three moves name side 1 and differ only in turn_param, so that key alone decides. The
    // expected count runs over the cases as 0, 0, 1, the same as the listener's, which is not
    // reset in between.
    const struct {
        const char* what;
        const char* param;
        bool switches;
    } cases[] = {{"no turn_param", nullptr, false},
                 {"start of turn", "3", false},
                 {"end of turn", "0", true}};
    int switched = 0;
    for (const auto& k : cases) {
        platform::SocketObject move;
        move.PutInt("player_turn", 1);
        move.PutFloat("timer_bonus", 3.0f);
        move.PutInt("nblevelUp", 0);
        if (k.param != nullptr) {
            move.PutUtfString("turn_param", k.param);
        }
        // Read just before the move, so each case is measured by its own step of the round
        // counter.
        const int32_t round = rounds().roundCounter;
        local_->SendRequestToServer(GameConstants::RQ_MOVE_HERO, move);
        switched += k.switches ? 1 : 0;
        EXPECT_EQ(endTurnEvents_, switched) << k.what;
        EXPECT_EQ(rounds().roundCounter, round + (k.switches ? 1 : 0)) << k.what;
    }
    EXPECT_NE(control().player_owner, owner);
    EXPECT_EQ(control().player_owner, PLAYER_ID::PLAYER_1);
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_1);
}

// The shop a side left open closes at the end of its turn: the other side must not see it.
TEST_F(GameLocalTest, TheEndOfATurnClosesTheShopBeforeTheOtherSidePlays) {
    local_->ConnectToSocketServer();
    Frames(1);
    rounds().isStarted = true;
    SubMenuPanel* shop = SubMenuPanel::instance.get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->infoAndItemMenu);
    // The shop is opened by setting its flag and its menu directly, the two things the end of the
    // turn has to undo.
    shop->isSubMenuDisplayed = true;
    shop->infoAndItemMenu->SetActive(true);
    local_->SendRequestToServer(GameConstants::RQ_MOVE_HERO, EndOfTurnMove(1, 0.0f));
    // No frame runs after the move, so the shop is closed within the request itself, by the time
    // the control has passed to side 1.
    EXPECT_FALSE(shop->isSubMenuDisplayed);
    EXPECT_FALSE(shop->infoAndItemMenu->activeSelf());
    EXPECT_EQ(control().player_owner, PLAYER_ID::PLAYER_1);
}

TEST_F(GameLocalTest, TheEndRequestIsConfirmedOnTheDeviceAndOkIsOffered) {
    local_->ConnectToSocketServer();
    Frames(1);
    Base_Manager& base = *Base_Manager::instance;
    base.EndGame(PLAYER_ID::PLAYER_2, false, false, false, false);
    Frames(1);
    // The test has confirmed nothing: the session answered the end request itself within the
    // frame.
    EXPECT_TRUE(base.hasReceivedEndFromServer);
    Advance(6.1);
    EXPECT_TRUE(base.endGame->isOpen);
    Frames(1);
    // The test does not call ShowButton either, so OK is offered by the session's own doing.
    EXPECT_TRUE(base.endGame->IsButtonShown());
}

// No server answers a surrender on one device: the side that gave up has lost at once, and the
// end screen shows (it waited for the confirmation before).
TEST_F(GameLocalTest, ASurrenderIsConfirmedOnTheDeviceAndItsEndScreenShows) {
    local_->ConnectToSocketServer();
    Frames(1);
    Base_Manager& base = *Base_Manager::instance;
    // The side in control gives up, and the flag checked a frame later shows that the session
    // confirms a surrender just as it does an end request.
    base.Surrender(false);
    Frames(1);
    EXPECT_TRUE(base.hasReceivedEndFromServer);
    Advance(6.1);
    EXPECT_TRUE(base.endScreenShown);
    EXPECT_TRUE(base.endGame->isOpen);
}

// Both sides on one device, whose person sits at side 1: the control passes to the side on
// turn, and the end screen says side 1's result whichever side played last. The tutorial's
// matches, one player's, keep the local side's.
TEST_F(GameLocalTest, TheEndScreenOfAOneDeviceMatchSaysSideOnesResult) {
    // The first and sixth rows differ only in the tutorial flag: side 2 is on turn and wins in
    // both, which reads DEFEAT for the person at side 1 but VICTORY for the tutorial's local side.
    const struct {
        const char* what;
        bool tutorial;
        PLAYER_ID onTurn;
        PLAYER_ID winner;  // NEUTRAL: the side on turn gives up
        const char* word;
        // The tutorial's flag let go before the end screen reads it, as the guides' replay of
        // the first match does: the match is still not one of two people on one device.
        bool flagLetGo;
    } cases[] = {
        {"side 2 wins at the round limit in its own turn", false, PLAYER_ID::PLAYER_2,
         PLAYER_ID::PLAYER_2, "DEFEAT", false},
        {"side 1 wins in side 2's turn", false, PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_1, "VICTORY",
         false},
        {"side 2 wins in side 1's turn", false, PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2, "DEFEAT",
         false},
        {"side 2 gives up", false, PLAYER_ID::PLAYER_2, PLAYER_ID::NEUTRAL, "VICTORY", false},
        {"side 1 gives up", false, PLAYER_ID::PLAYER_1, PLAYER_ID::NEUTRAL, "DEFEAT", false},
        {"the tutorial's side 2 wins", true, PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_2, "VICTORY",
         false},
        {"the guides' tutorial side 2 wins, its flag let go", true, PLAYER_ID::PLAYER_2,
         PLAYER_ID::PLAYER_2, "VICTORY", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Released first, because assigning the new session directly would build it while the old
        // one was still alive.
        local_.reset();
        local_ = std::make_unique<GameLocal>(k.tutorial);
        local_->useWebGateway = false;
        local_->ConnectToSocketServer();
        Frames(1);
        // The control is handed over directly instead of by playing turns. A surrender goes by it
        // as well: with side 2 in control, side 2 gives up, side 1 wins, and the word is VICTORY.
        control().SetPlayerOwner(k.onTurn);
        Base_Manager& base = *Base_Manager::instance;
        if (k.winner == PLAYER_ID::NEUTRAL) {
            base.Surrender(false);
        } else {
            base.EndGame(k.winner, false, false, false, false);
        }
        if (k.flagLetGo) {
            // Falls after the decision and before the screen opens at six seconds, so the screen
            // must not depend on the flag still being set.
            GameConstants::isTutorial = false;
        }
        Advance(7.0);
        ASSERT_TRUE(base.endScreenShown);
        EXPECT_EQ(base.endGame->resultText, k.word);
    }
}

// A match given up on one device is recorded with its end, where the match server writes one:
// "end_game" "surrender" by the side on turn, last in its stream (ReplayMatchTest plays it back).
TEST_F(GameLocalTest, AGivenUpMatchIsRecordedWithItsEnd) {
    local_.reset();
    auto recorder = std::make_unique<LocalReplayRecorder>();
    // Kept before the pointer is handed to local_, as the recorder's Container() is needed at the
    // end. The move changes only the owner, so the reference stays good for as long as local_
    // holds the session.
    LocalReplayRecorder& session = *recorder;
    local_ = std::move(recorder);
    local_->useWebGateway = false;
    local_->ConnectToSocketServer();
    for (int i = 0; i < 600 && !rounds().isPlaying; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(rounds().isPlaying);
    // Side 2 plays first and hands over; side 1 gives up.
    local_->SendRequestToServer(GameConstants::RQ_MOVE_HERO, EndOfTurnMove(1, 0.0f));
    ASSERT_EQ(control().player_owner, PLAYER_ID::PLAYER_1);
    Base_Manager::instance->Surrender(false);
    EXPECT_EQ(LocalMatch::Outcome(*Base_Manager::instance), "PLAYER_2 won (surrender)");
    const ReplayContainer container = session.Container();
    // Only the surrender is in side 1's stream: the hand-over that side 2 played before it is not
    // counted there.
    ASSERT_EQ(container.replayPlayer1.size(), 1u);
    const platform::SocketObject& end = container.replayPlayer1.back();
    ASSERT_TRUE(end.ContainsKey("end_game"));
    EXPECT_EQ(end.GetUtfString("end_game"), "surrender");
    EXPECT_EQ(end.GetInt("player_id"), 1);
    // FeedOrder gives the messages in the order they are played back, and the end must be the last
    // of them, whichever side's stream it is in.
    const std::vector<platform::SocketObject> feed = container.FeedOrder();
    ASSERT_FALSE(feed.empty());
    EXPECT_TRUE(feed.back().ContainsKey("end_game"));
}

}  // namespace

namespace {

// A deck card in the shipped line-up slot: its picture, level and rarity, its texts on the
// side of its line-up.
TEST_F(EndOfMatchTest, ADeckCardFillsTheShippedSlotWithItsPictureLevelAndRarity) {
    ExpectChestPicture();  // the card's picture, asked of a cache the tests do not have
    engine::GameObject* slot =
        engine::Instantiate(screen().slotTemplate.get(), screen().playerEntitiesList2->transform());
    auto* renderer = slot->GetComponent<EndGameEntityRenderer>();
    ASSERT_NE(renderer, nullptr);
    EndGameHost::LineUpCard card;
    // A card of side 2, which is why its texts are expected on the right.
    card.side1 = false;
    card.imageName = "attack";
    card.level = 2;
    card.rarity = 3;
    renderer->Init(card);
    EXPECT_FALSE(renderer->isEmpty);
    EXPECT_FALSE(renderer->emptySlot->activeSelf());
    EXPECT_TRUE(renderer->itemContent->activeSelf());
    EXPECT_EQ(renderer->pictureFile, "attack");
    EXPECT_EQ(renderer->entityLvl->text(), "Lvl 2");
    EXPECT_EQ(renderer->entityRarity->text(), "rarity_3");
    EXPECT_EQ(renderer->entityRarity->alignment, engine::TextAnchor::MiddleRight);
    // Called on the slot just filled: it has to take the content away again, not merely leave a
    // new slot blank.
    renderer->InitEmpty();
    EXPECT_TRUE(renderer->emptySlot->activeSelf());
    EXPECT_FALSE(renderer->itemContent->activeSelf());
}

}  // namespace
