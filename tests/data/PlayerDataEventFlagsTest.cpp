/*
 * Drives the player data's polling of event flags and game status against a fake HTTP transport
 * and a clock the tests advance by hand. A scene load starts the timer, each tick sends one
 * request, and the reply body is either a plain integer or a JSON status. Both end up in one flag
 * word, which is then told to the registered listeners. Some tests skip the timer and pass a body
 * straight to OnPullInfoReceived, whose first argument selects the status format. The defines must
 * be loaded before the scene, because the load is what sets the timer going.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TextForm.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "platform/Http.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"

namespace {

using core::Value;

// Keeps the flags in the order they were told, repeats included, so a test can check both sequence
// and count.
struct FlagRecorder : IPlayerDataEventFlagChangeListener {
    std::vector<int32_t> flags;
    void OnEventFlagChange(int32_t flagUp) override { flags.push_back(flagUp); }
};

class PlayerDataEventFlagsTest : public testsupport::EngineFixture {
protected:
    static constexpr const char* kFlagUrl = "http://site.test/pullinfo.php?pid=42";
    static constexpr const char* kStatusUrl = "http://site.test/pullinfo.php?pid=42&status=1";

    void SetUp() override {
        EngineFixture::SetUp();
        fake = std::make_shared<platform::FakeHttpTransport>();
        // The handler reads the two bodies when a request arrives, so a test may change flagBody
        // after SetUp and still affect later polls.
        fake->SetHandler([this](const platform::HttpRequest& request) {
            const bool status = request.url.find("&status=1") != std::string::npos;
            return platform::FakeHttpTransport::ReplyText(200, status ? statusBody : flagBody);
        });
        platform::Http::SetTransport(fake);
        manager = datatest::MakeConnectedGame();
        player = datatest::MakePlayerData();
        // The player is handed a bare pointer. The recorder is a fixture member, so it is still
        // alive when TearDown runs.
        player->AddEventFlagChangeListener(&recorder);
    }
    void TearDown() override {
        platform::Http::SetTransport(nullptr);
        EngineFixture::TearDown();
    }

    // The rank tables are supplied empty because the player data reads them too once the game is
    // connected; these tests only vary the two periods.
    void Periods(int32_t events, int32_t status) {
        datatest::LoadDefines({{"REFRESH_EVENT_RATE_SECONDS", "number", events},
                               {"REFRESH_STATUS_SECONDS", "number", status},
                               {"PLAYER_RANK_POINTS", "array", Value::List()},
                               {"TEAM_RANK_POINTS", "array", Value::List()}});
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& sent : fake->sent()) {
            urls.push_back(sent.request.url);
        }
        return urls;
    }

    std::shared_ptr<platform::FakeHttpTransport> fake;
    std::string flagBody = "0";
    std::string statusBody = R"({"event": 0, "maintenance": {}})";
    GameManager* manager = nullptr;
    PlayerData* player = nullptr;
    FlagRecorder recorder;
};

TEST_F(PlayerDataEventFlagsTest, TheLobbyPollsFlagsEachPeriodAndTheStatusEverySixth) {
    Periods(5, 30);
    player->OnLevelLoaded(1, "MainMenu");
    // Stopping at 4.9 s and then at 5.1 s brackets the first tick at 5 s, without relying on what
    // happens exactly on the boundary.
    Advance(4.9);
    EXPECT_TRUE(fake->sent().empty()) << "the first poll waits one period";
    Advance(0.2);
    EXPECT_EQ(Urls(), std::vector<std::string>{kFlagUrl});

    Advance(25.0);  // t = 30.1: the sixth tick
    const std::vector<std::string> expected = {kFlagUrl, kFlagUrl, kFlagUrl,
                                               kFlagUrl, kFlagUrl, kStatusUrl};
    EXPECT_EQ(Urls(), expected);
    // Ticks seven to twelve repeat the pattern: by 60.1 s there are 12 requests, index 10 a flag
    // poll and index 11 the second status.
    Advance(30.0);
    ASSERT_EQ(fake->sent().size(), 12u);
    EXPECT_EQ(fake->sent()[11].request.url, kStatusUrl);
    EXPECT_EQ(fake->sent()[10].request.url, kFlagUrl);
}

// In a match the status period alone sets the tick: 10 s gives requests at 10, 20 and 30 s, and
// the 5 s event period plays no part.
TEST_F(PlayerDataEventFlagsTest, AMatchPollsTheStatusAtEveryTick) {
    Periods(5, 10);
    player->OnLevelLoaded(2, "Game");
    Advance(30.1);
    EXPECT_EQ(Urls(), (std::vector<std::string>{kStatusUrl, kStatusUrl, kStatusUrl}));
    EXPECT_EQ(player->GetPullInfoPeriod(), 10);
}

TEST_F(PlayerDataEventFlagsTest, ThePollWaitsForTheConnectionAndOtherScenesChangeNothing) {
    Periods(5, 30);
    manager->SetConnected(false);
    // Loading a scene that is neither lobby nor match is done first, to show that it neither polls
    // nor hinders the lobby load after it.
    player->OnLevelLoaded(3, "Farm");
    player->OnLevelLoaded(1, "MainMenu");
    Advance(20.0);
    EXPECT_TRUE(fake->sent().empty());
    manager->SetConnected(true);
    // Ticks missed while disconnected are not made up: 20 s offline followed by 5.1 s online gives
    // one request, not five.
    Advance(5.1);
    EXPECT_EQ(fake->sent().size(), 1u);
}

TEST_F(PlayerDataEventFlagsTest, LoadingTheLobbyTwiceLeavesOneTimer) {
    Periods(5, 30);
    player->OnLevelLoaded(1, "MainMenu");
    Advance(2.0);
    player->OnLevelLoaded(1, "MainMenu");
    // The clock is now at 7.1 s. A surviving first timer would have fired at 5 s, making two
    // requests; the restarted one fires at 7 s only, then at 12 and 17 s.
    Advance(5.1);
    EXPECT_EQ(fake->sent().size(), 1u) << "the second load restarts the period";
    Advance(10.0);
    EXPECT_EQ(fake->sent().size(), 3u);
}

TEST_F(PlayerDataEventFlagsTest, APeriodOfZeroOrLessStartsNoTimer) {
    for (int32_t period : {0, -5}) {
        SCOPED_TRACE(period);
        core::LogCapture capture;
        Periods(period, 30);
        player->OnLevelLoaded(1, "MainMenu");
        Advance(60.0);
        EXPECT_TRUE(fake->sent().empty());
        EXPECT_FALSE(player->IsPullInfoLoopRunning());
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "not positive"));
    }
}

// A listener hears each value from 1 to 7 whose bits are all set in the word, in ascending order.
// The word 3 therefore gives 1, 2 and 3. The word 12 has bits 8 and 4, and only 4 lies in the
// range, though the stored word keeps the full 12.
TEST_F(PlayerDataEventFlagsTest, EverySetCombinationOfTheWordIsDispatchedInOrder) {
    struct Case {
        const char* body;
        std::vector<int32_t> flags;
    };
    for (const Case& c : {Case{"0", {}}, Case{"2", {2}}, Case{"3", {1, 2, 3}},
                          Case{"7", {1, 2, 3, 4, 5, 6, 7}}, Case{"12", {4}}}) {
        SCOPED_TRACE(c.body);
        recorder.flags.clear();
        player->OnPullInfoReceived(false, c.body);
        EXPECT_EQ(recorder.flags, c.flags);
        EXPECT_EQ(player->GetEventFlags(), core::ParseInt32(c.body));
    }
    // The word is still 12 from the last case. IsFlag(0) holds for any word, since zero asks for
    // no bit.
    EXPECT_TRUE(player->IsFlag(4));
    EXPECT_FALSE(player->IsFlag(PlayerData::EVENT_TEAM_MASK));
    EXPECT_TRUE(player->IsFlag(0));
}

TEST_F(PlayerDataEventFlagsTest, AFlagKeptSetIsToldAtEachPollAndListenersCountTwice) {
    Periods(5, 30);
    flagBody = "1";
    FlagRecorder second;
    player->AddEventFlagChangeListener(&second);
    player->AddEventFlagChangeListener(&second);
    player->OnLevelLoaded(1, "MainMenu");
    // Two polls, at 5 and 10 s, bring the same word. Listeners are told again although nothing
    // changed, and the one registered twice hears each poll twice, hence four entries.
    Advance(10.1);
    EXPECT_EQ(recorder.flags, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(second.flags, (std::vector<int32_t>{1, 1, 1, 1}));

    player->RemoveEventFlagChangeListener(&second);
    player->RemoveEventFlagChangeListener(&recorder);
    Advance(5.0);
    EXPECT_EQ(recorder.flags.size(), 2u);
    EXPECT_EQ(second.flags.size(), 5u) << "one removal takes one of its two entries";
}

TEST_F(PlayerDataEventFlagsTest, TheStatusSetsTheFlagsBeforeTheListenersRun) {
    player->OnPullInfoReceived(true, R"({"event": 1, "maintenance": {"all": false}})");
    EXPECT_EQ(player->GetEventFlags(), 1);
    EXPECT_EQ(recorder.flags, std::vector<int32_t>{1});
    player->OnPullInfoReceived(true, R"({"maintenance": {}})");
    EXPECT_EQ(player->GetEventFlags(), 0) << "a status without \"event\" reads 0";
}

TEST_F(PlayerDataEventFlagsTest, TheStatusLocksTheGameWhetherItsFlagsAreTrueOrOne) {
    player->OnPullInfoReceived(true, R"({"event": 0, "maintenance": {"game": true}})");
    EXPECT_TRUE(manager->GetGameIsLocked());
    EXPECT_FALSE(manager->GetSocialIsLocked());
    // The second status no longer mentions "game", and that lock is lifted: a status replaces both
    // locks, with a missing key read as false. The string "1" counts as true.
    player->OnPullInfoReceived(true, R"({"event": 0, "maintenance": {"social": "1"}})");
    EXPECT_FALSE(manager->GetGameIsLocked());
    EXPECT_TRUE(manager->GetSocialIsLocked());
}

TEST_F(PlayerDataEventFlagsTest, FailedPollsChangeNothing) {
    // A valid word of 3 comes first, so that "unchanged" can be told apart from a reset to 0.
    player->OnPullInfoReceived(false, "3");
    recorder.flags.clear();
    core::LogCapture capture;
    for (const char* body : {"", "three", "3.5"}) {
        player->OnPullInfoReceived(false, body);
    }
    for (const char* body : {"[1]", "{\"event\": \"x\"}", "not json", "{\"event\": true}"}) {
        player->OnPullInfoReceived(true, body);
    }
    EXPECT_EQ(player->GetEventFlags(), 3);
    EXPECT_TRUE(recorder.flags.empty());
    // One warning per rejected body: three flag texts that are not whole numbers and four statuses
    // that are not usable, including one whose "event" is a boolean.
    EXPECT_EQ(capture.Count(core::LogLevel::Warning), 7u);

    // A transport failure: nothing is read and the next tick polls again.
    fake->SetHandler([](const platform::HttpRequest&) {
        return platform::FakeHttpTransport::Failure("Could not connect");
    });
    Periods(5, 30);
    player->OnLevelLoaded(1, "MainMenu");
    Advance(10.1);
    EXPECT_EQ(fake->sent().size(), 2u);
    EXPECT_EQ(player->GetEventFlags(), 3);
}

TEST_F(PlayerDataEventFlagsTest, ARequestSentBeforeTheTimerStopsIsStillHandled) {
    Periods(5, 30);
    flagBody = "2";
    // Holding the replies keeps the request in flight, so the loop can be stopped between sending
    // and answering.
    fake->Hold(true);
    player->OnLevelLoaded(1, "MainMenu");
    Advance(5.1);
    ASSERT_EQ(fake->PendingIds().size(), 1u);
    player->KillPullInfoLoop();
    fake->Respond(fake->PendingIds()[0], platform::FakeHttpTransport::ReplyText(200, "2"));
    // The reply is handled over the following frames; only then can the recorder have heard the
    // flag.
    Frames(2);
    EXPECT_EQ(recorder.flags, std::vector<int32_t>{2});
    Advance(20.0);
    EXPECT_EQ(fake->sent().size(), 1u);
}

}  // namespace
