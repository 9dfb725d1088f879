// The framework's managers against the local server on loopback: the requests they send are
// the ones its framework commands take, and the replies reach the managers' events.

#include <gtest/gtest.h>

#include "core/Log.h"
#include "framework/managers/ChatManager.h"
#include "framework/managers/DatabaseManager.h"
#include "framework/managers/ShopManager.h"
#include "framework/managers/UserManager.h"
#include "net/FrameworkWebTransport.h"
#include "net/GatewayTestSupport.h"
#include "serializer/PluginManager.h"
#include "serializer/WwwGatewayPlugin.h"
#include "server/LocalServer.h"

namespace {

using namespace Ostrel;

// Starts a LocalServer for each test and points the static Ostrel gateway at it, so the managers,
// called through static methods, reach this server without being handed an address.
class FrameworkManagersLocalServerTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        server_ = std::make_unique<server::LocalServer>(server::ServerOptions{});
        // Port 0 lets the system pick a free port, so runs side by side do not collide. This is
        // why rootUrl() is read only after Start.
        server_->Start("127.0.0.1", 0);
        // The framework's own sender, as its web-gateway plug-in registers it under "Www".
        Ostrel::PluginManager::AddPlugin(std::make_shared<Ostrel::WwwGatewayPlugin>(
            std::make_shared<FrameworkWebTransport>(), std::make_shared<EngineGameTimer>()));
        Ostrel::Gateway::AppName = "arena-test";
        Ostrel::Gateway::Init(server_->rootUrl(), "gateway/", "gateway.php");
    }
    void TearDown() override {
        server_->Stop();
        server_.reset();
        GatewayFixture::TearDown();
    }
    std::unique_ptr<server::LocalServer> server_;
};

}  // namespace

TEST_F(FrameworkManagersLocalServerTest, AUserRegistersLogsInAndChats) {
    // -1 means no answer yet. The wait below ends at 0 or more, so a reply with id 0 fails at once
    // in ASSERT_GT instead of using up the time limit of PumpUntil.
    int32_t registered = -1;
    core::Value session;
    UserManager::OnRegister += [&](int32_t id, const core::Value&) { registered = id; };
    UserManager::OnLogin += [&](int32_t, const core::Value& data) { session = data; };
    UserManager::Register("Ann", "ann", "correct horse");
    PumpUntil([&] { return registered >= 0; });
    ASSERT_GT(registered, 0);
    UserManager::Login("ann", "correct horse", "");
    PumpUntil([&] { return !session.IsNull(); });
    EXPECT_EQ(UserManager::UserId(), registered);
    ASSERT_TRUE(session.IsTable());

    std::vector<std::string> events;
    ChatManager::ChatEvent += [&](const UChatEvent& e) { events.push_back(e.eventType); };
    // Entry takes the table that OnLogin delivered, so the login has to be answered first.
    ChatManager::Entry(session);
    PumpUntil([&] { return !events.empty(); });
    ASSERT_EQ(events.back(), "ENTRY");
    auto line = std::make_shared<ChatMessage>();
    line->msg = "hello";
    line->userId = registered;
    line->messageType = ChatMessageType::Message;
    ChatManager::Say(line);
    PumpUntil([&] { return events.size() == 2; });
    EXPECT_EQ(events.back(), "RECIVED");
    ASSERT_EQ(ChatManager::Messages().size(), 1u);
    EXPECT_EQ(ChatManager::Messages()[0]->msg, "hello");
    // The message sent above has no senderName. The name that comes back is "Ann", the first
    // argument of Register, and not the login "ann".
    EXPECT_EQ(ChatManager::Messages()[0]->senderName, "Ann");
    ChatManager::Quit();
}

TEST_F(FrameworkManagersLocalServerTest, TheShopSellsAndTheDatabaseAnswers) {
    int32_t items = -1;
    int32_t bought = -1;
    ShopManager::OnRecivedItems +=
        [&](int32_t n, const core::Value&, const core::Value&) { items = n; };
    ShopManager::OnRecivedBuy +=
        [&](int32_t id, const core::Value&, const core::Value&) { bought = id; };
    ShopManager::GetItemList("p");
    PumpUntil([&] { return items >= 0; });
    EXPECT_EQ(items, 3);
    EXPECT_TRUE(ShopManager::CanBuy(0, 3, 5, 0));
    EXPECT_TRUE(ShopManager::RequestBuyItem(1, 2, nullptr));
    PumpUntil([&] { return bought >= 0; });
    // The id handed to OnRecivedBuy matches the first argument of RequestBuyItem, here 1.
    EXPECT_EQ(bought, 1);

    core::Value rows;
    // The score is read back only once it is stored: the two requests may be served at once.
    bool added = false;
    // The second argument has one letter for each value after the callback: "si" goes with the
    // string "ann" and the integer 12, "i" in the next call with 5. Change both together.
    DatabaseManager::Call(
        "scores.add", "si", "Score", [&](const core::Value&) { added = true; }, std::string("ann"),
        12);
    PumpUntil([&] { return added; });
    DatabaseManager::Call(
        "scores.top", "i", "Score", [&](const core::Value& v) { rows = v; }, 5);
    PumpUntil([&] { return !rows.IsNull(); });
    ASSERT_TRUE(rows.IsTable());
    const core::Value& list = rows.AsTable()->Get("rows");
    ASSERT_TRUE(list.IsList());
    // SetUp made a new server for this test, so the one score stored above is the only row
    // expected.
    ASSERT_EQ(list.AsList()->Count(), 1u);
    EXPECT_EQ(list.AsList()->At(0).AsTable()->Get("score"), core::Value(12));
}
