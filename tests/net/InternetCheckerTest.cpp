/*
 * Tests the InternetChecker loop with pings that the test answers itself, so no network is used.
 * SetUp installs the fake ping service and creates the GameManager that hosts the loop; Make adds
 * a checker, and the next frame starts it. The tests then advance the clock and read the static
 * HasInternetAccess and the addresses pinged. Two clocks matter: a ping times out in game time,
 * while the pause between pings runs in real time.
 */
#include "net/InternetChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/http/Ping.h"
#include "support/EngineFixture.h"

namespace {

// Starts as an unanswered ping. done and result are open to the test, which can finish a held ping
// later; -1 is the result of a ping that failed.
class FakePing : public platform::Ping {
public:
    explicit FakePing(std::string ip) : ip_(std::move(ip)) {}
    bool isDone() override { return done; }
    int time() const override { return result; }
    const std::string& ip() const override { return ip_; }
    bool done = false;
    int result = -1;

private:
    std::string ip_;
};

// Answers each ping at once with `answer` unless told to hold it.
class FakePingService : public platform::PingService {
public:
    std::shared_ptr<platform::Ping> Start(const std::string& address) override {
        auto ping = std::make_shared<FakePing>(address);
        if (!hold) {
            ping->done = true;
            ping->result = answer;
        }
        started.push_back(address);
        pings.push_back(ping);
        return ping;
    }
    std::vector<std::string> started;
    std::vector<std::shared_ptr<FakePing>> pings;
    bool hold = false;
    int answer = 12;
};

class InternetCheckerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        service_ = std::make_shared<FakePingService>();
        platform::PingService::SetCurrent(service_);
        manager_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    InternetChecker* Make(std::vector<std::string> addresses) {
        auto* checker =
            engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        // The list is set after AddComponent and has to be in place before the next frame, when
        // the checker starts.
        checker->pingAddresses = std::move(addresses);
        return checker;
    }
    std::shared_ptr<FakePingService> service_;
    GameManager* manager_ = nullptr;
};

TEST_F(InternetCheckerTest, PingsAlternateStartingWithTheSecondAddress) {
    struct Case {
        std::vector<std::string> addresses;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{{{"A", "B"}, {"B", "A", "B", "A"}},
                                           {{"only"}, {"only", "only", "only", "only"}}}) {
        service_->started.clear();
        // instance is static and carries over from the case before; it is cleared so that the new
        // checker is not taken for a second one.
        InternetChecker::instance.reset();
        InternetChecker* checker = Make(c.addresses);
        Step(0.01);  // Start: the first ping
        // One ping at the start and one after each of three pauses of about 2 s make the four
        // expected; the extra 0.05 s carries each advance past the pause.
        for (int i = 0; i < 3; ++i) {
            Advance(2.05);
        }
        EXPECT_EQ(service_->started, c.expected);
        EXPECT_TRUE(InternetChecker::HasInternetAccess);
        EXPECT_EQ(manager_->RunningCoroutineCount(), 1) << "the loop is hosted by GameManager";
        // The loop is given one more pause to see the cleared flag and end. Nothing here sets the
        // flag again, so the next case relies on the new checker to do it.
        InternetChecker::CheckConnection = false;
        Advance(2.05);
        EXPECT_EQ(manager_->RunningCoroutineCount(), 0);
        EXPECT_FALSE(checker->checkRoutine().isRunning());
        engine::DestroyImmediate(checker->gameObject());
    }
}

TEST_F(InternetCheckerTest, APingThatFailsOrTakesTooLongReadsAsNoAccess) {
    service_->answer = -1;
    Make({"A", "B"});
    Step(0.01);
    EXPECT_FALSE(InternetChecker::HasInternetAccess);

    service_->answer = 30;
    Advance(2.05);
    EXPECT_TRUE(InternetChecker::HasInternetAccess);

    service_->hold = true;
    Advance(2.05);  // a ping that never answers
    // 1.5 s is within the limit of 2 s, so the earlier answer of 30 still counts; 0.6 s more makes
    // at least 2.1 s and turns the flag off.
    Advance(1.5);
    EXPECT_TRUE(InternetChecker::HasInternetAccess) << "still waiting within the time-out";
    Advance(0.6);
    EXPECT_FALSE(InternetChecker::HasInternetAccess) << "given up after 2 s of game time";
}

TEST_F(InternetCheckerTest, APausedGameWaitsForThePingWhileThePauseRunsInRealTime) {
    service_->hold = true;
    Make({"A", "B"});
    Step(0.01);
    engine::Time::SetTimeScale(0.0f);
    // At time scale 0 game time does not move, so ten seconds bring neither the time-out nor a
    // second ping.
    Advance(10.0);
    ASSERT_EQ(service_->pings.size(), 1u) << "no time-out while the game time stands still";
    service_->pings[0]->done = true;
    service_->pings[0]->result = 8;
    Step(0.01);
    EXPECT_TRUE(InternetChecker::HasInternetAccess);
    Advance(2.05);
    EXPECT_EQ(service_->pings.size(), 2u) << "the pause between pings is real time";
}

TEST_F(InternetCheckerTest, ASecondCheckerDestroysItselfAndAnEmptyListIsRefused) {
    InternetChecker* first = Make({"A", "B"});
    // A Ref reads as false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<InternetChecker> second(Make({"C"}));
    Step(0.01);
    EXPECT_EQ(InternetChecker::instance.get(), first);
    EXPECT_FALSE(second) << "the copy destroyed its object";
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);

    // The first checker has to go, or the next one would count as a copy and destroy itself
    // instead of refusing its empty list.
    engine::DestroyImmediate(first->gameObject());
    core::LogCapture capture;
    Make({});
    Step(0.01);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "no address to ping"));
    EXPECT_FALSE(InternetChecker::HasInternetAccess);
}

}  // namespace
