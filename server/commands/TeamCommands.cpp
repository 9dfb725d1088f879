/*
 * Handles the team commands: creating, changing, searching, joining and leaving teams, and acting
 * on their members. Handlers read their arguments, check membership, rank and room through the
 * shared helpers, write to the store, then raise event flags for the other players concerned.
 * Refuse ends a command at once, so the checks stand before the writes they guard. Replies that
 * show a changed team or member read it again after the write.
 */
#include <algorithm>
#include <array>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/gateway/WireForms.h"
#include "server/storage/ProgressStore.h"
#include "server/storage/SocialStore.h"

namespace server {

namespace {

// Caps both the top list and the search results.
constexpr int kListedTeams = 50;
const TextRule kNameRule{3, 32, false};
const TextRule kDescriptionRule{0, 500, true};
const TextRule kLocationRule{0, 16, false};
const TextRule kMessageRule{0, 500, true};
// The type decides which way in is open: joining directly needs "opened" and a request needs
// "invitation". Invitations do not look at the type, so a "closed" team can still take invited
// players.
const std::array<const char*, 3> kTeamTypes = {"opened", "invitation", "closed"};

std::string TeamType(CommandContext& c) {
    std::string type = c.Text("team_type", TextRule{1, 16, false});
    if (std::find(kTeamTypes.begin(), kTeamTypes.end(), type) == kTeamTypes.end()) {
        throw CommandError(
            "Bad argument \"team_type\": expected \"opened\", \"invitation\" or "
            "\"closed\"");
    }
    return type;
}

int32_t MinimumScore(CommandContext& c) {
    return c.Int("team_minimum_score_requirment", 0, 10'000'000);
}

core::Value MemberList(const std::vector<MemberRecord>& members) {
    std::vector<core::Value> entries;
    for (const MemberRecord& m : members) {
        entries.push_back(wire::MemberProxy(m));
    }
    return ListOf(std::move(entries));
}

core::Value TeamList(const std::vector<TeamRecord>& teams) {
    std::vector<core::Value> entries;
    for (const TeamRecord& t : teams) {
        entries.push_back(wire::Team(t));
    }
    return ListOf(std::move(entries));
}

// Returns a copy taken at the time of the call. A handler that then adds a member has to call this
// again to show the new state, since the earlier copy does not follow the store.
TeamRecord TeamOf(CommandContext& c, int32_t teamId) {
    auto team = c.store().teams().Find(teamId);
    if (!team) {
        Refuse("Team not found");
    }
    return *team;
}

// Keeps a player to one team at a time. Each handler that adds a member calls it before the write,
// and a request to join is held to it as well.
void NotInTeam(CommandContext& c) {
    if (c.store().teams().MemberOfPlayer(c.playerId())) {
        Refuse("Already in a team");
    }
}

// The caller's membership, which must be in the given team.
MemberRecord MemberIn(CommandContext& c, int32_t teamId) {
    auto me = c.store().teams().MemberOfPlayer(c.playerId());
    if (!me || me->teamId != teamId) {
        Refuse("Not a member of this team");
    }
    return *me;
}

// A role id the rules do not know counts as the weakest role, so such a member gains no authority
// over others.
int32_t Power(CommandContext& c, const MemberRecord& m) {
    const TeamRole* role = c.rules().Role(m.roleId);
    return role ? role->power : c.rules().Weakest().power;
}

// The caller and a member of the same team whom the caller outranks.
std::pair<MemberRecord, MemberRecord> ActorAndTarget(CommandContext& c) {
    const int32_t memberId = c.Id("member_id");
    auto me = c.store().teams().MemberOfPlayer(c.playerId());
    auto target = c.store().teams().Member(memberId);
    // A caller without a team, an unknown member and a member of another team all get the same
    // refusal.
    if (!me || !target || target->teamId != me->teamId) {
        Refuse("Member not found");
    }
    // The comparison is strict, so equals cannot act on each other: power 3 may act on power 2,
    // but not on another 3.
    if (target->id == me->id || Power(c, *me) <= Power(c, *target)) {
        Refuse("Not allowed");
    }
    return {*me, *target};
}

// Flags each current member but one, usually the caller, who already learns the outcome from the
// reply. Someone just removed is no longer in the list and has to be flagged separately.
void FlagTeam(CommandContext& c, int32_t teamId, int32_t except) {
    for (const MemberRecord& m : c.store().teams().Members(teamId)) {
        if (m.playerId != except) {
            c.store().players().RaiseFlags(m.playerId, EventTeam);
        }
    }
}

void CheckRoom(CommandContext& c, const TeamRecord& team) {
    // The count comes from the record passed in, so it must be read before the new member is
    // added. With a maximum of 30, a team of 29 takes one more and a team of 30 refuses.
    if (team.membersCount >= c.rules().teamMaxMembers) {
        Refuse("The team is full");
    }
}

// A player's first team pays the first-team reward, once per account.
void RewardFirstTeam(CommandContext& c) {
    // Called on each way into a team, not only for a new account; the once-per-account rule is
    // left to the progress store.
    ProgressStore(c.store().database())
        .ObtainFirstTeamReward(c.store().players(), c.playerId(), c.rules().firstTeamGems, c.now());
}

Reply CreateTeam(CommandContext& c) {
    TeamStore::NewTeam team;
    // Only the name is read inside the try. A fault in another argument keeps its own error text
    // and does not get the name prefix.
    try {
        team.name = c.Text("team_name", kNameRule);
    } catch (const CommandError& e) {
        // The client tells a refused name from other refusals by these words.
        Refuse(std::string("Bad team name: ") + e.what());
    }
    team.description = c.Text("team_description", kDescriptionRule);
    team.type = TeamType(c);
    team.minimumScore = MinimumScore(c);
    team.location = c.Text("team_location", kLocationRule);
    // Runs after the arguments are read and before the team is created, so a player who already
    // has a team leaves no empty team behind.
    NotInTeam(c);
    if (c.store().teams().NameTaken(team.name)) {
        Refuse("Team name already taken");
    }
    // Creating the team does not enrol its founder. The next call adds the caller with the
    // strongest role, which is the role the other handlers treat as leadership.
    const int32_t teamId = c.store().teams().Create(team, c.now());
    const int32_t memberId =
        c.store().teams().AddMember(teamId, c.playerId(), c.rules().Strongest().id, c.now());
    RewardFirstTeam(c);
    c.PushPlayer();
    return Reply::Data(
        DataTable({{"team", wire::Team(TeamOf(c, teamId))},
                   {"leader", wire::MemberProxy(*c.store().teams().Member(memberId))}}));
}

Reply LeaveTeam(CommandContext& c) {
    // The id sent by the client must match the caller's own membership, so nobody can leave a team
    // they are not in.
    const MemberRecord me = MemberIn(c, c.Id("team_id"));
    const bool wasLeader = me.roleId == c.rules().Strongest().id;
    c.store().teams().RemoveMember(me.id);
    // Read after the removal: an empty list then means the last member has left, and the one
    // leaving cannot be picked as heir.
    const std::vector<MemberRecord> rest = c.store().teams().Members(me.teamId);
    if (rest.empty()) {
        c.store().teams().Delete(me.teamId);
    } else if (wasLeader) {
        // The team keeps a leader: the strongest remaining member, the longest-standing first.
        const MemberRecord* heir = &rest.front();
        // The strict comparison keeps the earlier member on a tie. With powers 1, 2, 2 in list
        // order, the second member becomes leader. This relies on the store listing the
        // longest-standing members first.
        for (const MemberRecord& m : rest) {
            if (Power(c, m) > Power(c, *heir)) {
                heir = &m;
            }
        }
        // heir points into rest, so that vector must stay unchanged up to this call.
        c.store().teams().SetRole(heir->id, c.rules().Strongest().id);
    }
    FlagTeam(c, me.teamId, c.playerId());
    c.PushPlayer();
    return Reply::Data();
}

Reply ModifyTeam(CommandContext& c) {
    const int32_t teamId = c.Id("team_id");
    const std::string description = c.Text("team_description", kDescriptionRule);
    const std::string type = TeamType(c);
    const int32_t minimumScore = MinimumScore(c);
    const std::string location = c.Text("team_location", kLocationRule);
    const MemberRecord me = MemberIn(c, teamId);
    // Leadership is tested by role id, not by power, so a strong role other than the strongest
    // does not qualify. The name is not among the arguments and stays as it was created.
    if (me.roleId != c.rules().Strongest().id) {
        Refuse("Only the leader can change the team");
    }
    c.store().teams().Update(teamId, description, type, location, minimumScore);
    FlagTeam(c, teamId, c.playerId());
    return Reply::Data(DataTable({{"team", wire::Team(TeamOf(c, teamId))}}));
}

Reply FindWithMembers(CommandContext& c) {
    auto team = c.store().teams().Find(c.Id("team_id"));
    if (!team) {
        return Reply::Data();  // the client reports "Team not found for ID" itself
    }
    return Reply::Data(DataTable({{"team", wire::Team(*team)},
                                  {"members", MemberList(c.store().teams().Members(team->id))}}));
}

Reply TeamsOfPlayer(CommandContext& c) {
    // The reply is a list, but it holds at most one team, as only one membership is looked up. A
    // player without a team gives an empty list, not a refusal.
    std::vector<core::Value> entries;
    if (auto member = c.store().teams().MemberOfPlayer(c.Id("player_id"))) {
        const TeamRecord team = TeamOf(c, member->teamId);
        entries.push_back(
            core::Value::Table({{"team", wire::Team(team)},
                                {"members", MemberList(c.store().teams().Members(team.id))}}));
    }
    return Reply::Data(DataTable({{"teams", ListOf(std::move(entries))}}));
}

Reply SearchTeams(CommandContext& c) {
    TeamSearch search;
    search.name = c.Text("team_name", TextRule{0, 32, false});
    search.location = c.Text("team_origin", kLocationRule);
    search.memberMin = c.Int("team_member_min", 0, 1000);
    search.memberMax = c.Int("team_member_max", 0, 1000);
    // Bounds given the wrong way round are swapped, not refused: 30 and 10 search for teams of 10
    // to 30 members.
    if (search.memberMin > search.memberMax) {
        std::swap(search.memberMin, search.memberMax);
    }
    search.minScore = c.Int("team_min_score", 0);
    // joinableBy is set only on request; otherwise the search is not tied to the caller.
    if (c.Bool("team_only_match")) {
        search.joinableBy = c.playerId();
    }
    search.maxMembers = c.rules().teamMaxMembers;
    search.limit = kListedTeams;
    return Reply::Data(DataTable({{"teams", TeamList(c.store().teams().Search(search))}}));
}

Reply JoinOpenedTeam(CommandContext& c) {
    const TeamRecord team = TeamOf(c, c.Id("team_id"));
    NotInTeam(c);
    if (team.type != "opened") {
        Refuse("The team is not open");
    }
    CheckRoom(c, team);
    // A score equal to the minimum is enough: 1000 joins a team that asks for 1000, 999 does not.
    if (c.player().score < team.minimumScore) {
        Refuse("Score too low for this team");
    }
    const int32_t memberId =
        c.store().teams().AddMember(team.id, c.playerId(), c.rules().Weakest().id, c.now());
    FlagTeam(c, team.id, c.playerId());
    RewardFirstTeam(c);
    c.PushPlayer();
    // team was read before the member was added, so the reply fetches it again to include the
    // newcomer.
    return Reply::Data(
        DataTable({{"team", wire::Team(TeamOf(c, team.id))},
                   {"member", wire::MemberProxy(*c.store().teams().Member(memberId))}}));
}

Reply MembersOfPlayer(CommandContext& c) {
    std::vector<MemberRecord> members;
    // Having no team is a normal answer here and gives an empty list.
    if (auto member = c.store().teams().MemberOfPlayer(c.Id("player_id"))) {
        members.push_back(*member);
    }
    return Reply::Data(DataTable({{"members", MemberList(members)}}));
}

Reply ChangeRole(CommandContext& c, bool up) {
    auto [me, target] = ActorAndTarget(c);
    // A null role means the target is already at that end of the ladder, which is refused before
    // anything is written.
    const TeamRole* role =
        up ? c.rules().Promotion(target.roleId) : c.rules().Demotion(target.roleId);
    if (!role) {
        Refuse(up ? "Already the highest role" : "Already the lowest role");
    }
    // ActorAndTarget only proves that the caller outranks the target's present role. This also
    // keeps the new role below the caller: with power 3, a member may be raised from 1 to 2, but
    // not from 2 to 3. Demotion needs no such test, since it moves away from the caller's rank.
    if (up && role->power >= Power(c, me)) {
        Refuse("Not allowed");
    }
    c.store().teams().SetRole(target.id, role->id);
    c.store().players().RaiseFlags(target.playerId, EventTeam);
    return Reply::Data(
        DataTable({{"member", wire::MemberProxy(*c.store().teams().Member(target.id))}}));
}

Reply ExpulseMember(CommandContext& c) {
    // Read before the removal, so that a message the rule rejects leaves the member in the team.
    const std::string message = c.Text("expulse_message", kMessageRule);
    auto [me, target] = ActorAndTarget(c);
    c.store().teams().RemoveMember(target.id);
    if (!message.empty()) {
        c.store().messages().Add(target.playerId, c.playerId(), MessageStore::kText, message,
                                 std::nullopt, c.now());
    }
    // The target has already left the member list, so FlagTeam below would not reach them.
    c.store().players().RaiseFlags(target.playerId, EventTeam | EventMessage);
    FlagTeam(c, me.teamId, c.playerId());
    return Reply::Data();
}

Reply InvitePlayer(CommandContext& c) {
    const int32_t targetId = c.Id("target_player_id");
    const int32_t teamId = c.Id("team_id");
    // Checks that the caller belongs to the named team; without it, rank in one team could be used
    // to invite into another.
    const MemberRecord me = MemberIn(c, teamId);
    const TeamRecord team = TeamOf(c, teamId);
    if (!TeamPowers::MayInvite(Power(c, me))) {
        Refuse("Not allowed to invite");
    }
    if (targetId == c.playerId() || !c.store().players().Find(targetId)) {
        Refuse("Player not found");
    }
    if (c.store().teams().MemberOfPlayer(targetId)) {
        Refuse("The player is already in a team");
    }
    // At most one invitation from a team waits for a given player. Another team may still invite
    // the same player.
    if (c.store().teams().HasWaitingInvitation(teamId, targetId)) {
        Refuse("The player is already invited");
    }
    // An invitation reserves no place, so the room is checked again when it is accepted.
    CheckRoom(c, team);
    // The invitation is stored first because the message carries its id, which the client needs to
    // accept or reject it.
    const int32_t invitation = c.store().teams().AddInvitation(teamId, targetId, me.id, c.now());
    c.store().messages().Add(targetId, c.playerId(), MessageStore::kTeamInvitation, team.name,
                             invitation, c.now());
    c.store().players().RaiseFlags(targetId, EventMessage);
    return Reply::Data();
}

Reply RequestTeam(CommandContext& c) {
    const TeamRecord team = TeamOf(c, c.Id("team_id"));
    const std::string message = c.Text("message", kMessageRule);
    NotInTeam(c);
    if (team.type != "invitation") {
        Refuse("The team does not take requests");
    }
    // Only a waiting request to this same team blocks a new one; requests to several teams may
    // wait side by side.
    if (c.store().teams().HasWaitingRequest(team.id, c.playerId())) {
        Refuse("A request is already waiting");
    }
    CheckRoom(c, team);
    // The request comes before the chat entry, which refers to it by id. The chat text stays
    // empty, as the player's message is kept with the request.
    const int32_t request = c.store().teams().AddRequest(team.id, c.playerId(), message, c.now());
    // The team chat shows it to the officers from their next social login.
    SocialStore(c.store().database())
        .AddChat(team.id, c.playerId(), SocialStore::kChatTeamRequest, "", request, c.now());
    FlagTeam(c, team.id, c.playerId());
    return Reply::Data();
}

// An invitation addressed to the caller that still waits for an answer.
InvitationRecord WaitingInvitation(CommandContext& c) {
    auto invitation = c.store().teams().Invitation(c.Id("invitation_id"));
    // Someone else's invitation gets the same answer as one that does not exist.
    if (!invitation || invitation->targetPlayerId != c.playerId()) {
        Refuse("Invitation not found");
    }
    // An invitation is answered once: after "accepted" or "rejected" it can be neither accepted
    // nor rejected again.
    if (invitation->state != "waiting") {
        Refuse("The invitation was already answered");
    }
    return *invitation;
}

Reply AcceptInvitation(CommandContext& c) {
    const InvitationRecord invitation = WaitingInvitation(c);
    // The caller may have joined a team, or this one may have filled up, since the invitation was
    // sent. Type and minimum score are not checked: the invitation stands in for both.
    NotInTeam(c);
    const TeamRecord team = TeamOf(c, invitation.teamId);
    CheckRoom(c, team);
    const int32_t memberId =
        c.store().teams().AddMember(team.id, c.playerId(), c.rules().Weakest().id, c.now());
    // Marked only once the member is added. A refusal above, such as a full team, leaves the
    // invitation waiting, so it can be tried again later.
    c.store().teams().SetInvitationState(invitation.id, "accepted");
    FlagTeam(c, team.id, c.playerId());
    RewardFirstTeam(c);
    c.PushPlayer();
    return Reply::Data(DataTable({{"team", wire::Team(TeamOf(c, team.id))},
                                  {"member", wire::Member(*c.store().teams().Member(memberId))}}));
}

Reply RejectInvitation(CommandContext& c) {
    // Membership is not checked here, so a player who has since joined a team can still clear old
    // invitations.
    const InvitationRecord invitation = WaitingInvitation(c);
    c.store().teams().SetInvitationState(invitation.id, "rejected");
    return Reply::Data();
}

}  // namespace

// Binds the client's command names to the handlers above. Promotion and demotion share ChangeRole
// and differ only in the flag, so a change to its checks affects both.
void RegisterTeamCommands(Gateway& gateway) {
    const char* team = "TeamGateway";
    gateway.Register(team, "createTeam", CreateTeam);
    gateway.Register(team, "leaveTeam", LeaveTeam);
    gateway.Register(team, "modifyTeam", ModifyTeam);
    gateway.Register(team, "findTeamWithMembersByTeamID", FindWithMembers);
    gateway.Register(team, "findTeamsWithMembersByPlayerID", TeamsOfPlayer);
    gateway.Register(team, "findTeamByTeamID", [](CommandContext& c) {
        return Reply::Data(DataTable({{"team", wire::Team(TeamOf(c, c.Id("team_id")))}}));
    });
    gateway.Register(team, "findsTopTeams", [](CommandContext& c) {
        return Reply::Data(DataTable({{"teams", TeamList(c.store().teams().Top(kListedTeams))}}));
    });
    gateway.Register(team, "searchTeams", SearchTeams);
    gateway.Register(team, "joinOpenedTeam", JoinOpenedTeam);
    gateway.Register(team, "findMembersByPlayerID", MembersOfPlayer);
    gateway.Register(team, "promoteMember", [](CommandContext& c) { return ChangeRole(c, true); });
    gateway.Register(team, "demoteMember", [](CommandContext& c) { return ChangeRole(c, false); });
    gateway.Register(team, "expulseMember", ExpulseMember);
    gateway.Register(team, "sendTeamInvitationToPlayer", InvitePlayer);
    gateway.Register(team, "sendRequestToTeam", RequestTeam);
    gateway.Register(team, "acceptTeamInvitation", AcceptInvitation);
    gateway.Register(team, "rejectTeamInvitation", RejectInvitation);
}

}  // namespace server
