/*
 * Plays several accounts against the message commands and checks both the replies and the stored
 * player row. Calls go through the fixture: Ok yields the data of a call expected to succeed,
 * while Call yields the whole reply, whose Errors() hold refusals by the rules and whose Failure()
 * tells of a malformed argument. The mailbox test depends on its order, because reading the
 * messages changes the count and flag checked before it.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;

class MessageCommandsTest : public ServerFixture {};

// Fields lie in one nested table per class of the object, beside "className". The part must exist
// and be a table, as both lookups are dereferenced unchecked, and the result refers into object,
// which must outlive it.
const core::Table& Part(const core::Value& object, const char* part) {
    return *object.AsTable()->Get(part).AsTable();
}

TEST_F(MessageCommandsTest, TeamMessagesReachTheOtherMembersMailboxes) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account outsider = NewAccount("outsider");
    EXPECT_EQ(
        Call(alice, "MessageGateway", "sendMessageTextToTeamMembers", Args({{"message", "hi"}}))
            .Errors(),
        std::vector<std::string>{"Not in a team"});
    auto team = Ok(alice, "TeamGateway", "createTeam",
                   Args({{"team_name", "Wolves"},
                         {"team_description", ""},
                         {"team_type", "opened"},
                         {"team_minimum_score_requirment", 0},
                         {"team_location", ""}}));
    const int32_t teamId = Part(team->Get("team"), "HeritablePersistentObject").Get("id").AsInt32();
    Ok(bob, "TeamGateway", "joinOpenedTeam", Args({{"team_id", teamId}}));
    // Writing to all members is the leader's.
    EXPECT_EQ(Call(bob, "MessageGateway", "sendMessageTextToTeamMembers", Args({{"message", "hi"}}))
                  .Errors(),
              std::vector<std::string>{"Not allowed to write to the team"});

    Ok(alice, "MessageGateway", "sendMessageTextToTeamMembers",
       Args({{"message", "line one\nline two"}}));
    EXPECT_EQ(Ok(bob, "MessageGateway", "getUnreadsCount")->Get("unreads_count"), core::Value(1));
    // The sender is a member too but gets no copy of her own message.
    EXPECT_EQ(Ok(alice, "MessageGateway", "getUnreadsCount")->Get("unreads_count"), core::Value(0));
    EXPECT_EQ(Ok(outsider, "MessageGateway", "getUnreadsCount")->Get("unreads_count"),
              core::Value(0));
    // The mask keeps other event bits out of the check: flags of 3 or 6 would both give 2. Asking
    // for the count above has not cleared the bit.
    EXPECT_EQ(Scalar("SELECT event_flags & 2 FROM players WHERE id = " + std::to_string(bob.id)),
              2);

    auto mail = Ok(bob, "MessageGateway", "getLastMessages");
    const auto& messages = *mail->Get("messages").AsList();
    ASSERT_EQ(messages.Count(), 1u);
    const core::Value& proxy = messages[0];
    EXPECT_EQ(proxy.AsTable()->Get("className"), core::Value("MessageTextProxy"));
    // The concrete class adds no fields, yet its empty table must still be sent.
    EXPECT_TRUE(Part(proxy, "MessageTextProxy").Empty());
    const core::Value& message = Part(proxy, "MessageProxy").Get("message");
    EXPECT_EQ(message.AsTable()->Get("className"), core::Value("MessageText"));
    EXPECT_EQ(Part(message, "MessageText").Get("text"), core::Value("line one\nline two"));
    EXPECT_EQ(Part(message, "Message").Get("mailbox_recepter_id"), core::Value(bob.id));
    // An exact match works because the fixture's server time stands at kStart.
    EXPECT_EQ(Part(message, "Message").Get("date"), core::Value(static_cast<int32_t>(kStart)));
    EXPECT_TRUE(Part(message, "HeritablePersistentObject").Get("id").IsInteger());
    const core::Value& signature = Part(proxy, "MessageProxy").Get("signature");
    EXPECT_EQ(signature.AsTable()->Get("className"), core::Value("MessageSignaturePlayer"));
    EXPECT_TRUE(Part(signature, "MessageSignature").Empty());
    EXPECT_EQ(Part(signature, "MessageSignaturePlayer").Get("player_name"), core::Value("alice"));

    // Reading the mailbox clears the count and the message flag.
    EXPECT_EQ(Ok(bob, "MessageGateway", "getUnreadsCount")->Get("unreads_count"), core::Value(0));
    EXPECT_EQ(Scalar("SELECT event_flags & 2 FROM players WHERE id = " + std::to_string(bob.id)),
              0);
}

TEST_F(MessageCommandsTest, RefusesMessagesThatAreEmptyOversizedOrControlCharacters) {
    const Account alice = NewAccount("alice");
    // Alice has no team, yet the failure names the argument, so the text is checked before
    // membership. The newline accepted in the test above shows that not every control character is
    // refused.
    for (const std::string& bad : {std::string(), std::string(501, 'x'), std::string("bell\a")}) {
        EXPECT_NE(
            Call(alice, "MessageGateway", "sendMessageTextToTeamMembers", Args({{"message", bad}}))
                .Failure()
                .find("Bad argument \"message\""),
            std::string::npos)
            << bad.size();
    }
}

}  // namespace
