/*
 * Tests account requests and database calls through a fake sender that records what is sent and
 * plays back replies. A user request raises a flag, sends a table and, when the reply comes,
 * lowers the flag and raises an event with an id and data. Requests with a password first check
 * that the sender's host may carry secrets. Database calls send a procedure name and its values
 * separately, and names off the list are answered locally. Replies are given by hand, so a test
 * can look at the state between request and answer.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/render/Texture2D.h"
#include "framework/FakeSender.h"
#include "framework/managers/DatabaseManager.h"
#include "framework/managers/Picture.h"
#include "framework/managers/RemoteSender.h"
#include "framework/managers/UserManager.h"

using Ostrel::DatabaseManager;
using Ostrel::UserManager;

namespace {

// Login, register and logout events go into one list, so its last entry is the latest event of
// whichever kind.
class UserManagerTest : public frameworktest::SenderTest {
protected:
    void SetUp() override {
        SenderTest::SetUp();
        UserManager::OnLogin +=
            [this](int32_t id, const core::Value& data) { events.emplace_back(id, data); };
        UserManager::OnRegister +=
            [this](int32_t id, const core::Value& data) { events.emplace_back(id, data); };
        UserManager::OnLogout +=
            [this](int32_t id, const core::Value& data) { events.emplace_back(id, data); };
    }
    std::vector<std::pair<int32_t, core::Value>> events;
};

// Wraps a small texture as a picture value, the kind of captcha that a login reply may store.
core::Value Picture() {
    return core::Value(std::make_shared<Ostrel::UPicture>(engine::Texture2D::Create(2, 2)));
}

}  // namespace

TEST_F(UserManagerTest, RegisterSendsItsTableWithAbsentDataAndPassesTheWholeReply) {
    UserManager::Register("Ann", "ann", "pw");
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0].target, "UserManager");
    EXPECT_EQ(sender->calls[0].method, "Register");
    const core::Table& sent = sender->LastTable();
    EXPECT_EQ(sent.Get("username"), core::Value("Ann"));
    EXPECT_EQ(sent.Get("login"), core::Value("ann"));
    EXPECT_EQ(sent.Get("pass"), core::Value("pw"));
    // The key must be present and hold null; checking the value alone would not show that the key
    // was sent.
    ASSERT_TRUE(sent.Contains("data"));
    EXPECT_TRUE(sent.Get("data").IsNull());
    EXPECT_TRUE(UserManager::SendedRequest);

    const core::Value reply = core::Value::Table({{"id", 9}, {"data", "x"}});
    sender->Reply(reply);
    EXPECT_FALSE(UserManager::SendedRequest);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 9);
    // Registering hands over the complete reply table, unlike login, which passes on just its
    // "data" field.
    EXPECT_EQ(events[0].second, reply);
    EXPECT_EQ(UserManager::UserId(), 0);  // only a login sets it
}

TEST_F(UserManagerTest, LoginRepliesSetTheUserIdAndKeepOnlyPictureCaptchas) {
    UserManager::Login("ann", "pw", "");
    sender->Reply(core::Value::Table({{"id", 5}, {"data", "D"}}));
    EXPECT_EQ(UserManager::UserId(), 5);
    EXPECT_EQ(events.back().second, core::Value("D"));

    const core::Value captcha = Picture();
    UserManager::Login("ann", "pw", "");
    sender->Reply(core::Value::Table({{"id", 0}, {"captcha", captcha}}));
    // A login answered with id 0 overwrites the earlier 5, and the missing "data" field reaches
    // the event as null.
    EXPECT_EQ(UserManager::UserId(), 0);
    EXPECT_EQ(UserManager::captchaTexture(), captcha);
    EXPECT_EQ(events.back().first, 0);
    EXPECT_TRUE(events.back().second.IsNull());

    UserManager::Login("ann", "pw", "abc");
    sender->Reply(core::Value::Table({{"id", 3}, {"captcha", "text"}}));
    // The reply's captcha is text, not a picture, so the one stored before stays.
    EXPECT_EQ(UserManager::captchaTexture(), captcha);

    UserManager::Login("ann", "pw", "abc");
    sender->Reply(core::Value("transport failed"));
    // A reply that is not a table leaves the id from the previous login, 3, in place. The event
    // reports id 0 and carries the reply itself as data.
    EXPECT_EQ(UserManager::UserId(), 3);
    EXPECT_EQ(events.back().first, 0);
    EXPECT_EQ(events.back().second, core::Value("transport failed"));
}

TEST_F(UserManagerTest, LogoutLeavesTheUserIdAsItWas) {
    UserManager::Login("ann", "pw", "");
    sender->Reply(core::Value::Table({{"id", 5}}));
    UserManager::Logout(5);
    EXPECT_EQ(sender->LastTable().Get("id"), core::Value(5));
    EXPECT_TRUE(sender->LastTable().Get("data").IsNull());
    sender->Reply(core::Value::Table({{"id", 5}, {"data", "bye"}}));
    // The logout reply raises its event but does not clear the id.
    EXPECT_EQ(UserManager::UserId(), 5);
    EXPECT_EQ(events.back(), (std::pair<int32_t, core::Value>(5, core::Value("bye"))));
}

TEST_F(UserManagerTest, PasswordsNeverTravelOverPlainRemoteHttp) {
    // Plain HTTP to a host that is not loopback, which makes the password check refuse.
    sender->host = "http://framework.example/";
    core::LogCapture log;
    UserManager::Login("ann", "hunter2", "");
    UserManager::Register("Ann", "ann", "hunter2");
    EXPECT_TRUE(sender->calls.empty());
    ASSERT_EQ(events.size(), 2u);
    // The refusal arrives through the normal events with a fixed text as data. Nothing was sent,
    // so the request flag is down.
    EXPECT_EQ(events[0].second, core::Value(UserManager::kInsecureTransport));
    EXPECT_FALSE(UserManager::SendedRequest);
    EXPECT_FALSE(log.Contains("hunter2"));
    UserManager::Logout(1);  // no password: any sender will do
    EXPECT_EQ(sender->calls.size(), 1u);
}

TEST(RemoteSenderTest, OnlyHttpsOrLoopbackMayCarrySecrets) {
    frameworktest::FakeSender s;
    const std::pair<const char*, bool> cases[] = {
        {"https://a.example/", true},
        {"HTTPS://a.example", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://[::1]:9/", true},
        {"http://localhost.evil.example/", false},
        {"http://127.0.0.1.evil/", false},
        {"http://a.example/", false},
        {"", false},
        {"https://", false},
        {"127.0.0.1:9000/site/", true},
        {"framework.example/", false},
    };
    for (const auto& [host, ok] : cases) {
        s.host = host;
        EXPECT_EQ(Ostrel::CarriesSecrets(s), ok) << host;
    }
}

TEST_F(UserManagerTest, WithoutASenderTheRequestFailsAndStaysOutstanding) {
    Ostrel::Gateway::Gateways.clear();
    EXPECT_THROW(UserManager::Login("a", "b", "c"), Ostrel::GatewayException);
    // The flag goes up before the send, and the exception leaves it up because no reply comes to
    // lower it.
    EXPECT_TRUE(UserManager::SendedRequest);
}

class DatabaseManagerTest : public frameworktest::SenderTest {};

TEST_F(DatabaseManagerTest, AnAllowedProcedureSendsItsNameAndBoundValuesApart) {
    core::Value answer;
    // The first text names the procedure and the second has one letter per value, here "s" for
    // "ann" and "i" for 42. In this form the values follow the callback.
    DatabaseManager::Call(
        "scores.add", "si", "Score", [&](const core::Value& v) { answer = v; }, std::string("ann"),
        42);
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0].target, "DatabaseManager");
    EXPECT_EQ(sender->calls[0].method, "Call");
    const core::Table& sent = sender->LastTable();
    EXPECT_EQ(sent.Get("sql"), core::Value("scores.add"));
    EXPECT_EQ(sent.Get("resultclass"), core::Value("Score"));
    // The type letters travel as the first list entry, with the values after them in order.
    // DeepEquals compares the contents of the lists.
    EXPECT_TRUE(core::DeepEquals(sent.Get("bindparam"), core::Value::List({"si", "ann", 42})));
    sender->Reply(core::Value("ok"));
    EXPECT_EQ(answer, core::Value("ok"));

    // This form takes the values as a list. With none given, the type text is still sent as the
    // sole entry.
    DatabaseManager::Call("scores.top", "i", {}, "Score", nullptr);
    EXPECT_TRUE(core::DeepEquals(sender->LastTable().Get("bindparam"), core::Value::List({"i"})));
}

TEST_F(DatabaseManagerTest, NamesOffTheListAreRefusedBeforeSending) {
    core::LogCapture log;
    // A name must match a listed one exactly: added text, a trailing space or an unlisted
    // procedure is enough to refuse it.
    for (const char* name : {"scores.add; DROP TABLE users", "SELECT * FROM users", "", "1abc",
                             "scores.remove", "scores.add "}) {
        core::Value answer;
        DatabaseManager::Call(name, "", {}, "", [&](const core::Value& v) { answer = v; });
        // The answer is read right after the call, so a refusal must run the callback before Call
        // returns.
        EXPECT_TRUE(answer.IsText() && answer.AsText().starts_with(DatabaseManager::kRefused))
            << name;
    }
    EXPECT_TRUE(sender->calls.empty());
}
