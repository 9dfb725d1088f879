// The shipped boot scene places the reachability check: booted to the lobby, the client has
// pinged and keeps the flag up to date while the lobby runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/LobbyLinksRecorders.h"
#include "lobby/ShippedLobbyFixture.h"
#include "lobby/api/LobbyLinks.h"
#include "net/InternetChecker.h"
#include "platform/http/Ping.h"

namespace {

class AnsweredPing : public platform::Ping {
public:
    explicit AnsweredPing(std::string ip, int time) : ip_(std::move(ip)), time_(time) {}
    bool isDone() override { return true; }
    int time() const override { return time_; }
    const std::string& ip() const override { return ip_; }

private:
    std::string ip_;
    int time_;
};

// Every ping answers at once, in `time` ms (-1: unreachable).
class AnsweringService : public platform::PingService {
public:
    std::shared_ptr<platform::Ping> Start(const std::string& address) override {
        started.push_back(address);
        return std::make_shared<AnsweredPing>(address, time);
    }
    std::vector<std::string> started;
    int time = 15;
};

class InternetCheckerShippedTest : public lobbytest::ShippedLobbyFixture {};

TEST_F(InternetCheckerShippedTest, TheBootSceneStartsTheCheckThatFollowsTheLobbysReach) {
    auto service = std::make_shared<AnsweringService>();
    platform::PingService::SetCurrent(service);
    LobbyLinks::SetCurrent(std::make_shared<lobbytest::ShippedLobbyLinksBut>());
    const auto account = server_->CreateAccount("pinger");
    ASSERT_TRUE(BootToLobby(account.token));
    ASSERT_TRUE(PumpUntil([] { return InternetChecker::HasInternetAccess; }));
    ASSERT_TRUE(InternetChecker::instance);
    EXPECT_TRUE(InternetChecker::CheckConnection);
    ASSERT_FALSE(service->started.empty());

    // The loop outlives the boot scene: a lost reach shows in the lobby.
    service->time = -1;
    EXPECT_TRUE(PumpUntil([] { return !InternetChecker::HasInternetAccess; }));
    platform::PingService::SetCurrent(nullptr);
}

}  // namespace
