/*
 * Checks the gateway from the command's name to the listeners' answers, mostly over a fake
 * transport that keeps each request and returns a chosen reply. ExecuteWithCallback posts at once,
 * but the answer is handed out in a later frame, so tests call Step before they look at results. A
 * table reply goes to the listeners registered for its keys and then to the command's own
 * callback. The gateway instance, its listeners, the session key and the sender's request lists
 * are shared state, which is why some tests reset or clear them midway. The JSON test needs none
 * of this and runs without a fixture.
 */
#include "net/QGateway.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "net/GatewayAccessor.h"
#include "net/GatewayTestSupport.h"
#include "net/QGWwwObject.h"
#include "net/WebGatewayPlugin.h"
#include "platform/Prefs.h"
#include "serializer/Gateway.h"
#include "serializer/OstrelExceptions.h"

namespace {

using platform::FakeHttpTransport;

class QGatewayTest : public nettest::FakeGatewayFixture {
protected:
    // Reaches through the gateway's plugin to the sender, whose active, pooled and failed requests
    // the tests inspect.
    QGWwwObject* Sender() { return QGateway::Instance()._wwwPlugin->Sender(); }
};

TEST_F(QGatewayTest, TheCommandNameIsSplitAtItsUnderscores) {
    struct Case {
        std::string action, t, m;
    };
    // Only the first two pieces count: "A_b_c" gives "A" and "b" and the third is dropped, while
    // "_x" gives an empty target.
    for (const Case& c : std::vector<Case>{{"DataLoader_getAllData", "DataLoader", "getAllData"},
                                           {"A_b_c", "A", "b"},
                                           {"_x", "", "x"}}) {
        QGateway::ExecuteWithCallback(c.action, core::Value(), nullptr);
        EXPECT_EQ(LastField("t"), c.t) << c.action;
        EXPECT_EQ(LastField("m"), c.m) << c.action;
    }
    // Taken before the refused calls, so the same count afterwards proves that they threw without
    // posting.
    const size_t sent = fake_->sent().size();
    EXPECT_THROW(QGateway::ExecuteWithCallback("NoUnderscore", core::Value(), nullptr),
                 std::invalid_argument);
    // A null value is accepted as "no arguments", as the cases above show, but a list is refused.
    EXPECT_THROW(QGateway::ExecuteWithCallback("A_b", core::Value::List({1}), nullptr),
                 std::invalid_argument);
    EXPECT_EQ(fake_->sent().size(), sent);
}

TEST_F(QGatewayTest, ACommandGivenAsItsFieldsIsPostedWithThemAsTheyAre) {
    struct Case {
        std::string name, target, method;
    };
    for (const Case& c : std::vector<Case>{{"PlayerGateway_signIn", "PlayerGateway", "signIn"},
                                           {"A_b_c", "A", "b"},
                                           {"_x", "", "x"},
                                           {"x_", "x", ""}}) {
        // A trailing underscore is enough to make a valid name: "x_" has the target "x" and an
        // empty method.
        const GatewayCommand command = GatewayCommand::FromName(c.name);
        EXPECT_EQ(command.target, c.target) << c.name;
        EXPECT_EQ(command.method, c.method) << c.name;
        QGateway::ExecuteWithCallback(command, core::Value(), nullptr);
        EXPECT_EQ(LastField("t"), c.target) << c.name;
        EXPECT_EQ(LastField("m"), c.method) << c.name;
    }
    // Name() joins the fields with an underscore, the reverse of FromName for names with exactly
    // two pieces.
    EXPECT_EQ((GatewayCommand{"TeamGateway", "createTeam"}.Name()), "TeamGateway_createTeam");
    EXPECT_THROW(GatewayCommand::FromName("NoUnderscore"), std::invalid_argument);
    // A typed command's two fields reach the form without being joined and split again.
    GatewayAccessor::ExecuteCommand(
        "FarmGateway", "hitBush", nullptr,
        GatewayAccessor::OnExecuteCommand([](const GatewayMessage&) {}));
    EXPECT_EQ(LastField("t"), "FarmGateway");
    EXPECT_EQ(LastField("m"), "hitBush");
}

TEST_F(QGatewayTest, TheSiteRootGetsHttpUnlessItHasAScheme) {
    QGateway::ExecuteWithCallback("A_b", core::Value(), nullptr);
    EXPECT_EQ(fake_->sent().back().request.url, "http://127.0.0.1/gw/gateway.php");
    // The sender keeps the address of its first registration; a new one sees https unchanged.
    core::Statics::ResetAll();
    platform::Http::SetTransport(fake_);
    platform::Files::SetPersistentDataPath(dataDir_);
    engine::Runtime::Reset();
    runtime().CreateScene("Again");
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->config =
        std::make_shared<ConfigSite>();
    QGateway::InitGateway("https://example.org/", "", "gateway.php", "");
    QGateway::ExecuteWithCallback("A_b", core::Value(), nullptr);
    EXPECT_EQ(fake_->sent().back().request.url, "https://example.org/gateway.php");
}

TEST_F(QGatewayTest, ArgumentsTheFormatCannotCarryAreRefusedBeforeAnythingIsPosted) {
    const size_t sent = fake_->sent().size();
    // 1 << 40 does not fit in 32 bits, and encoding it fails while the command is still being
    // prepared.
    EXPECT_THROW(QGateway::ExecuteWithCallback(
                     "A_b", core::Value::Table({{"id", int64_t{1} << 40}}), nullptr),
                 Ostrel::EncodeError);
    EXPECT_EQ(fake_->sent().size(), sent);
    // The failure must not leave a half-made request behind, neither among the active ones nor in
    // the pool.
    EXPECT_EQ(Sender()->ActivedRequestsCount(), 0);
    EXPECT_TRUE(Sender()->pool().empty());
}

TEST_F(QGatewayTest, CommandsBeforeTheGatewayIsSetUpAreNeverPostedNorAnswered) {
    // Drops the fixture's own set-up, so from here on InitGateway has not been called.
    core::Statics::ResetAll();
    platform::Http::SetTransport(fake_);
    const size_t sent = fake_->sent().size();
    bool answered = false;
    QGateway::ExecuteWithCallback(
        "A_b", core::Value(), Ostrel::RemoteCallback([&](const core::Value&) { answered = true; }));
    // Creates the instance without configuring it. The command is then repeated, to show that an
    // existing instance alone is not enough for posting.
    QGateway::SetResponseCallbackListener("player",
                                          QGatewayResponseCallback([](const core::Value&) {}));
    ASSERT_TRUE(QGateway::instance) << "registering a listener makes the instance";
    QGateway::ExecuteWithCallback(
        "A_b", core::Value(), Ostrel::RemoteCallback([&](const core::Value&) { answered = true; }));
    // Gives a late answer several frames to turn up before the checks say there was none.
    Frames(3);
    EXPECT_EQ(fake_->sent().size(), sent);
    EXPECT_FALSE(answered);
}

TEST_F(QGatewayTest, DispatchSkipsNonTextKeysAndLooksEachListenerUpWhenItsKeyComes) {
    std::vector<std::string> calls;
    // Changes the listeners while the reply is being handed out: it adds "c" and removes "b",
    // whose keys both come later in the table.
    QGateway::SetResponseCallbackListener(
        "a", QGatewayResponseCallback([&](const core::Value& v) {
            calls.push_back("a:" + core::ToText(v));
            // Registered by an earlier listener of the same reply: counts.
            QGateway::SetResponseCallbackListener(
                "c", QGatewayResponseCallback([&](const core::Value&) { calls.push_back("c"); }));
            QGateway::SetResponseCallbackListener("b", nullptr);
        }));
    QGateway::SetResponseCallbackListener(
        "b", QGatewayResponseCallback([&](const core::Value&) { calls.push_back("b"); }));
    // A key whose value is null still counts as present, so its listener is called with null.
    QGateway::SetResponseCallbackListener("nil",
                                          QGatewayResponseCallback([&](const core::Value& v) {
                                              calls.push_back(v.IsNull() ? "nil:null" : "nil:?");
                                          }));
    core::Value reply =
        core::Value::Table({{"a", 1}, {7, "not text"}, {"b", 2}, {"c", 3}, {"nil", core::Value()}});
    QGateway::Instance().Dispatch(
        reply, Ostrel::RemoteCallback([&](const core::Value& v) {
            calls.push_back(v == reply ? "callback:same table" : "callback:?");
        }));
    // Traced through the reply: "a" runs, the key 7 is skipped as it is not text, "b" is already
    // gone, "c" was just added and runs, "nil" gets its null, and the callback comes last with the
    // whole table.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "c", "nil:null", "callback:same table"}));

    calls.clear();
    QGateway::Instance().Dispatch(
        core::Value("500 Internal Server Error"),
        Ostrel::RemoteCallback([&](const core::Value& v) { calls.push_back(v.AsText()); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"500 Internal Server Error"}))
        << "a text goes to the callback alone";
}

TEST_F(QGatewayTest, ListenersAreOnePerKeyAndAnEmptyKeyIsRefused) {
    int first = 0;
    int second = 0;
    QGateway::SetResponseCallbackListener(
        "player", QGatewayResponseCallback([&](const core::Value&) { ++first; }));
    // Registering a key again replaces its listener instead of adding a second one.
    QGateway::SetResponseCallbackListener(
        "player", QGatewayResponseCallback([&](const core::Value&) { ++second; }));
    QGateway::Instance().Dispatch(core::Value::Table({{"player", 1}}), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A null listener removes the key; doing so for a key that was never registered is harmless.
    QGateway::SetResponseCallbackListener("player", nullptr);
    QGateway::SetResponseCallbackListener("absent", nullptr);
    QGateway::Instance().Dispatch(core::Value::Table({{"player", 1}}), nullptr);
    EXPECT_EQ(second, 1);
    // Written as a try block because the message is checked too, which EXPECT_THROW cannot do.
    try {
        QGateway::SetResponseCallbackListener("",
                                              QGatewayResponseCallback([](const core::Value&) {}));
        FAIL() << "an empty key must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "QGateway : Bad responseKey when adding a ResponseCallbackListener, key=[]");
    }
}

TEST_F(QGatewayTest, TheSessionKeyIsTheLastPieceNamedExactlyPhpsessid) {
    struct Case {
        std::vector<std::string> cookies;
        std::string key;
    };
    // The name is matched with its case and after trimming, and a piece without "=" is ignored.
    // The value is everything after the first "=", so "x=y" survives whole. The last match wins,
    // both within one header and across several.
    const std::vector<Case> cases = {
        {{"PHPSESSID=abc; path=/"}, "abc"},
        {{" PHPSESSID = spaced ; HttpOnly"}, "spaced"},
        {{"phpsessid=lower"}, ""},
        {{"PHPSESSID"}, ""},
        {{"PHPSESSID=one; PHPSESSID=two"}, "two"},
        {{"PHPSESSID=first", "other=1", "PHPSESSID=second"}, "second"},
        {{"a=1; PHPSESSID=x=y"}, "x=y"},
    };
    for (const Case& c : cases) {
        // The key is shared by all cases. Without clearing it, the "lower" case would still find
        // "spaced" from the case before.
        Ostrel::Gateway::Key.clear();
        platform::HttpHeaders headers;
        for (const auto& cookie : c.cookies) {
            // Each cookie becomes a header of its own, which lets one case test several set-cookie
            // headers in a single reply.
            headers.emplace_back("set-cookie", cookie);
        }
        ReplyWith(core::Value::Table({{"success", true}}), headers);
        bool done = false;
        QGateway::ExecuteWithCallback(
            "A_b", core::Value(), Ostrel::RemoteCallback([&](const core::Value&) { done = true; }));
        Step(1.0 / 60);
        ASSERT_TRUE(done);
        EXPECT_EQ(Ostrel::Gateway::Key, c.key) << c.cookies[0];
    }
}

TEST_F(QGatewayTest, RequestsAreAnsweredInTheFrameAfterAndPooledFirstInFirstOut) {
    // Keeps the replies back until Respond is called, so both requests are open at the same time.
    fake_->Hold(true);
    std::vector<std::string> answers;
    const auto record = [&](std::string name) {
        // The name is copied into the callback because `record` has returned long before the
        // answer comes; `answers` outlives both and is referenced.
        return Ostrel::RemoteCallback(
            [&answers, name](const core::Value&) { answers.push_back(name); });
    };
    QGateway::ExecuteWithCallback("A_one", core::Value(), record("one"));
    QGateway::ExecuteWithCallback("A_two", core::Value(), record("two"));
    EXPECT_EQ(Sender()->ActivedRequestsCount(), 2);
    EXPECT_EQ(fake_->Pending(), 2u) << "two posts";
    // Remembers which request object is which, so the reuse below can be checked by identity.
    const auto first = Sender()->active()[0];
    const auto second = Sender()->active()[1];
    const auto ids = fake_->PendingIds();
    fake_->Respond(ids[0], FakeHttpTransport::Reply(
                               200, nettest::ToBytes(nettest::Encode(core::Value::Table()))));
    fake_->Respond(ids[1], FakeHttpTransport::Reply(
                               200, nettest::ToBytes(nettest::Encode(core::Value::Table()))));
    EXPECT_TRUE(answers.empty()) << "nothing before the next frame";
    Step(1.0 / 60);
    EXPECT_EQ(answers, (std::vector<std::string>{"one", "two"}));
    ASSERT_EQ(Sender()->pool().size(), 2u);
    EXPECT_EQ(Sender()->RequestCointer, 2);
    EXPECT_EQ(Sender()->ActivedCointer, 0);
    // A pooled request waits; once taken out again it is back to Work, as the last line checks.
    EXPECT_EQ(first->Status(), WebStatus::Wait);

    QGateway::ExecuteWithCallback("A_three", core::Value(), nullptr);
    QGateway::ExecuteWithCallback("A_four", core::Value(), nullptr);
    // The object pooled first is reused first. A pool that worked as a stack would give these two
    // in the opposite order.
    EXPECT_EQ(Sender()->active()[0], first);
    EXPECT_EQ(Sender()->active()[1], second);
    EXPECT_EQ(first->Status(), WebStatus::Work);
}

TEST_F(QGatewayTest, ACallbackThatThrowsDoesNotLeaveItsRequestWorking) {
    core::LogCapture capture;
    QGateway::ExecuteWithCallback("A_b", core::Value(),
                                  Ostrel::RemoteCallback([](const core::Value&) {
                                      throw std::runtime_error("listener broke");
                                  }));
    // The exception must not leave the frame. It is logged, and the request moves from the active
    // ones to the errors.
    Step(1.0 / 60);
    EXPECT_EQ(Sender()->ActivedRequestsCount(), 0);
    ASSERT_EQ(Sender()->errors().size(), 1u);
    EXPECT_EQ(Sender()->errors()[0]->Status(), WebStatus::Error);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "listener broke"));
}

TEST_F(QGatewayTest, TheDeviceKeyOfADevelopmentBuildNamesTheHost) {
    EXPECT_EQ(QGateway::GetDeviceIDKey(), "device_id");
    platform::Device::OverrideDevelopmentBuild(true);
    // The host is appended to the key, so each server a development build talks to has a device id
    // of its own.
    EXPECT_EQ(QGateway::GetDeviceIDKey(), "device_id_127.0.0.1/");
    // "-1" is what a device without a stored id reports.
    EXPECT_EQ(QGateway::GetDeviceID(), "-1");
    QGateway::SetDeviceID("dev-token");
    EXPECT_EQ(platform::Prefs::GetString("device_id_127.0.0.1/"), "dev-token");
    EXPECT_FALSE(platform::Prefs::HasKey("device_id"));
}

TEST_F(QGatewayTest, AProductionRootThatIsNotHttpsIsWarnedAbout) {
    struct Case {
        std::string host;
        bool production;
        bool warned;
    };
    for (const Case& c : std::vector<Case>{{"http://game.example/", true, true},
                                           {"game.example/", true, true},
                                           {"https://game.example/", true, false},
                                           {"http://127.0.0.1:8000/", false, false}}) {
        // A production case uses the very object held as configSiteProd as its active config; the
        // other case gets a separate one, so the two differ.
        manager_->configSiteProd = std::make_shared<ConfigSite>();
        manager_->config = c.production ? manager_->configSiteProd : std::make_shared<ConfigSite>();
        core::LogCapture capture;
        QGateway::InitGateway(c.host, "", "gateway.php", "");
        // A root without any scheme is warned about like plain http, while http outside production
        // stays quiet.
        EXPECT_EQ(capture.Contains(core::LogLevel::Warning, "not https"), c.warned) << c.host;
    }
}

TEST_F(QGatewayTest, SecretsNeverReachTheLog) {
    core::LogCapture capture;
    // A failed connection makes the gateway write to the log, which is where a secret could slip
    // out.
    reply_ = [](const platform::HttpRequest&) {
        return FakeHttpTransport::Failure("Could not connect");
    };
    QGateway::SetDeviceID("secret-token-value");
    QGateway::ExecuteWithCallback("PlayerGateway_editPassword",
                                  core::Value::Table({{"password", "hunter2"}}), nullptr);
    Step(1.0 / 60);
    // With an empty log the loop below would check nothing and the test would pass without proving
    // anything.
    ASSERT_FALSE(capture.Messages().empty());
    for (const auto& m : capture.Messages()) {
        EXPECT_EQ(m.text.find("secret-token-value"), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("hunter2"), std::string::npos) << m.text;
    }
}

TEST(QGatewayJsonTest, JsonObjectsBecomeTablesAndBack) {
    const auto json = nlohmann::ordered_json::parse(R"({"a": 1, "b": [true, "x"], "c": null})");
    // Numbers arrive as doubles, so the JSON 1 is expected as 1.0, and a JSON null stays in the
    // table as a null value.
    const core::Value table = QGateway::UnserializeJsonObject(&json);
    EXPECT_TRUE(core::DeepEquals(
        table, core::Value::Table(
                   {{"a", 1.0}, {"b", core::Value::List({true, "x"})}, {"c", core::Value()}})));
    EXPECT_TRUE(QGateway::UnserializeJsonData(nullptr).IsNull());

    const core::Value back = core::Value::Table(
        {{"n", 3}, {"f", 1.5f}, {"l", core::Value::List({int64_t{5}, "t"})}, {"b", false}});
    // Each number is written as floating point, so 3 becomes 3.0 and the 64-bit 5 becomes 5.0. The
    // keys keep the table's order and are not sorted.
    EXPECT_EQ(QGateway::SerializeData(back).dump(), R"({"n":3.0,"f":1.5,"l":[5.0,"t"],"b":false})");
    try {
        // The two directions differ: null is accepted when reading JSON but refused when writing
        // it.
        QGateway::SerializeData(core::Value::Table({{"x", core::Value()}}));
        FAIL() << "null is refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unexpected type : Null");
    }
    EXPECT_THROW(QGateway::SerializeData(core::Value(core::Vector2{1, 2})), std::invalid_argument);
}

}  // namespace
