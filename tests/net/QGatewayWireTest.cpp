// The web gateway against a real HTTP server on loopback: what goes on the wire and how each
// kind of answer reaches the caller.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "core/Log.h"
#include "net/GatewayTestSupport.h"
#include "net/QGWwwObject.h"
#include "net/QGateway.h"
#include "net/WebGatewayPlugin.h"
#include "serializer/Gateway.h"

namespace {

using nettest::FormPart;
using nettest::LoopbackHttpServer;
using nettest::RawReply;
using nettest::RawRequest;

// The "UError {code 1, message "x"}" reply as the framework writes it.
const std::string kErrorReply = std::string(
    "\x04\x00\xFA\x01\x00\x00\x00\x34\x00\x00\x00\xC8\x0D\x00\x00\x00Ostrel.UError\x02\x00\x00\x00"
    "\x04\x00\x00\x00"
    "code\x03\x01\x00\x00\x00\x07\x00\x00\x00"
    "message\x05\x01\x00\x00\x00"
    "x\xFB\x00\x00\x00\x00",
    68);

// Tests here script one answer with SetReply, send a command through the gateway, then look at
// both ends: what the server recorded and what the callback received. The server's handler runs
// apart from the test body, so reply_ is touched only under replyLock_.
class QGatewayWireTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // The return value is copied out while the lock is still held, so a SetReply during a
        // request cannot change an answer half way through.
        server_ = std::make_unique<LoopbackHttpServer>([this](const RawRequest&) {
            std::lock_guard<std::mutex> lock(replyLock_);
            return reply_;
        });
        // A decodable table is the standing answer, so a test that looks only at the request needs
        // no reply of its own.
        SetReply(RawReply::Bytes(nettest::Encode(core::Value::Table({{"success", true}}))));
    }
    void TearDown() override {
        // The handler uses replyLock_ and reply_, which are declared after server_ and so
        // destroyed before it. Stopping the server here ends its use of them in time.
        server_->Stop();
        GatewayFixture::TearDown();
    }

    // The reply is not used up: it answers each later request until the next SetReply.
    void SetReply(RawReply reply) {
        std::lock_guard<std::mutex> lock(replyLock_);
        reply_ = std::move(reply);
    }
    // The site root without a scheme: the request gets "http://".
    void Init(const std::string& appName) {
        // Address, folder and script name are joined as they are, so the slashes have to be in the
        // arguments. The form test sees the result as the target "/gw/gateway.php".
        QGateway::InitGateway("127.0.0.1:" + std::to_string(server_->port()) + "/", "gw/",
                              "gateway.php", appName);
    }
    // Looked up afresh on each call, so a test that calls Init again does not keep a pointer from
    // before.
    QGWwwObject* Sender() { return QGateway::Instance()._wwwPlugin->Sender(); }

    // Sends one command and pumps frames until its callback ran.
    core::Value Send(const std::string& action, core::Value args) {
        // The optional tells "the callback has not run" apart from "the callback ran with a null
        // value", which is a legal result.
        std::optional<core::Value> got;
        QGateway::ExecuteWithCallback(
            action, args, Ostrel::RemoteCallback([&](const core::Value& v) { got = v; }));
        PumpUntil([&] { return got.has_value(); });
        // If pumping ended without a callback, the caller gets a default Value, which the IsText
        // and IsTable checks then reject.
        return got.value_or(core::Value());
    }

    std::unique_ptr<LoopbackHttpServer> server_;
    std::mutex replyLock_;
    RawReply reply_;
};

// The action is split at its underscore: "PlayerGateway_findsTopPlayers" travels as t =
// "PlayerGateway" and m = "findsTopPlayers". The arguments travel as an encoded file in the last
// part.
TEST_F(QGatewayWireTest, TheFormHasItsPartsInOrderWithAndWithoutAnApplicationName) {
    struct Case {
        std::string appName;
        std::vector<std::string> names;
        std::vector<std::string> texts;
    };
    // With a name, u_app_param appears twice, at the front and again before data. Without one, the
    // front part is left out but the second is still sent, with an empty text.
    const std::vector<Case> cases = {
        {"abc",
         {"u_app_param", "t", "m", "u_app_param", "data"},
         {"abc", "PlayerGateway", "findsTopPlayers", "abc"}},
        {"", {"t", "m", "u_app_param", "data"}, {"PlayerGateway", "findsTopPlayers", ""}},
    };
    for (const Case& c : cases) {
        Init(c.appName);
        // Both cases use the same server and its request list keeps growing, so the check is on
        // the difference: exactly one request per command.
        const size_t before = server_->RequestCount();
        Send("PlayerGateway_findsTopPlayers", core::Value::Table({{"k", "v"}}));
        ASSERT_EQ(server_->RequestCount(), before + 1);
        const RawRequest request = server_->Requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/gw/gateway.php");
        const std::vector<FormPart> parts = nettest::ParseMultipart(request);
        // Names go into a vector rather than a set because both the order and the repeated
        // u_app_param are part of the check.
        std::vector<std::string> names;
        for (const FormPart& part : parts) {
            names.push_back(part.name);
        }
        EXPECT_EQ(names, c.names) << "app name \"" << c.appName << "\"";
        // The bound i + 1 leaves out the last part, the data file, which is checked separately
        // below. For "abc" there are five parts and the loop covers indexes 0 to 3.
        for (size_t i = 0; i + 1 < parts.size() && i < c.texts.size(); ++i) {
            EXPECT_EQ(parts[i].body, c.texts[i]) << parts[i].name;
            EXPECT_EQ(parts[i].contentType, "text/plain; charset=utf-8") << parts[i].name;
        }
        const FormPart& data = parts.back();
        EXPECT_EQ(data.fileName, "data.dat");
        EXPECT_EQ(data.contentType, "application/octet-stream");
        // The caller passed only "k"; the other three fields were added by the gateway. With no
        // device ID set, device_id is the text "-1", not a number.
        const core::Value args = nettest::Decode(data.body);
        ASSERT_TRUE(args.IsTable());
        EXPECT_EQ(args.AsTable()->Get("k"), core::Value("v"));
        EXPECT_EQ(args.AsTable()->Get("device"), core::Value("Linux"));
        EXPECT_EQ(args.AsTable()->Get("device_id"), core::Value("-1"));
        EXPECT_EQ(args.AsTable()->Get("version"), core::Value(kVersion));
    }
}

// The three added fields follow two rules: device and device_id replace whatever the caller put
// there, while version is filled in only when absent.
TEST_F(QGatewayWireTest, DeviceFieldsOverwriteTheCallersAndTheTokenReplacesMinusOne) {
    Init("");
    // Send takes its arguments by value, yet the change shows up in this variable: copies of a
    // table Value share one table. A caller that reuses its table will find the added fields in
    // it.
    core::Value args =
        core::Value::Table({{"device", "x"}, {"device_id", "forged"}, {"version", 7}});
    Send("AccountGateway_LogIn", args);
    EXPECT_EQ(args.AsTable()->Get("device"), core::Value("Linux"))
        << "the caller's table is changed in place";
    core::Value sent =
        nettest::Decode(nettest::ParseMultipart(server_->Requests().back()).back().body);
    EXPECT_EQ(sent.AsTable()->Get("device"), core::Value("Linux"));
    EXPECT_EQ(sent.AsTable()->Get("device_id"), core::Value("-1"));
    EXPECT_EQ(sent.AsTable()->Get("version"), core::Value(7)) << "a version the caller set stays";

    QGateway::SetDeviceID("token-0123456789abcdef");
    // A null argument value still goes out as a table, since the device fields need somewhere to
    // live.
    Send("DataLoader_getAllData", core::Value());
    sent = nettest::Decode(nettest::ParseMultipart(server_->Requests().back()).back().body);
    EXPECT_EQ(sent.AsTable()->Get("device_id"), core::Value("token-0123456789abcdef"));

    // Saved at once: a new start reads it back from the preferences file.
    std::ifstream file(dataDir_ / "prefs.json");
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_NE(content.str().find("token-0123456789abcdef"), std::string::npos);
    // Dropping the value held in memory forces GetDeviceID back to the stored one. Without the
    // reset the check would pass even if nothing could be read back.
    QGateway::instance->deviceID.reset();
    EXPECT_EQ(QGateway::GetDeviceID(), "token-0123456789abcdef");
}

// A table of answers, run one after the other through the same gateway. Decoded tables arrive as
// tables, and everything else arrives as text, failures included, so a callback has to check the
// type before it reads fields.
TEST_F(QGatewayWireTest, EachKindOfAnswerReachesTheCallbackAsItsResult) {
    struct Case {
        std::string what;
        RawReply reply;
        std::string text;    // the callback's text contains this; "" when it gets a table
        bool exact;          // the text is the whole result
        bool failure;        // the request ends in the error list
        std::string logged;  // a log line expected, "" for none
    };
    RawReply nodecode = RawReply::Bytes("OK", {{"nodecode", "1"}});
    // The length is given explicitly because the body contains zero bytes, at which a plain C
    // string would end. The callback gets these same three bytes back as text.
    RawReply nullBody = RawReply::Bytes(std::string("\x04\x00\x00", 3));
    RawReply unknownTag = RawReply::Bytes("no tags here");
    RawReply error500 = RawReply::Bytes("trace");
    error500.status = 500;
    // The odd reason phrase shows where the error text comes from: the callback receives "500
    // Internal Server Error", so neither "Oops" nor the body "trace" reaches it.
    error500.reason = "Oops";
    RawReply error404 = RawReply::Bytes("");
    error404.status = 404;
    RawReply uerror = RawReply::Bytes(kErrorReply);
    RawReply truncated = RawReply::Bytes(std::string("\x04\x00\x05\xFF\xFF\xFF\x7F", 7));
    RawReply empty = RawReply::Bytes("");
    RawReply dropped;
    dropped.dropConnection = true;
    const std::vector<Case> cases = {
        {"a table", RawReply::Bytes(nettest::Encode(core::Value::Table({{"success", true}}))), "",
         false, false, ""},
        {"NODECODE header (any case)", nodecode, "OK", true, false, ""},
        {"a body that decodes to null", nullBody, std::string("\x04\x00\x00", 3), true, false, ""},
        {"a body with no tag of the format", unknownTag, "no tags here", true, false, ""},
        {"HTTP 500", error500, "500 Internal Server Error", true, true,
         "UWebRequest: loader ERROR 500"},
        {"HTTP 404", error404, "404 Not Found", true, true, "UWebRequest: loader ERROR 404"},
        {"the framework's error object", uerror, "Server error 1: x", true, true,
         "Server error 1: x"},
        {"a body that does not decode", truncated, "Bad server response", false, true,
         "Bad server response"},
        {"an empty body", empty, "Bad server response", false, true, "Bad server response"},
        {"a connection closed without an answer", dropped, "", false, true,
         "UWebRequest: loader ERROR"},
    };
    Init("");
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier failure cannot satisfy a
        // later check.
        core::LogCapture capture;
        SetReply(c.reply);
        // The counter keeps growing over the cases, so each one is measured against its own start:
        // plus one for a failure, unchanged otherwise.
        const int32_t errorsBefore = Sender()->ErrorCounter;
        const core::Value got = Send("Some_command", core::Value());
        // An empty text alone does not mean a table: the dropped connection has one too, but is a
        // failure. It goes to the else branch, where searching for "" matches any text, so only
        // the type is checked.
        if (!c.failure && c.text.empty()) {
            EXPECT_TRUE(got.IsTable()) << c.what;
        } else {
            ASSERT_TRUE(got.IsText()) << c.what;
            if (c.exact) {
                EXPECT_EQ(got.AsText(), c.text) << c.what;
            } else {
                EXPECT_NE(got.AsText().find(c.text), std::string::npos)
                    << c.what << ": " << got.AsText();
            }
        }
        EXPECT_EQ(Sender()->ErrorCounter, errorsBefore + (c.failure ? 1 : 0)) << c.what;
        EXPECT_EQ(Sender()->ActivedRequestsCount(), 0) << c.what << ": no request is left working";
        if (!c.logged.empty()) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.what;
        }
    }
}

// A failed request is parked in errors() and not handed out again, while a successful one goes to
// pool() for reuse.
TEST_F(QGatewayWireTest, AFailedRequestStaysInTheErrorListAndTheNextCommandGetsANewOne) {
    Init("");
    core::LogCapture capture;
    RawReply error = RawReply::Bytes("");
    error.status = 500;
    SetReply(error);
    Send("A_b", core::Value());
    ASSERT_EQ(Sender()->errors().size(), 1u);
    const auto failed = Sender()->errors()[0];
    EXPECT_EQ(failed->Status(), WebStatus::Error);
    EXPECT_EQ(failed->ErrorCount, 1);
    SetReply(RawReply::Bytes(nettest::Encode(core::Value::Table({{"success", true}}))));
    Send("A_b", core::Value());
    // A size of one shows that the pool holds just the request that succeeded; had the failed one
    // been returned as well, there would be two.
    ASSERT_EQ(Sender()->pool().size(), 1u);
    EXPECT_NE(Sender()->pool()[0], failed);
}

// The session ID is cut out of Set-Cookie at the semicolon and trimmed: "PHPSESSID= abc123 ;
// path=/" gives "abc123".
TEST_F(QGatewayWireTest, TheSessionCookieIsCapturedAndNeverSentBack) {
    Init("");
    SetReply(RawReply::Bytes(nettest::Encode(core::Value::Table({{"success", true}})),
                             {{"Set-Cookie", "PHPSESSID= abc123 ; path=/"}}));
    Send("A_b", core::Value());
    EXPECT_EQ(Ostrel::Gateway::Key, "abc123");
    Send("A_b", core::Value());
    // Checked on the second request, because only then is there a captured key that could have
    // been sent.
    EXPECT_EQ(server_->Requests().back().Header("Cookie"), nullptr);
}

// A listener is registered under a key and runs when the reply's table has that key, receiving the
// value stored there. The command's own callback comes last.
TEST_F(QGatewayWireTest, ListenersRunBeforeTheCallbackAndAStopSkipsTheRest) {
    Init("");
    std::vector<std::string> order;
    QGateway::SetResponseCallbackListener(
        "player", QGatewayResponseCallback([&](const core::Value& v) {
            order.push_back("player " + v.AsTable()->Get("n").AsText());
        }));
    QGateway::SetResponseCallbackListener("maintenance",
                                          QGatewayResponseCallback([&](const core::Value&) {
                                              order.push_back("maintenance");
                                              // Stopping from inside a listener also cancels the
                                              // command's callback, not just the listeners still
                                              // to come.
                                              QGateway::StopCallbackProcess();
                                          }));
    QGateway::SetResponseCallbackListener(
        "after", QGatewayResponseCallback([&](const core::Value&) { order.push_back("after"); }));

    // This reply has neither "maintenance" nor "after", so those two listeners stay silent and
    // nothing stops the callback.
    SetReply(RawReply::Bytes(nettest::Encode(
        core::Value::Table({{"player", core::Value::Table({{"n", "1"}})}, {"success", true}}))));
    bool called = false;
    QGateway::ExecuteWithCallback("A_b", core::Value(),
                                  Ostrel::RemoteCallback([&](const core::Value&) {
                                      order.push_back("callback");
                                      called = true;
                                  }));
    PumpUntil([&] { return called; });
    EXPECT_EQ(order, (std::vector<std::string>{"player 1", "callback"}));

    order.clear();
    SetReply(RawReply::Bytes(
        nettest::Encode(core::Value::Table({{"player", core::Value::Table({{"n", "2"}})},
                                            {"maintenance", core::Value::Table({{"all", "1"}})},
                                            {"after", 1}}))));
    // Send cannot be used here: its callback would never run. The wait is for the request to leave
    // the working list instead.
    QGateway::ExecuteWithCallback(
        "A_b", core::Value(),
        Ostrel::RemoteCallback([&](const core::Value&) { order.push_back("callback"); }));
    PumpUntil([&] { return Sender()->ActivedRequestsCount() == 0; });
    // A few extra frames give a callback that was wrongly left queued the chance to show up in the
    // list.
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"player 2", "maintenance"}));
}

TEST_F(QGatewayWireTest, AStalledServerEndsInATimeOutThatReachesTheCallback) {
    Init("");
    // Far shorter than the server's hold of 5000 ms, so the time-out is certain to come first.
    Sender()->requestTimeout = 0.3;
    RawReply stalled = RawReply::Bytes("late");
    stalled.holdMs = 5000;
    SetReply(stalled);
    core::LogCapture capture;
    const core::Value got = Send("A_b", core::Value());
    ASSERT_TRUE(got.IsText());
    // The first letter is left out so that "Timed out" and "timed out" both match.
    EXPECT_NE(got.AsText().find("imed out"), std::string::npos) << got.AsText();
    EXPECT_EQ(Sender()->ActivedRequestsCount(), 0);
    EXPECT_EQ(Sender()->errors().size(), 1u);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "UWebRequest: loader ERROR"));
}

}  // namespace
