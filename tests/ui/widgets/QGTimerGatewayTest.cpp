// The timer widget asking the local server for its value over loopback. Built when the test
// executable is linked with the local server's library.

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"
#include "ui/widgets/QGTimer.h"

namespace {

// Puts a real server and one timer in the same process, so the reply comes back through the
// network code while the test pumps.
class QGTimerGatewayTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        server::ServerOptions options;
        options.clock = std::make_shared<core::ManualClock>(kWallClockStart);  // 22:13:20 UTC
        server_ = std::make_unique<server::LocalServer>(options);
        // Port 0 lets the system pick a free port, so rootUrl() is read after Start.
        server_->Start("127.0.0.1", 0);
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-test");
        engine::GameObject* go = engine::GameObject::CreateUI("Timer");
        label_ = go->AddComponent<engine::Text>();
        timer_ = go->AddComponent<QGTimer>();
        timer_->globalText = label_;
        Frames(1);
    }
    void TearDown() override {
        server_->Stop();
        server_.reset();
        GatewayFixture::TearDown();
    }

    std::unique_ptr<server::LocalServer> server_;
    engine::Text* label_ = nullptr;
    QGTimer* timer_ = nullptr;
};

TEST_F(QGTimerGatewayTest, TheServerStartsTheDailyCountdown) {
    timer_->CallQGateway();
    // The reply arrives later; endTimer turns false once it has started the timer.
    ASSERT_TRUE(PumpUntil([this] { return !timer_->endTimer; }));
    // From 22:13:20 to midnight is 1 h 46 min 40 s, which is 6400 s of a day's 86400; the text
    // drops the seconds.
    EXPECT_FLOAT_EQ(timer_->timer, 6400.0f);
    EXPECT_EQ(timer_->GetMaxTime(), 86400);
    Frames(1);
    EXPECT_EQ(label_->text(), "1h46m");
}

}  // namespace
