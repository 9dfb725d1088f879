/*
 * Runs the team commands as test accounts and checks both the replies and the rows they leave in
 * the store. Each test makes its accounts, sends commands by method name through small helpers,
 * and reads roles, member ids, gems or messages with SQL where a reply does not show them.
 * Refusals are compared by their exact text, so rewording a server error breaks these tests. Later
 * steps build on the memberships left by earlier ones, so the order of commands inside a test
 * matters. The last fixture reuses the same helpers under rules with a fixed first-team reward.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

class TeamCommandsTest : public ServerFixture {
protected:
    // The key "team_minimum_score_requirment" is spelled as it goes over the wire, and the reply
    // uses the same spelling for its field. Correcting it here alone would send a different key.
    core::Value TeamArgs(const std::string& name, const std::string& type = "opened",
                         int minScore = 0) {
        return Args({{"team_name", name},
                     {"team_description", "We bite"},
                     {"team_type", type},
                     {"team_minimum_score_requirment", minScore},
                     {"team_location", "FR"}});
    }
    // Creates the team as the given player and takes its id from the "HeritablePersistentObject"
    // part of the reply, apart from the "Team" part that holds the name and type.
    int32_t CreateTeam(const Account& who, const std::string& name,
                       const std::string& type = "opened") {
        auto data = Ok(who, "TeamGateway", "createTeam", TeamArgs(name, type));
        const core::Value& team = data->Get("team");
        // A reply without a team table gives 0 instead of following a table that is not there.
        return team.IsTable()
                   ? team.AsTable()->Get("HeritablePersistentObject").AsTable()->Get("id").AsInt32()
                   : 0;
    }
    // The member id of a player's membership, from the store.
    int32_t MemberId(const Account& who) {
        // promoteMember, demoteMember and expulseMember take this id, not the account's, so it has
        // to be read after the player has joined.
        return static_cast<int32_t>(
            Scalar("SELECT id FROM team_members WHERE player_id = " + std::to_string(who.id)));
    }
    // Reads the stored role afresh at each call, so it can be compared before and after a
    // promotion or demotion.
    int32_t RoleOf(const Account& who) {
        return static_cast<int32_t>(
            Scalar("SELECT role_id FROM team_members WHERE player_id = " + std::to_string(who.id)));
    }
    // Returns the error texts of a call that is expected to be refused. Comparing the whole vector
    // with a single text also proves that no second error came with it.
    std::vector<std::string> Errors(const Account& who, const std::string& method,
                                    core::Value args) {
        return Call(who, "TeamGateway", method, std::move(args)).Errors();
    }
};

// Objects arrive as tables with one sub-table per class level, and this picks one level by name.
// The result refers to a table held by the reply, so the reply must outlive it. Nothing is checked
// on the way: both the object and the named part must be tables.
const core::Table& ReplyPart(const core::Value& object, const char* part) {
    return *object.AsTable()->Get(part).AsTable();
}

TEST_F(TeamCommandsTest, CreateTeamAnswersTheTeamAndItsLeaderInThePersistedForm) {
    const Account alice = NewAccount("alice");
    auto data = Ok(alice, "TeamGateway", "createTeam", TeamArgs("Wolves"));
    const core::Value team = data->Get("team");
    ASSERT_TRUE(team.IsTable());
    // className names the concrete class, while the fields sit in the part of the level they
    // belong to. The "TeamKarvendo" part is therefore present but empty, and the name and type are
    // under "Team".
    EXPECT_EQ(team.AsTable()->Get("className"), core::Value("TeamKarvendo"));
    EXPECT_TRUE(ReplyPart(team, "TeamKarvendo").Empty());
    const core::Table& fields = ReplyPart(team, "Team");
    EXPECT_EQ(fields.Get("name"), core::Value("Wolves"));
    EXPECT_EQ(fields.Get("type"), core::Value("opened"));
    EXPECT_EQ(fields.Get("location"), core::Value("FR"));
    // The creator counts as a member from the start, so a new team reports 1 and not 0.
    EXPECT_EQ(fields.Get("members_count"), core::Value(1));
    EXPECT_EQ(fields.Get("minimum_score_requirment"), core::Value(0));

    const core::Value leader = data->Get("leader");
    ASSERT_TRUE(leader.IsTable());
    EXPECT_EQ(leader.AsTable()->Get("className"), core::Value("TeamMemberProxy"));
    // The leader comes wrapped: the display name is on the proxy itself, while the player and role
    // ids are one object deeper, under "team_member".
    const core::Table& proxy = ReplyPart(leader, "TeamMemberProxy");
    EXPECT_EQ(proxy.Get("member_name"), core::Value("alice"));
    const core::Table& member = ReplyPart(proxy.Get("team_member"), "TeamMember");
    EXPECT_EQ(member.Get("player_id"), core::Value(alice.id));
    // The expected role is taken from the server's own rules, so the test holds when role ids
    // change.
    EXPECT_EQ(member.Get("role_id"), core::Value(server().rules().Strongest().id));

    // The player section pushed with the reply now carries the team.
    const WireReply again = Call(alice, "TeamGateway", "createTeam", TeamArgs("Other"));
    // "Other" is an unused name, so the refusal comes from alice's membership and not from a name
    // clash.
    EXPECT_EQ(again.Errors(), std::vector<std::string>{"Already in a team"});
}

// bob stays without a team through the first refusals, so each answer is about the rule being
// tested and not about a team he already has. His join comes late for that reason.
TEST_F(TeamCommandsTest, RefusesWhatTheRulesForbid) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account carol = NewAccount("carol");
    const int32_t wolves = CreateTeam(alice, "Wolves");
    const int32_t closed = CreateTeam(carol, "Owls", "closed");
    // The taken name is "Wolves", so this refusal shows that names are compared without regard to
    // case.
    EXPECT_EQ(Errors(bob, "createTeam", TeamArgs("wolves")),
              std::vector<std::string>{"Team name already taken"});
    // A name the rules refuse says so in words the client recognises.
    const std::vector<std::string> shortName = Errors(bob, "createTeam", TeamArgs("ab"));
    // Stops the test here if the list is empty, because the next line reads its first element.
    ASSERT_EQ(shortName.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The rest of the message is left open.
    EXPECT_EQ(shortName[0].rfind("Bad team name: ", 0), 0u) << shortName[0];
    EXPECT_EQ(Errors(bob, "joinOpenedTeam", Args({{"team_id", closed}})),
              std::vector<std::string>{"The team is not open"});
    EXPECT_EQ(Errors(bob, "modifyTeam",
                     Args({{"team_id", wolves},
                           {"team_description", "x"},
                           {"team_type", "closed"},
                           {"team_minimum_score_requirment", 0},
                           {"team_location", ""}})),
              std::vector<std::string>{"Not a member of this team"});
    EXPECT_EQ(Errors(bob, "leaveTeam", Args({{"team_id", wolves}})),
              std::vector<std::string>{"Not a member of this team"});
    EXPECT_EQ(Errors(bob, "findTeamByTeamID", Args({{"team_id", 999}})),
              std::vector<std::string>{"Team not found"});
    // wolves is of type "opened": players join it directly, and a request to it is refused.
    EXPECT_EQ(Errors(bob, "sendRequestToTeam", Args({{"team_id", wolves}, {"message", "hi"}})),
              std::vector<std::string>{"The team does not take requests"});
    // Ids of another team's members are as good as unknown.
    Ok(bob, "TeamGateway", "joinOpenedTeam", Args({{"team_id", wolves}}));
    // carol leads Owls, so it is not a lack of rank that stops her. bob's membership belongs to
    // Wolves, and the answer is the one for an id that does not exist. MemberId needs the join
    // just above, which creates the row.
    EXPECT_EQ(Errors(carol, "expulseMember",
                     Args({{"member_id", MemberId(bob)}, {"expulse_message", ""}})),
              std::vector<std::string>{"Member not found"});

    const int32_t elite = CreateTeam(NewAccount("dave"), "Elite");
    // Raises the minimum to 500 directly in the store once the team exists. erin is a fresh
    // account, and the refusal relies on her score being below that.
    Store([&](server::Storage& s) { s.teams().Update(elite, "", "opened", "", 500); });
    EXPECT_EQ(Errors(NewAccount("erin"), "joinOpenedTeam", Args({{"team_id", elite}})),
              std::vector<std::string>{"Score too low for this team"});
}

// The steps depend on each other: bob is first tried as a plain member, then promoted as far as
// alice can take him, and only then set against alice and carol.
TEST_F(TeamCommandsTest, RolesChangeOnlyDownTheHierarchy) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account carol = NewAccount("carol");
    const int32_t wolves = CreateTeam(alice, "Wolves");
    Ok(bob, "TeamGateway", "joinOpenedTeam", Args({{"team_id", wolves}}));
    Ok(carol, "TeamGateway", "joinOpenedTeam", Args({{"team_id", wolves}}));
    const auto& rules = server().rules();
    EXPECT_EQ(RoleOf(bob), rules.Weakest().id);

    // A plain member cannot promote anyone, nor itself.
    EXPECT_EQ(Errors(bob, "promoteMember", Args({{"member_id", MemberId(carol)}})),
              std::vector<std::string>{"Not allowed"});
    EXPECT_EQ(Errors(bob, "promoteMember", Args({{"member_id", MemberId(bob)}})),
              std::vector<std::string>{"Not allowed"});

    // The leader promotes step by step, never up to its own rank.
    int32_t role = RoleOf(bob);
    // Promotes until the server refuses, so the number of steps follows the configured roles and
    // is not fixed here.
    for (;;) {
        const WireReply reply =
            Call(alice, "TeamGateway", "promoteMember", Args({{"member_id", MemberId(bob)}}));
        if (!reply.Errors().empty()) {
            EXPECT_EQ(reply.Errors(), std::vector<std::string>{"Not allowed"});
            break;
        }
        const core::Table& member =
            ReplyPart(ReplyPart(reply.Data()->Get("member"), "TeamMemberProxy").Get("team_member"),
                      "TeamMember");
        // The role in the reply must match the stored one, which shows that the answer was built
        // after the change.
        EXPECT_EQ(member.Get("role_id"), core::Value(RoleOf(bob)));
        // Every accepted promotion has to change the stored role. If one did not, the loop might
        // run without end, so the assertion leaves the test.
        ASSERT_NE(RoleOf(bob), role);
        role = RoleOf(bob);
    }
    // bob stopped exactly one step below the top: the next promotion from his role would be the
    // strongest. The refusal therefore guards alice's rank and does not mean that the roles ran
    // out.
    EXPECT_EQ(rules.Promotion(RoleOf(bob))->id, rules.Strongest().id);

    // The promoted member now outranks carol and may act on her, but not on the leader.
    EXPECT_EQ(Errors(bob, "demoteMember", Args({{"member_id", MemberId(alice)}})),
              std::vector<std::string>{"Not allowed"});
    // carol still has the weakest role from joining. Getting this error and not "Not allowed"
    // shows that bob passed the rank check and failed on the missing lower role.
    EXPECT_EQ(Errors(bob, "demoteMember", Args({{"member_id", MemberId(carol)}})),
              std::vector<std::string>{"Already the lowest role"});
    Ok(bob, "TeamGateway", "expulseMember",
       Args({{"member_id", MemberId(carol)}, {"expulse_message", "bye"}}));
    // The expulsion deletes the membership row, and its message reaches carol as a stored message,
    // which the next query counts.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM team_members WHERE player_id = " + std::to_string(carol.id)),
        0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM messages WHERE text = 'bye' AND recipient_id = " +
                     std::to_string(carol.id)),
              1);
    // Taken before the demotion, since RoleOf reads the current row. The roles are compared by
    // power, the measure of rank, and not by id.
    const int32_t before = RoleOf(bob);
    Ok(alice, "TeamGateway", "demoteMember", Args({{"member_id", MemberId(bob)}}));
    EXPECT_LT(rules.Role(RoleOf(bob))->power, rules.Role(before)->power);
}

// Follows a team from two members to none: alice's departure must pass the lead on, and bob's must
// remove the team.
TEST_F(TeamCommandsTest, LeavingHandsTheLeadOverAndTheLastOneClosesTheTeam) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const int32_t wolves = CreateTeam(alice, "Wolves");
    Ok(bob, "TeamGateway", "joinOpenedTeam", Args({{"team_id", wolves}}));
    Ok(alice, "TeamGateway", "leaveTeam", Args({{"team_id", wolves}}));
    // bob joined with the weakest role and goes straight to the strongest when the leader leaves,
    // without passing through the steps between.
    EXPECT_EQ(RoleOf(bob), server().rules().Strongest().id);
    // bob was told through his event flags.
    EXPECT_EQ(Scalar("SELECT event_flags & 1 FROM players WHERE id = " + std::to_string(bob.id)),
              1);
    Ok(bob, "TeamGateway", "leaveTeam", Args({{"team_id", wolves}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM teams"), 0);
    auto found = Ok(bob, "TeamGateway", "findTeamWithMembersByTeamID", Args({{"team_id", wolves}}));
    // For a team that is gone this lookup succeeds and leaves out the "team" key, whereas
    // findTeamByTeamID answers an unknown id with the error "Team not found".
    EXPECT_FALSE(found->Contains("team"));
}

TEST_F(TeamCommandsTest, InvitationsAreAnsweredOnlyByTheirTarget) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account mallory = NewAccount("mallory");
    const int32_t wolves = CreateTeam(alice, "Wolves", "closed");
    Ok(alice, "TeamGateway", "sendTeamInvitationToPlayer",
       Args({{"target_player_id", bob.id}, {"team_id", wolves}}));
    // The first invitation is still unanswered, so a second one to the same player is refused even
    // though alice may invite.
    EXPECT_EQ(Errors(alice, "sendTeamInvitationToPlayer",
                     Args({{"target_player_id", bob.id}, {"team_id", wolves}})),
              std::vector<std::string>{"The player is already invited"});
    EXPECT_EQ(Errors(mallory, "sendTeamInvitationToPlayer",
                     Args({{"target_player_id", bob.id}, {"team_id", wolves}})),
              std::vector<std::string>{"Not a member of this team"});
    // There is no WHERE clause, so the query relies on a single row: the two refused attempts
    // above must have stored nothing.
    const int32_t invitation = static_cast<int32_t>(Scalar("SELECT id FROM team_invitations"));

    // Tried while the invitation is still open, so the refusal depends on who asks and not on an
    // earlier answer.
    EXPECT_EQ(Errors(mallory, "acceptTeamInvitation", Args({{"invitation_id", invitation}})),
              std::vector<std::string>{"Invitation not found"});
    auto data =
        Ok(bob, "TeamGateway", "acceptTeamInvitation", Args({{"invitation_id", invitation}}));
    // The member comes here as a plain "TeamMember", not inside the "TeamMemberProxy" that
    // createTeam and promoteMember return.
    EXPECT_EQ(data->Get("member").AsTable()->Get("className"), core::Value("TeamMember"));
    // The team is closed, yet the invitation lets bob in, and the count in the reply already
    // includes him: alice and bob make 2.
    EXPECT_EQ(ReplyPart(data->Get("team"), "Team").Get("members_count"), core::Value(2));
    // One answer settles an invitation, so it cannot be rejected after it was accepted.
    EXPECT_EQ(Errors(bob, "rejectTeamInvitation", Args({{"invitation_id", invitation}})),
              std::vector<std::string>{"The invitation was already answered"});

    // The invitation reached bob's mailbox as an invitation message.
    auto mail = Ok(bob, "MessageGateway", "getLastMessages");
    const auto& messages = *mail->Get("messages").AsList();
    // Exactly one message also shows that the refused repeat sent no second mail, and the
    // assertion protects the access to the first element below.
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages[0].AsTable()->Get("className"), core::Value("MessageTeamInvitationProxy"));
    const core::Table& inner =
        ReplyPart(ReplyPart(messages[0], "MessageTeamInvitationProxy").Get("team_invitation"),
                  "TeamInvitation");
    EXPECT_EQ(inner.Get("team_id"), core::Value(wolves));
    EXPECT_EQ(inner.Get("target_player_id"), core::Value(bob.id));
}

TEST_F(TeamCommandsTest, SearchFiltersAndSortsTeams) {
    const Account a = NewAccount("a");
    const Account b = NewAccount("b");
    const Account c = NewAccount("c");
    // Each team has one member, so these scores decide the order: 300 for the leader of Red Wolves
    // and 100 for Blue Wolves. c keeps the starting score.
    Store([&](server::Storage& s) {
        s.players().SetScore(a.id, 300);
        s.players().SetScore(b.id, 100);
    });
    CreateTeam(a, "Red Wolves");
    CreateTeam(b, "Blue Wolves", "invitation");
    CreateTeam(c, "Owls");
    // Searches as c and returns the team names in reply order, so the comparisons below check the
    // sorting as well as the filter. The origin "FR" matches the location that TeamArgs gives
    // every team.
    auto search = [&](const std::string& name, int min, int max, int score, bool onlyMatch) {
        auto data = Ok(c, "TeamGateway", "searchTeams",
                       Args({{"team_name", name},
                             {"team_origin", "FR"},
                             {"team_member_min", min},
                             {"team_member_max", max},
                             {"team_min_score", score},
                             {"team_only_match", onlyMatch}}));
        std::vector<std::string> names;
        for (const auto& t : *data->Get("teams").AsList()) {
            names.push_back(ReplyPart(t, "Team").Get("name").AsText());
        }
        return names;
    };
    // The lower-case name matches part of both team names, and the higher score comes first.
    EXPECT_EQ(search("wolves", 0, 50, 0, false),
              (std::vector<std::string>{"Red Wolves", "Blue Wolves"}));
    // An empty name filters nothing, so the score decides: 300 passes the minimum of 200, while
    // 100 and c's score do not.
    EXPECT_EQ(search("", 0, 50, 200, false), (std::vector<std::string>{"Red Wolves"}));
    EXPECT_EQ(search("%", 0, 50, 0, false),
              std::vector<std::string>{});             // a literal, not a pattern
    // With 1 and 0 taken as a range from 0 to 1, all three one-member teams fit. Used as given, no
    // count could be at least 1 and at most 0.
    EXPECT_EQ(search("", 1, 0, 0, false).size(), 3u);  // bounds given the wrong way round
    // Every team here has one member, so a minimum of 2 leaves none.
    EXPECT_TRUE(search("", 2, 50, 0, false).empty());
    // With the match flag set, Blue Wolves drops out. It is the team of type "invitation", while
    // Red Wolves is open.
    EXPECT_EQ(search("wolves", 0, 50, 0, true), (std::vector<std::string>{"Red Wolves"}));

    auto top = Ok(c, "TeamGateway", "findsTopTeams");
    EXPECT_EQ(ReplyPart(top->Get("teams").AsList()->At(0), "Team").Get("name"),
              core::Value("Red Wolves"));
}

TEST_F(TeamCommandsTest, LooksUpTeamsAndMembersByPlayer) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const int32_t wolves = CreateTeam(alice, "Wolves");
    auto teams =
        Ok(bob, "TeamGateway", "findTeamsWithMembersByPlayerID", Args({{"player_id", alice.id}}));
    ASSERT_EQ(teams->Get("teams").AsList()->Count(), 1u);
    // Each entry pairs a team with its own member list, so the team object is one level down,
    // under "team".
    const auto& entry = *teams->Get("teams").AsList()->At(0).AsTable();
    EXPECT_EQ(ReplyPart(entry.Get("team"), "HeritablePersistentObject").Get("id"),
              core::Value(wolves));
    EXPECT_EQ(entry.Get("members").AsList()->Count(), 1u);

    // bob has no team, and that gives a successful reply with an empty list, not an error.
    auto members = Ok(bob, "TeamGateway", "findMembersByPlayerID", Args({{"player_id", bob.id}}));
    EXPECT_TRUE(members->Get("members").AsList()->Empty());
    auto withMembers =
        Ok(bob, "TeamGateway", "findTeamWithMembersByTeamID", Args({{"team_id", wolves}}));
    EXPECT_EQ(withMembers->Get("members").AsList()->Count(), 1u);
}

TEST_F(TeamCommandsTest, APlainMemberMayNotInvite) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account carol = NewAccount("carol");
    const int32_t wolves = CreateTeam(alice, "Wolves");
    Ok(bob, "TeamGateway", "joinOpenedTeam", Args({{"team_id", wolves}}));
    EXPECT_EQ(Errors(bob, "sendTeamInvitationToPlayer",
                     Args({{"target_player_id", carol.id}, {"team_id", wolves}})),
              std::vector<std::string>{"Not allowed to invite"});
    // The refusal must come before anything is written, so no invitation row may exist.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM team_invitations"), 0);
}

// A player's first team pays the first-team reward in gems, whichever way he joins, and only
// once: a team joined after leaving the first pays nothing.
class FirstTeamRewardTest : public TeamCommandsTest {
protected:
    // Starts from the default rules and sets just the reward, so the sums below are start + 30
    // whatever the defaults pay.
    void Configure(server::ServerOptions& options) override {
        server::GameRules rules = server::GameRules::Defaults();
        rules.firstTeamGems = 30;
        options.rules = rules;
    }
    int64_t Gems(const Account& who) {
        return Scalar("SELECT hard_currency FROM players WHERE id = " + std::to_string(who.id));
    }
    // Counts the recorded rewards apart from the gem balance, so a second record would show even
    // if the balance looked right.
    int64_t Rewards(const Account& who) {
        return Scalar(
            "SELECT COUNT(*) FROM player_rewards WHERE reward = 'FIRST_CLAN' AND "
            "player_id = " +
            std::to_string(who.id));
    }
};

TEST_F(FirstTeamRewardTest, TheFirstTeamPaysItsGemsOncePerAccount) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account carol = NewAccount("carol");
    // One starting balance serves every account, which the assertion confirms for bob before the
    // sums rely on it.
    const int64_t start = Gems(alice);
    ASSERT_EQ(Gems(bob), start);

    const int32_t wolves = CreateTeam(alice, "Wolves");  // creating
    EXPECT_EQ(Gems(alice), start + 30);
    // Owls is closed so that bob can later enter it by invitation and dave's direct join is
    // refused.
    const int32_t owls = CreateTeam(carol, "Owls", "closed");
    EXPECT_EQ(Gems(carol), start + 30);

    Ok(bob, "TeamGateway", "joinOpenedTeam", Args({{"team_id", wolves}}));  // joining
    EXPECT_EQ(Gems(bob), start + 30);
    // bob has to leave first, as a player can be in one team at a time. The reward must stay spent
    // although he is teamless again.
    Ok(bob, "TeamGateway", "leaveTeam", Args({{"team_id", wolves}}));
    Ok(carol, "TeamGateway", "sendTeamInvitationToPlayer",
       Args({{"target_player_id", bob.id}, {"team_id", owls}}));
    const int32_t invitation = static_cast<int32_t>(Scalar("SELECT id FROM team_invitations"));
    auto data =
        Ok(bob, "TeamGateway", "acceptTeamInvitation", Args({{"invitation_id", invitation}}));
    // bob joined Wolves for 30 gems and then Owls for none, so he stays at start + 30 and not
    // start + 60.
    EXPECT_EQ(Gems(bob), start + 30);  // a second team pays nothing
    EXPECT_EQ(Rewards(bob), 1);

    // A refused join pays nothing either.
    const Account dave = NewAccount("dave");
    EXPECT_EQ(Errors(dave, "joinOpenedTeam", Args({{"team_id", owls}})),
              std::vector<std::string>{"The team is not open"});
    EXPECT_EQ(Gems(dave), start);
    EXPECT_EQ(Rewards(dave), 0);
}

}  // namespace
