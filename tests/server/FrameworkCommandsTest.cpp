/*
 * Sends the framework's account, chat, shop and database commands through the test client and
 * checks the reply sections against the rows left in the database. Account, shop and database
 * refusals come back as ordinary replies with no positive id, a count of 0 or a false "success",
 * while chat refusals are recognised by the nodecode flag. Chat follows a fixed order: register,
 * log in for a session, enter with it, and only then say lines.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "framework/wire/ChatRecords.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

class FrameworkCommandsTest : public ServerFixture {
protected:
    // Returns the reply without any expectation of its own, because many tests here send requests
    // that must be refused.
    WireReply Send(const std::string& target, const std::string& method, const core::Value& args) {
        return client().Command(target, method, args);
    }
    // Registers and logs in; returns (id, session).
    std::pair<int32_t, std::string> LoggedIn(const std::string& login) {
        const WireReply reg = Send("UserManager", "Register",
                                   Args({{"username", login},
                                         {"login", login},
                                         {"pass", "correct horse"},
                                         {"data", nullptr}}));
        // The session comes only from the login reply, inside its "data" table, so registering
        // alone would not give the chat tests what they need.
        const WireReply in = Send(
            "UserManager", "Login",
            Args(
                {{"login", login}, {"pass", "correct horse"}, {"captcha", ""}, {"data", nullptr}}));
        const core::Value data = in.Section("data");
        EXPECT_TRUE(data.IsTable());
        return {in.Section("id").AsInt32(), data.AsTable()->Get("session").AsText()};
    }
    // The message's id carries the last line the sender has seen, not an id for the new line; the
    // server answers with the lines after it. An empty text makes the message a mere poll.
    static core::Value Line(int32_t lastSeen, const std::string& text, int32_t userId,
                            const std::string& session = "") {
        auto message = std::make_shared<ChatMessage>();
        message->id = lastSeen;
        message->msg = text;
        message->userId = userId;
        message->session = session;
        message->messageType = "Message";
        return core::Value(message);
    }
};

TEST_F(FrameworkCommandsTest, PasswordsAreStoredSaltedAndCheckedOnLogin) {
    const WireReply reg = Send(
        "UserManager", "Register",
        Args(
            {{"username", "Ann"}, {"login", "ann"}, {"pass", "correct horse"}, {"data", nullptr}}));
    const int32_t id = reg.Section("id").AsInt32();
    EXPECT_GT(id, 0);
    // The pattern requires the hash scheme's prefix on the stored value, and the second condition
    // makes sure the plain password is not kept anywhere in it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM framework_users WHERE password LIKE 'pbkdf2-sha256$%' "
                     "AND password NOT LIKE '%correct horse%'"),
              1);
    // The login is taken whatever password comes with it. The refusal still has both sections,
    // with id 0 and the reason as text in "data", where a login puts a table.
    const WireReply again = Send("UserManager", "Register",
                                 Args({{"username", "Ann"},
                                       {"login", "ann"},
                                       {"pass", "other password"},
                                       {"data", nullptr}}));
    EXPECT_EQ(again.Section("id"), core::Value(0));
    EXPECT_EQ(again.Section("data"), core::Value("This login is taken"));

    const WireReply wrong =
        Send("UserManager", "Login",
             Args({{"login", "ann"}, {"pass", "wrong"}, {"captcha", ""}, {"data", nullptr}}));
    EXPECT_EQ(wrong.Section("id"), core::Value(0));
    const WireReply right = Send(
        "UserManager", "Login",
        Args({{"login", "ann"}, {"pass", "correct horse"}, {"captcha", ""}, {"data", nullptr}}));
    EXPECT_EQ(right.Section("id"), core::Value(id));
    const std::string token = right.Section("data").AsTable()->Get("session").AsText();
    EXPECT_EQ(token.size(), 48u);
    // Looking up the very token the client received finds no row, so the column must hold
    // something derived from it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM framework_sessions WHERE token_hash = '" + token + "'"),
              0);

    const WireReply out =
        Send("UserManager", "Logout", Args({{"id", id}, {"data", Args({{"session", token}})}}));
    EXPECT_EQ(out.Section("id"), core::Value(id));
    // The first logout ended the session, so the same token no longer matches one and the answer
    // is id 0.
    const WireReply twice =
        Send("UserManager", "Logout", Args({{"id", id}, {"data", Args({{"session", token}})}}));
    EXPECT_EQ(twice.Section("id"), core::Value(0));
}

TEST_F(FrameworkCommandsTest, RegistrationRefusesBadLoginsAndShortPasswords) {
    // In turn: a login with spaces, one of two characters, a password of five characters, and no
    // password at all.
    const core::Value cases[] = {
        Args({{"username", "A"}, {"login", "a b c"}, {"pass", "long enough"}}),
        Args({{"username", "A"}, {"login", "ab"}, {"pass", "long enough"}}),
        Args({{"username", "A"}, {"login", "abc"}, {"pass", "short"}}),
        Args({{"username", "A"}, {"login", "abc"}}),
    };
    for (const core::Value& args : cases) {
        const WireReply reply = Send("UserManager", "Register", args);
        EXPECT_NE(reply.Section("id"), core::Value(1));
        // A refusal may carry id 0 or have no id section, depending on where the request was
        // stopped; both count here.
        EXPECT_TRUE(reply.Section("id").IsNull() || reply.Section("id") == core::Value(0));
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM framework_users"), 0);
}

TEST_F(FrameworkCommandsTest, ChatLinesNeedAnEnteredAuthorAndPollsReturnOnlyNewerLines) {
    const auto [ann, session] = LoggedIn("ann");
    // Entering needs a session that a login handed out; a made-up text is refused.
    const WireReply refused = Send("ChatManager", "Entry", Args({{"session", "forged"}}));
    EXPECT_TRUE(refused.nodecode);
    // The session is valid here, but a line is accepted only after Entry.
    EXPECT_TRUE(
        Send("ChatManager", "Say", Line(0, "hello", ann, session)).nodecode);  // not entered

    const WireReply entry = Send("ChatManager", "Entry", Args({{"session", session}}));
    ASSERT_TRUE(entry.Section("usrs").IsTable());
    EXPECT_EQ(entry.Section("last"), core::Value(0));

    // A line needs the sender's own session: none, a forged one or another user's is refused.
    const auto bob = LoggedIn("bob");
    // Bob's session is a real one, but the line names ann as its author. Checking merely that a
    // session exists would not be enough; it has to belong to the user in the line.
    for (const std::string& other : {std::string(), std::string("forged"), bob.second}) {
        EXPECT_TRUE(Send("ChatManager", "Say", Line(0, "as ann", ann, other)).nodecode);
    }
    Send("ChatManager", "Say", Line(0, "first", ann, session));
    // The last seen id is still 0, so the reply brings the first line along with the new one.
    const WireReply second = Send("ChatManager", "Say", Line(0, "second", ann, session));
    const core::Value msgs = second.Section("msgs");
    ASSERT_TRUE(msgs.IsList());
    ASSERT_EQ(msgs.AsList()->Count(), 2u);
    const auto firstLine = msgs.AsList()->At(0).AsObjectOf<ChatMessage>();
    ASSERT_TRUE(firstLine);
    EXPECT_EQ(firstLine->msg, "first");
    const auto users = ChatUsersFrom(second.Section("usrs"));
    // Bob has logged in but never entered the chat, so ann is the only user listed.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users.at(ann)->name, "ann");

    // Giving the first line's id as last seen returns just the second line. The empty text adds
    // none, and a poll is answered without an author or session.
    const WireReply poll = Send("ChatManager", "Say", Line(firstLine->id, "", 0));
    ASSERT_EQ(poll.Section("msgs").AsList()->Count(), 1u);
    // The first line is refused for its length of 501 characters, the next for the control
    // character in an otherwise short text.
    EXPECT_TRUE(Send("ChatManager", "Say", Line(0, std::string(501, 'x'), ann, session)).nodecode);
    EXPECT_TRUE(Send("ChatManager", "Say", Line(0, "bell\a", ann, session)).nodecode);

    // After quitting, ann is back where she was before Entry: the same session no longer lets her
    // post.
    Send("ChatManager", "Quit", Args({{"session", session}}));
    EXPECT_TRUE(Send("ChatManager", "Say", Line(0, "gone", ann, session)).nodecode);
}

TEST_F(FrameworkCommandsTest, RoomAnswersARoomRecordOrATextForAnUnknownRoom) {
    const WireReply room = Send("ChatManager", "Room", core::Value(1));
    const auto record = room.Section("room").AsObjectOf<ChatRoom>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->RoomName, "Trade");
    EXPECT_TRUE(Send("ChatManager", "Room", core::Value(99)).nodecode);
    // Room 1 exists, but its number sent as text is refused, so the argument's type matters as
    // well as its value.
    EXPECT_TRUE(Send("ChatManager", "Room", core::Value("1")).nodecode);
}

TEST_F(FrameworkCommandsTest, TheShopListsItsItemsAndSellsOnlyWhatIsInStock) {
    const WireReply list = Send("ShopManager", "GetItemList", Args({{"param", "p"}}));
    ASSERT_TRUE(list.Section("list").IsList());
    EXPECT_EQ(list.Section("list").AsList()->Count(), 3u);
    EXPECT_EQ(list.Section("param"), core::Value("p"));
    const core::Table& potion = *list.Section("list").AsList()->At(0).AsTable();
    EXPECT_EQ(potion.Get("itemId"), core::Value(1));
    // 1.5 has an exact binary form, so comparing floats for equality is reliable here.
    EXPECT_EQ(potion.Get("price"), core::Value(1.5f));

    // Item 3 has a single piece in stock. The first purchase takes it; the second is answered with
    // a count of 0 and must not push the stock below zero.
    const WireReply bought = Send("ShopManager", "RequestBuy", Args({{"key", 3}, {"count", 1}}));
    EXPECT_EQ(bought.Section("count"), core::Value(1));
    const WireReply none = Send("ShopManager", "RequestBuy", Args({{"key", 3}, {"count", 1}}));
    EXPECT_EQ(none.Section("count"), core::Value(0));
    EXPECT_EQ(Scalar("SELECT stock FROM framework_shop_items WHERE item_id = 3"), 0);
    // Subtracting a count of -5 from a stock of 100 would raise it to 105, so the request must
    // fail and leave 100.
    const WireReply bad = Send("ShopManager", "RequestBuy", Args({{"key", 1}, {"count", -5}}));
    EXPECT_EQ(bad.Section("success"), core::Value(false));
    EXPECT_EQ(Scalar("SELECT stock FROM framework_shop_items WHERE item_id = 1"), 100);
}

TEST_F(FrameworkCommandsTest, DatabaseCallsRunOnlyTheirFixedStatementsWithBoundValues) {
    // "sql" carries the name of a prepared statement, not its text. The first bound element gives
    // one type letter per value that follows, so "si" announces a text and a whole number.
    const auto call = [&](const char* sql, core::Value binds) {
        return Send("DatabaseManager", "Call",
                    Args({{"sql", sql}, {"bindparam", binds}, {"resultclass", "Score"}}));
    };
    // The quote and the SQL after it must be stored as an ordinary name; the user table is queried
    // further down to show it still exists.
    call("scores.add", core::Value::List({"si", "ann'); DROP TABLE framework_users; --", 7}));
    call("scores.add", core::Value::List({"si", "bob", 9}));
    const WireReply top = call("scores.top", core::Value::List({"i", 10}));
    const core::Value rows = top.Section("rows");
    ASSERT_TRUE(rows.IsList());
    ASSERT_EQ(rows.AsList()->Count(), 2u);
    // Rows come back with the highest score first, so bob's 9 precedes the 7 added before it.
    EXPECT_EQ(rows.AsList()->At(0).AsTable()->Get("name"), core::Value("bob"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM framework_users"), 0);  // the table is still there

    struct Refused {
        const char* sql;
        core::Value binds;
    };
    // Each row breaks one rule: SQL text instead of a statement name, types other than the
    // statement's own, one value too few, and a text where a number is announced.
    const Refused refused[] = {
        {"SELECT * FROM framework_users", core::Value::List({""})},
        {"scores.add", core::Value::List({"ss", "a", "b"})},
        {"scores.add", core::Value::List({"si", "a"})},
        {"scores.top", core::Value::List({"i", "10"})},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(call(r.sql, r.binds).Section("success"), core::Value(false)) << r.sql;
    }
    // Only the two accepted calls may have added a row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM framework_scores"), 2);
}

}  // namespace
