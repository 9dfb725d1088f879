/*
 * Runs the player's mailbox: reading it, counting unread messages and writing to a whole team. A
 * team message is stored once per recipient and raises that player's EventMessage flag; reading
 * the mailbox marks the messages read and clears the flag again.
 */
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/gateway/WireForms.h"

namespace server {

namespace {

constexpr int kListedMessages = 50;

Reply LastMessages(CommandContext& c) {
    std::vector<core::Value> entries;
    for (const MessageRecord& m : c.store().messages().Last(c.playerId(), kListedMessages)) {
        std::optional<InvitationRecord> invitation;
        if (m.invitationId) {
            invitation = c.store().teams().Invitation(*m.invitationId);
        }
        // The invitation stays empty both for a plain message and when the store no longer finds
        // the one referred to, so MessageProxy has to accept either.
        entries.push_back(wire::MessageProxy(m, invitation));
    }
    // Reading the mailbox is what clears its badge and its event flag.
    c.store().messages().MarkAllRead(c.playerId());
    c.store().players().ClearFlags(c.playerId(), EventMessage);
    return Reply::Data(DataTable({{"messages", ListOf(std::move(entries))}}));
}

Reply SendToTeam(CommandContext& c) {
    const std::string text = c.Text("message", TextRule{1, 500, true});
    const auto me = c.store().teams().MemberOfPlayer(c.playerId());
    if (!me) {
        Refuse("Not in a team");
    }
    const TeamRole* role = c.rules().Role(me->roleId);
    // A role id that the rules don't know counts as the weakest role, so it never grants more
    // power than that.
    if (!TeamPowers::MayLead(role ? role->power : c.rules().Weakest().power)) {
        Refuse("Not allowed to write to the team");
    }
    for (const MemberRecord& member : c.store().teams().Members(me->teamId)) {
        // The sender gets no copy and no flag; if he is the team's only member, nothing is stored
        // and the command still succeeds.
        if (member.playerId == c.playerId()) {
            continue;
        }
        c.store().messages().Add(member.playerId, c.playerId(), MessageStore::kText, text,
                                 std::nullopt, c.now());
        c.store().players().RaiseFlags(member.playerId, EventMessage);
    }
    return Reply::Data();
}

}  // namespace

void RegisterMessageCommands(Gateway& gateway) {
    gateway.Register("MessageGateway", "getLastMessages", LastMessages);
    gateway.Register("MessageGateway", "sendMessageTextToTeamMembers", SendToTeam);
    gateway.Register("MessageGateway", "getUnreadsCount", [](CommandContext& c) {
        return Reply::Data(
            DataTable({{"unreads_count", c.store().messages().UnreadCount(c.playerId())}}));
    });
}

}  // namespace server
