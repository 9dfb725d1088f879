/*
 * Checks the rules behind the team screens by calling them directly, from role order and member
 * menus to inbox rows. LoadRoles fills the role table that TeamSystem shares, so a test that
 * depends on roles loads its own ladder first. The search and edit tests go through the fake
 * gateway: a reply is queued, the call is made, and PumpUntil runs until the callback has set a
 * flag. LastArguments then shows what was sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CatalogueFixtures.h"
#include "data/EntityItemDatas.h"
#include "net/GatewayTestSupport.h"
#include "social/TeamEditing.h"
#include "social/TeamRules.h"

namespace {

using V = core::Value;
using teamrules::MemberAction;

// Wraps id and power pairs in the section shape that LoadExternal reads, with the fields under
// "properties". List order is kept and matters: among roles of equal power the first one wins.
void LoadRoles(std::initializer_list<std::pair<int, int>> idPower) {
    V roles = V::List();
    for (const auto& [id, power] : idPower) {
        roles.AsList()->Add(V::Table(
            {{"properties",
              V::Table({{"id", id}, {"power", power}, {"slug", "r" + std::to_string(id)}})}}));
    }
    TeamSystem::LoadExternal(V::Table({{"roles", roles}}));
}

TeamMember Member(int32_t player, int32_t team, int32_t role) {
    TeamMember m;
    m.playerID = player;
    m.teamID = team;
    m.roleID = role;
    return m;
}

class TeamRulesTest : public nettest::FakeGatewayFixture {};

TEST_F(TeamRulesTest, PromotionAndDemotionTakeTheNearestRoleAndTheFirstAmongEquals) {
    LoadRoles({{1, 10}, {2, 50}, {3, 50}, {4, 100}});
    EXPECT_EQ(TeamSystem::GetStrongestRoleID(), 4);
    EXPECT_EQ(TeamSystem::GetWeakestRoleID(), 1);
    // The nearest power above 10 is 50, held by roles 2 and 3; 2 was loaded first, so it is
    // chosen.
    EXPECT_EQ(TeamSystem::GetShortestStrongestRole(*TeamSystem::GetRole(1))->id, 2);
    EXPECT_EQ(TeamSystem::GetShortestWeakestRole(*TeamSystem::GetRole(4))->id, 2);
    EXPECT_FALSE(TeamSystem::GetShortestStrongestRole(*TeamSystem::GetRole(4)));
    // Role 3 steps down past role 2, which has the same 50, and lands on role 1 with its 10.
    EXPECT_EQ(TeamSystem::GetShortestWeakestRole(*TeamSystem::GetRole(3))->id, 1);
}

TEST_F(TeamRulesTest, TheMemberMenuOffersActionsOnlyOnWeakerMembersOfTheOwnTeam) {
    LoadRoles({{1, 127}, {2, 64}, {3, 10}});
    const TeamMember leader = Member(1, 9, 1);
    const TeamMember officer = Member(2, 9, 2);
    struct Case {
        const char* what;
        const TeamMember* viewer;
        TeamMember target;
        bool self;
        std::vector<MemberAction> actions;
    };
    // Role 3 is the weakest, so a newcomer cannot be demoted and that entry is left out, while an
    // officer in the middle gets both directions. Equal power is not enough to act: officer on
    // officer gives an empty menu.
    const std::vector<Case> cases = {
        {"leader on a newcomer",
         &leader,
         Member(3, 9, 3),
         false,
         {MemberAction::Promote, MemberAction::Expulse}},
        {"leader on an officer",
         &leader,
         Member(2, 9, 2),
         false,
         {MemberAction::Promote, MemberAction::Demote, MemberAction::Expulse}},
        {"officer on an officer", &officer, Member(5, 9, 2), false, {}},
        {"officer on the leader", &officer, Member(1, 9, 1), false, {}},
        {"leader on himself", &leader, leader, true, {}},
        {"leader on another team's member", &leader, Member(3, 8, 3), false, {}},
        {"no record of his own", nullptr, Member(3, 9, 3), false, {}},
    };
    for (const Case& c : cases) {
        std::vector<MemberAction> got;
        for (const auto& entry : teamrules::MemberMenu(c.viewer, c.target, c.self)) {
            got.push_back(entry.action);
        }
        EXPECT_EQ(got, c.actions) << c.what;
    }
    // Entries come as Promote, Demote, Expulse, so index 0 carries the role to rise to and index 1
    // the role to fall to. From 64 these are role 1 (127), the leader's own, and role 3 (10).
    const auto menu = teamrules::MemberMenu(&leader, Member(2, 9, 2), false);
    EXPECT_EQ(menu[0].role->id, 1);
    EXPECT_EQ(menu[1].role->id, 3);
    EXPECT_FALSE(teamrules::CanModifyTeam(126));
    EXPECT_TRUE(teamrules::CanModifyTeam(127));
    EXPECT_FALSE(teamrules::CanInvite(63));
    EXPECT_TRUE(teamrules::CanInvite(64));
}

TEST_F(TeamRulesTest, TheJoinButtonShowsOnlyForAJoinableTeamAndAPlayerWithoutOne) {
    const auto team = [](int32_t members, const char* type) {
        Team t;
        t.membersCount = members;
        t.type = type;
        return t;
    };
    EXPECT_EQ(teamrules::JoinButton(team(3, "opened"), false, false, 50)->fallback, "Join");
    EXPECT_EQ(teamrules::JoinButton(team(3, "invitation"), false, false, 50)->fallback,
              "Request join");
    // The last argument is the member limit, so 50 of 50 is full. A team with 0 members gets no
    // button either.
    EXPECT_FALSE(teamrules::JoinButton(team(50, "opened"), false, false, 50));
    EXPECT_FALSE(teamrules::JoinButton(team(0, "opened"), false, false, 50));
    EXPECT_FALSE(teamrules::JoinButton(team(3, "closed"), false, false, 50));
    EXPECT_FALSE(teamrules::JoinButton(team(3, "opened"), false, true, 50));
    EXPECT_FALSE(teamrules::JoinButton(team(3, "opened"), true, false, 50));
}

TEST_F(TeamRulesTest, RefusalsShowTheirOwnTextsAndARefusedRequestIsNotReportedAsSent) {
    const auto score = teamrules::JoinRefused("_ERROR_SOURCE_PLAYER_INSUFISANT_POWER\n");
    EXPECT_EQ(score.message.fallback, "Your score is to low to join this team");
    // An unknown refusal is passed through as both title and message, line break included.
    const auto other = teamrules::JoinRefused("Team full\n");
    EXPECT_EQ(other.title.key, "Team full\n");
    EXPECT_EQ(other.message.key, "Team full\n");

    EXPECT_EQ(teamrules::TeamRequestAnswer(true, {}).title.fallback, "Team request sent");
    const auto refused = teamrules::TeamRequestAnswer(false, {"A request is already waiting"});
    EXPECT_EQ(refused.title.key, "A request is already waiting\n");

    // Two name errors count 2. In the last list a different error stands before the name error,
    // and the result is 0, not 1.
    EXPECT_EQ(teamrules::NameRefusalAlerts({"Illegal name", "Illegal name: rude"}), 2);
    EXPECT_EQ(teamrules::NameRefusalAlerts({"Bad team name"}), 1);
    EXPECT_EQ(teamrules::NameRefusalAlerts({"Already in a team", "Illegal name"}), 0);
}

TEST_F(TeamRulesTest, SteppersStopAtTheirBounds) {
    teamediting::SearchCriteria c;
    c.ReduceMemberMin();
    EXPECT_EQ(c.memberMin, 1);
    c.AugmentMemberMax();
    EXPECT_EQ(c.memberMax, 50);
    c.ReduceCurrencyMin();
    EXPECT_EQ(c.minScore, 0);
    for (int i = 0; i < 200; ++i) {
        c.AugmentCurrencyMin();
    }
    EXPECT_EQ(c.minScore, 50000);
    // Score steps are uneven: from 500 the next one down is 0 and the next one up is 1500. Team
    // types wrap round between 0 and 2 instead of stopping.
    EXPECT_EQ(teamediting::PreviousCurrencyRequirment(500), 0);
    EXPECT_EQ(teamediting::NextCurrencyRequirment(500), 1500);
    EXPECT_EQ(teamediting::PreviousTeamType(0), 2);
    EXPECT_EQ(teamediting::NextTeamType(2), 0);

    // The search sends the member bounds in order.
    c.memberMin = 30;
    // The bounds are now crossed, 30 to 10, and must be sent as 10 to 30.
    c.memberMax = 10;
    ReplyWith(nettest::Envelope(V::Table({{"teams", V::List()}})));
    bool answered = false;
    teamediting::StartSearch(c, [&](bool, const auto&) { answered = true; });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    const auto args = LastArguments();
    EXPECT_EQ(args.AsTable()->Get("team_member_min"), V(10));
    EXPECT_EQ(args.AsTable()->Get("team_member_max"), V(30));
}

TEST_F(TeamRulesTest, AModifiedTeamChangesTheSharedRecordOnlyWhenTheServerAccepts) {
    auto held = std::make_shared<TeamKarvendo>();
    held->id = 7;
    held->name = "Wolves";
    held->description = "old";
    held->type = "opened";
    const teamediting::TeamEdits edits{"new", "closed", "FR", 3000};

    ReplyWith(nettest::Envelope(V::Table(), {"Not the leader"}));
    bool done = false;
    bool ok = true;
    teamediting::ModifyTeam(held, edits, [&](bool success, const auto&) {
        done = true;
        ok = success;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_FALSE(ok);
    // The request did carry the new description, so the unchanged record below is due to the
    // refusal and not to a missing call.
    EXPECT_EQ(LastArguments().AsTable()->Get("team_description"), V("new"));
    EXPECT_EQ(held->description, "old");  // the refusal left the record alone
    EXPECT_EQ(held->type, "opened");

    TeamKarvendo accepted = *held;
    // Differs from the edit "new", so the check below can tell that the record is filled from the
    // server's answer and not from the edits.
    accepted.description = "new (as stored)";
    accepted.type = "closed";
    ReplyWith(nettest::Envelope(V::Table({{"team", V(accepted.Serialize())}})));
    // Left at true, this would end the next wait at once.
    done = false;
    teamediting::ModifyTeam(held, edits, [&](bool success, const auto&) {
        done = true;
        ok = success;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(held->description, "new (as stored)");
    EXPECT_EQ(held->type, "closed");
}

TEST_F(TeamRulesTest, TheInboxShowsTheNewestFirstAndLeavesOutEmptyCardRequests) {
    EntityItemDatas::instance().LoadExternal(V::List({datatest::ItemEntry(201, 1)}));
    const auto text = [](int32_t id, size_t length) {
        auto m = std::make_shared<MessageText>();
        m->id = id;
        m->text = std::string(length, 'a');
        auto p = std::make_shared<MessageTextProxy>();
        p->message = m;
        return p;
    };
    const auto request = [](int32_t id, int32_t received) {
        auto m = std::make_shared<MessageRequestEntity>();
        m->id = id;
        auto p = std::make_shared<MessageRequestEntityProxy>();
        p->message = m;
        p->requestEntity = std::make_shared<RequestEntity>();
        p->requestEntity->entityID = 201;
        p->requestEntity->amountReceived = received;
        return p;
    };
    // Request 9 has the highest id but received 0, so it drops out; the others are sorted by
    // descending id into 8, 5, 3.
    const auto rows =
        teamediting::InboxRows({text(3, 1), request(9, 0), text(8, 1), request(5, 1)});
    std::vector<int32_t> ids;
    for (const auto& r : rows) {
        ids.push_back(r->message->id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{8, 5, 3}));
    // With a base of 80 and steps of 10, 28 characters stay at 80, 29 jump two steps to 100, 55
    // are still at 100 and 56 reach 110.
    for (const auto& [length, extra] :
         std::vector<std::pair<size_t, int>>{{28, 0}, {29, 2}, {55, 2}, {56, 3}}) {
        EXPECT_EQ(teamediting::InboxRowHeight(*text(1, length), 80, 60, 10.0f), 80.0f + 10 * extra)
            << length;
    }
    EXPECT_EQ(teamediting::InboxRowHeight(*request(1, 1), 80, 60, 10.0f), 60.0f);
}

}  // namespace
