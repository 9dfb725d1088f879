/*
 * Talks to a running server over HTTP and checks the bytes, status codes, headers and log lines
 * that come back. Failures show up at different depths: a malformed form gets a plain 400 text, an
 * undecodable body or unknown command gets an error object, and a refusal inside a command gets
 * the error form of its reply. Several tests register small commands of their own to force a
 * particular reply or fault. Others change state on the server, such as maintenance flags or
 * queued sections, and watch when it reaches a client.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <regex>

#include "ServerTestSupport.h"
#include "core/Log.h"
#include "serializer/Serializer.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

class GatewayWireTest : public ServerFixture {};

// Takes integers so that zeros and values above 127 can be listed without casts. Each one must fit
// in a byte, as the cast keeps only the low eight bits.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) {
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// Everything but the data is a valid form, so whatever is refused is refused because of the data.
httplib::MultipartFormDataItems FormWithData(const std::string& data) {
    return {{"t", "PlayerGateway", "", ""},
            {"m", "getPasswordExist", "", ""},
            {"u_app_param", "", "", ""},
            {"data", data, "data.dat", "application/octet-stream"}};
}

TEST_F(GatewayWireTest, RefusesMalformedFormsWithABadRequestText) {
    const std::string boundary = "multipart/form-data; boundary=zz";
    struct Case {
        const char* what;
        std::string body;
        std::string contentType;
    };
    // None of these yields a usable form, so no command is looked up and the answer is a readable
    // text, not an encoded value.
    const std::vector<Case> cases = {
        {"JSON instead of a form", "{\"t\":\"A\"}", "application/json"},
        {"multipart without a method",
         "--zz\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\nPlayerGateway\r\n--zz--\r\n",
         boundary},
        {"multipart cut short",
         "--zz\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\nPlayerGateway", boundary},
        {"part without a name", "--zz\r\nContent-Type: text/plain\r\n\r\nA\r\n--zz--\r\n",
         boundary},
        {"URL-encoded with a bad escape", "t=A%zz&m=b", "application/x-www-form-urlencoded"},
    };
    // Declared before the requests so that their warnings are captured.
    core::LogCapture log;
    for (const Case& c : cases) {
        const WireReply reply = client().PostRaw(c.body, c.contentType);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_TRUE(reply.nodecode) << c.what;
        EXPECT_EQ(reply.body.rfind("Bad request", 0), 0u) << c.what << ": " << reply.body;
    }
    // One byte more than 1 MiB of data. It is refused like a malformed form, before any decoding.
    const WireReply huge = client().PostItems(FormWithData(std::string((1 << 20) + 1, 'x')));
    EXPECT_EQ(huge.status, 400);
    // A lower bound only, because the oversized form is sent under the same capture and may add a
    // warning.
    EXPECT_GE(log.Count(core::LogLevel::Warning), cases.size());
}

TEST_F(GatewayWireTest, AnswersUndecodableBodiesWithTheErrorObject) {
    struct Case {
        const char* what;
        std::string data;
        const char* message;
    };
    // Bodies that cannot be decoded share one general message. Envelopes and arguments of the
    // wrong type decode far enough to be told apart, and each has a text of its own.
    const std::vector<Case> cases = {
        {"empty body", "", "Bad request body"},
        {"integer cut short", Bytes({4, 0, 3, 7, 0}), "Bad request body"},
        {"reference to a missing entry", Bytes({4, 0, 251, 5, 0, 0, 0}), "Bad request body"},
        {"negative table count", Bytes({4, 0, 250, 255, 255, 255, 255}), "Bad request body"},
        {"compressed envelope", Bytes({4, 0, 254, 1, 0, 0, 0, 1, 0, 0, 0, 0}), "envelopes"},
        {"encrypted envelope", Bytes({4, 0, 253, 1, 2, 3, 4, 5, 6, 7, 8}), "envelopes"},
        {"arguments that are not a table", Bytes({4, 0, 3, 7, 0, 0, 0}), "not a table"},
    };
    core::LogCapture log;
    for (const Case& c : cases) {
        const WireReply reply = client().PostItems(FormWithData(c.data));
        // The form itself was sound, so HTTP reports success and the 400 sits inside the error
        // object. A client that looks only at the status would miss it.
        EXPECT_EQ(reply.status, 200) << c.what;
        EXPECT_EQ(reply.ErrorCode(), 400) << c.what;
        EXPECT_NE(reply.ErrorMessage().find(c.message), std::string::npos)
            << c.what << ": " << reply.ErrorMessage();
    }
}

TEST_F(GatewayWireTest, AnswersUnknownCommandsWithTheErrorObject) {
    core::LogCapture log;
    // The first pair has an unknown target, the second a known target with an unknown method. Both
    // give 404 and name the command as target and method joined by an underscore.
    for (const auto& [target, method] : std::vector<std::pair<std::string, std::string>>{
             {"NoSuchGateway", "getAnything"}, {"PlayerGateway", "getNothing"}}) {
        const WireReply reply = client().Command(target, method, Args({}));
        EXPECT_EQ(reply.ErrorCode(), 404) << target;
        EXPECT_NE(reply.ErrorMessage().find(target + "_" + method), std::string::npos);
    }
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "unknown command NoSuchGateway_getAnything"));
}

TEST_F(GatewayWireTest, ChecksTheFieldsEveryCommandCarries) {
    const Account alice = NewAccount("alice");
    struct Case {
        const char* what;
        core::Value args;
        const char* failure;
    };
    // A missing id, "-1" and a token nobody owns get the same answer, so the reply does not tell
    // which it was. A field of the wrong type is named in the error instead, even when the token
    // is good: the version "100" is refused as a text and not converted.
    const std::vector<Case> cases = {
        {"no device id", Args({{"version", 1}}), "Unknown device"},
        {"device id -1", Args({{"device_id", "-1"}}), "Unknown device"},
        {"unknown token", Args({{"device_id", "0123456789abcdef"}}), "Unknown device"},
        {"device id not a text", Args({{"device_id", 42}}), "\"device_id\": expected a text"},
        {"version as text", Args({{"device_id", alice.token}, {"version", "100"}}),
         "\"version\": expected a 32-bit integer"},
        {"device not a text", Args({{"device_id", alice.token}, {"device", 3}}),
         "\"device\": expected a text"},
        {"token too long", Args({{"device_id", std::string(300, 'a')}}), "too long"},
    };
    for (const Case& c : cases) {
        const WireReply reply = client().Command("PlayerGateway", "getPasswordExist", c.args);
        // Failure gives one text for whichever form the refusal took, so the table need not say
        // which.
        EXPECT_NE(reply.Failure().find(c.failure), std::string::npos)
            << c.what << ": " << reply.Failure();
    }
    // The same command with the account's token is answered.
    EXPECT_EQ(Ok(alice, "PlayerGateway", "getPasswordExist")->Get("exist"), core::Value(false));
}

// Reaching the device check shows that the URL-encoded form was parsed and the command found.
// Without a data part the command simply has no device id, which is no malformed request.
TEST_F(GatewayWireTest, TakesAUrlEncodedPostWithoutParameter) {
    const WireReply reply = client().PostRaw("t=PlayerGateway&m=getPasswordExist&u_app_param=",
                                             "application/x-www-form-urlencoded");
    EXPECT_NE(reply.Failure().find("Unknown device"), std::string::npos) << reply.body;
}

TEST_F(GatewayWireTest, SetsTheSessionCookieOnEveryReply) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    // The match covers the whole header, so an added attribute or an upper-case digit would fail
    // here.
    const std::regex cookie("PHPSESSID=([0-9a-f]{32}); path=/; HttpOnly");
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. On
    // a mismatch it returns an empty text and the comparisons below go on.
    auto session = [&](const WireReply& reply) {
        std::smatch m;
        const std::string header = reply.Header("Set-Cookie");
        EXPECT_TRUE(std::regex_match(header, m, cookie)) << header;
        return m.size() > 1 ? m[1].str() : std::string();
    };
    const std::string a1 = session(Call(alice, "PlayerGateway", "getPasswordExist"));
    const std::string a2 = session(Call(alice, "MessageGateway", "getUnreadsCount"));
    const std::string b = session(Call(bob, "PlayerGateway", "getPasswordExist"));
    const std::string anonymous = session(Call(Account{}, "PlayerGateway", "getPasswordExist"));
    // The session belongs to the account and not to the command, so two different calls by alice
    // share one. An unknown caller gets a session too, but it leads to no account.
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b);
    EXPECT_NE(anonymous, a1);
    EXPECT_EQ(server().web().sessions().AccountOf(a1), alice.id);
    EXPECT_FALSE(server().web().sessions().AccountOf(anonymous).has_value());
}

TEST_F(GatewayWireTest, PushesSectionsOnTableReplies) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    server::MaintenanceFlags flags;
    flags.game = true;
    server().web().SetMaintenance(flags);
    // The maintenance section goes to everybody, while the queued one is meant for alice alone.
    server().gateway().pushes().Queue(alice.id, "alert_player", Args({{"msg", "hello"}}));

    // Bob calls first, to show that another account's reply neither shows alice's section nor uses
    // it up.
    const WireReply toBob = Call(bob, "PlayerGateway", "getPasswordExist");
    EXPECT_TRUE(toBob.Section("alert_player").IsNull());
    const core::Value maintenance = toBob.Section("maintenance");
    ASSERT_TRUE(maintenance.IsTable());
    // The flags travel as the texts "1" and "0", not as booleans, and the flags that are off are
    // sent as well.
    EXPECT_EQ(maintenance.AsTable()->Get("game"), core::Value("1"));
    EXPECT_EQ(maintenance.AsTable()->Get("all"), core::Value("0"));

    const WireReply first = Call(alice, "PlayerGateway", "getPasswordExist");
    ASSERT_TRUE(first.Section("alert_player").IsTable());
    EXPECT_EQ(first.Section("alert_player").AsTable()->Get("msg"), core::Value("hello"));
    EXPECT_TRUE(first.IsEnvelope());
    // Queued sections go out once; the failure form carries sections too.
    EXPECT_TRUE(Call(alice, "PlayerGateway", "getPasswordExist").Section("alert_player").IsNull());
    EXPECT_TRUE(
        Call(Account{}, "PlayerGateway", "getPasswordExist").Section("maintenance").IsTable());

    // With all flags off the section disappears altogether and is not sent as a row of zeros.
    server().web().SetMaintenance({});
    EXPECT_TRUE(Call(bob, "PlayerGateway", "getPasswordExist").Section("maintenance").IsNull());
}

TEST_F(GatewayWireTest, EncodesEveryReplyForm) {
    using server::Reply;
    server().gateway().Register("TestGateway", "text",
                                [](server::CommandContext&) { return Reply::Text("OK"); },
                                {server::ReplyForm::Plain, false});
    server().gateway().Register(
        "TestGateway", "plain",
        [](server::CommandContext& c) {
            // The pushed section and the reply's own entry use the same key on purpose, to see
            // which one survives.
            c.Push("rewards", Args({{"score", 3}}));
            return Reply::Plain(Args({{"success", true}, {"rewards", "own"}}).AsTable());
        },
        {server::ReplyForm::Plain, false});
    // The return type is written out because the body has no return statement: Refuse leaves by an
    // exception.
    server().gateway().Register(
        "TestGateway", "refuse",
        [](server::CommandContext&) -> Reply { server::Refuse("Not enough gold"); },
        {server::ReplyForm::Plain, false});

    server().gateway().Register(
        "TestGateway", "broken",
        [](server::CommandContext&) { return Reply::HttpStatus(500, "Internal Server Error"); },
        {server::ReplyForm::Plain, false});

    // A reply made of a bare HTTP status is sent with its text as it stands, with no encoding, but
    // it still passes through the step that sets the cookie.
    const WireReply broken = client().Command("TestGateway", "broken", Args({}));
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.body, "Internal Server Error");
    EXPECT_NE(broken.Header("Set-Cookie"), "");

    const WireReply text = client().Command("TestGateway", "text", Args({}));
    EXPECT_TRUE(text.nodecode);
    EXPECT_EQ(text.body, "OK");

    const WireReply plain = client().Command("TestGateway", "plain", Args({}));
    ASSERT_TRUE(plain.value.IsTable());
    EXPECT_EQ(plain.Section("success"), core::Value(true));
    EXPECT_EQ(plain.Section("rewards"), core::Value("own"));  // the reply's own key wins

    // In the plain form a refusal becomes success = false with the text under "error". There is no
    // list of errors as in an envelope.
    const WireReply refused = client().Command("TestGateway", "refuse", Args({}));
    EXPECT_EQ(refused.Section("success"), core::Value(false));
    EXPECT_EQ(refused.Section("error"), core::Value("Not enough gold"));
}

TEST_F(GatewayWireTest, AServerFaultIsAnErrorObjectAndLeavesNothingBehind) {
    const Account alice = NewAccount("alice");
    // The handler changes the balance before it throws. Thrown first, the exception would leave
    // nothing to undo and the test would prove nothing.
    server().gateway().Register("TestGateway", "explode",
                                [](server::CommandContext& c) -> server::Reply {
                                    c.store().players().ChangeCurrencies(c.playerId(), 1000, 0);
                                    throw std::runtime_error("disk on fire");
                                });
    // The same write followed by a refusal, which is an expected outcome and not a fault, must be
    // undone too.
    server().gateway().Register("TestGateway", "refuse",
                                [](server::CommandContext& c) -> server::Reply {
                                    c.store().players().ChangeCurrencies(c.playerId(), 1000, 0);
                                    server::Refuse("No");
                                });
    // Read before either command runs, as the value both must leave in place.
    const int64_t gold =
        Scalar("SELECT soft_currency FROM players WHERE id = " + std::to_string(alice.id));
    core::LogCapture log;
    const WireReply fault = Call(alice, "TestGateway", "explode");
    EXPECT_EQ(fault.ErrorCode(), 500);
    EXPECT_EQ(fault.ErrorMessage(), "Internal server error");  // no inner detail on the wire
    // The cause goes to the log together with the name of the command, which is the only place to
    // find it.
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "TestGateway_explode failed: disk on fire"));
    const WireReply refused = Call(alice, "TestGateway", "refuse");
    EXPECT_EQ(refused.Errors(), std::vector<std::string>{"No"});
    // One check covers both commands: if either write had stayed, the balance would be 1000
    // higher, and 2000 with both.
    EXPECT_EQ(Scalar("SELECT soft_currency FROM players WHERE id = " + std::to_string(alice.id)),
              gold);
}

TEST_F(GatewayWireTest, TheFormObserverSeesThePartsInOrder) {
    std::mutex mutex;
    std::vector<std::vector<std::string>> seen;
    // The observer is called while the server handles a request, outside the test's own thread, so
    // the list is guarded by the mutex.
    server().web().SetFormObserver([&](const server::GatewayForm& form) {
        std::vector<std::string> parts;
        for (const auto& p : form.parts) {
            // The content of the data part is left out and recorded as empty, so the expected
            // lists need not contain encoded bytes.
            parts.push_back(p.name + "|" + p.filename + "|" + p.contentType + "|" +
                            (p.name == "data" ? std::string() : p.content));
        }
        std::lock_guard lock(mutex);
        seen.push_back(parts);
    });
    client().Command("PlayerGateway", "getPasswordExist", Args({}), "abc");
    client().Command("PlayerGateway", "getPasswordExist", Args({}), "");
    // The middle shared by all text parts: an empty file name and the content type, with the
    // separators around them.
    const std::string text = "||text/plain; charset=utf-8|";
    std::lock_guard lock(mutex);
    // Fatal on failure, since both entries are indexed next. With an application name the client
    // sends it twice, before the target and after the method, which makes five parts. With an
    // empty one the leading part is missing and four remain.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{
                           "u_app_param" + text + "abc", "t" + text + "PlayerGateway",
                           "m" + text + "getPasswordExist", "u_app_param" + text + "abc",
                           "data|data.dat|application/octet-stream|"}));
    EXPECT_EQ(seen[1], (std::vector<std::string>{
                           "t" + text + "PlayerGateway", "m" + text + "getPasswordExist",
                           "u_app_param" + text, "data|data.dat|application/octet-stream|"}));
}

TEST_F(GatewayWireTest, SecretsNeverReachTheLog) {
    const Account alice = NewAccount("alice");
    // Starts after the account is made, so only the calls below are examined.
    core::LogCapture log;
    // The four calls take different paths: a password that is accepted, one of the wrong type, an
    // unknown command and a body that cannot be decoded. The failing ones matter most, because a
    // warning might quote what the caller sent.
    Call(alice, "PlayerGateway", "editPassword", Args({{"password", "hunter2-secret"}}));
    Call(alice, "PlayerGateway", "editPassword", Args({{"password", 12345}}));
    Call(alice, "NoSuchGateway", "x");
    client().PostItems(FormWithData(Bytes({4, 0, 3})));
    for (const auto& m : log.Messages()) {
        EXPECT_EQ(m.text.find(alice.token), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("hunter2-secret"), std::string::npos) << m.text;
    }
    // The store keeps digests only.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM players WHERE token_hash = '" + alice.token + "'"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM players WHERE password_hash LIKE '%hunter2%'"), 0);
    // Exactly one row, from the first call: the numeric password was refused and stored nothing.
    // The "%" at the end is the wildcard of LIKE, and the rest has to match as the prefix of the
    // stored text.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM players WHERE password_hash LIKE 'pbkdf2-sha256$%'"), 1);
}

// Asking for the command page with GET gives the same 404 as a page that does not exist.
TEST_F(GatewayWireTest, AnswersOnlyItsOwnPages) {
    EXPECT_EQ(client().Get("/gateway/other.php").status, 404);
    EXPECT_EQ(client().Get("/gateway/gateway.php").status, 404);  // commands are posted
}

}  // namespace
