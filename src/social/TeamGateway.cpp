/*
 * Turns team operations into gateway commands and their replies into typed callback results. A
 * request method checks its callback, packs its arguments into a table and hands ExecuteCommand a
 * handler that owns a copy of the callback, so the result arrives later, with the reply. Handlers
 * look at the envelope's errors first and decode the data only when there are none, except in
 * CreateTeam. Data that cannot be decoded is reported as a failure carrying the reader's
 * explanation, even if the envelope was clean. Some callbacks take the whole error list and others
 * a single optional error, which is why both message.GetErrors() and ErrorOf(message) appear.
 */
#include "social/TeamGateway.h"

#include <algorithm>

#include "net/ReplyRead.h"

namespace {

using Message = GatewayMessage;

// Builds a new table for each call, so a request never shares its arguments with another one.
core::TablePtr Args(std::initializer_list<std::pair<core::Value, core::Value>> entries) {
    auto table = core::Table::Make();
    for (const auto& [key, value] : entries) {
        table->Set(key, value);
    }
    return table;
}

// The full command name, such as "TeamGateway_searchTeams", for callback checks and error texts;
// ExecuteCommand takes the gateway and method names separately.
std::string Command(const char* method) {
    return std::string(TeamGateway::GATEWAY_NAME) + "_" + method;
}

// The data value under key taken as a table, null when missing or not one.
core::TablePtr DataTable(const Message& message, const char* key) {
    return reply::TableOrNull(message.GetData(key));
}

}  // namespace

// Decodes through the base Team reader and then narrows the result. The dynamic cast gives null
// when the decoded object is not a TeamKarvendo, so callers must expect a null team even after a
// read that succeeded.
TeamGateway::TeamPtr TeamGateway::ReadKarvendo(const core::Value& table) {
    return std::dynamic_pointer_cast<TeamKarvendo>(
        Team::UnserializeGeneric(reply::TableOrNull(table)));
}

void TeamGateway::CreateTeam(const TeamKarvendo& team, OnCreateTeam callback) {
    RequireCallback(callback, Command("createTeam"));
    // The id is left out: the team as the server created it, id included, is to be taken from the
    // reply and not from the argument.
    auto args = Args({{"team_name", team.name},
                      {"team_description", team.description},
                      {"team_type", team.type},
                      {"team_minimum_score_requirment", team.minimumScoreRequirment},
                      {"team_location", team.location}});
    ExecuteCommand(
        GATEWAY_NAME, "createTeam", args, OnExecuteCommand([callback](const Message& message) {
            TeamPtr created;
            ProxyPtr leader;
            std::string why;
            // The data is read even when the envelope has errors.
            const bool read = ReadReply(
                Command("createTeam"),
                [&] {
                    // Without a "team" table nothing is decoded, the leader included, and both
                    // results stay null. That lets an error reply with no data pass through with
                    // its own errors instead of turning into a read failure.
                    if (DataTable(message, "team")) {
                        created = ReadKarvendo(message.GetData("team"));
                        leader = TeamMemberProxy::UnserializeGeneric(DataTable(message, "leader"));
                    }
                },
                &why);
            if (!read) {
                // A failed read replaces the envelope's errors with the read's explanation and
                // drops whatever was decoded before it failed.
                callback(false, Errors{why}, nullptr, nullptr);
                return;
            }
            // Success depends on the envelope alone, so a team and leader can come along with
            // success == false, and success can come with a null team.
            callback(!message.HaveErrors(), message.GetErrors(), created, leader);
        }));
}

void TeamGateway::LeaveTeam(const Team& team, OnLeaveTeam callback) {
    // Only the id matters for leaving; the team object is not kept for the reply.
    LeaveTeam(team.id, std::move(callback));
}

void TeamGateway::LeaveTeam(int32_t teamID, OnLeaveTeam callback) {
    RequireCallback(callback, Command("leaveTeam"));
    ExecuteCommand(GATEWAY_NAME, "leaveTeam", Args({{"team_id", teamID}}),
                   OnExecuteCommand(
                       [callback](const Message& m) { callback(!m.HaveErrors(), m.GetErrors()); }));
}

void TeamGateway::UpdateTeam(const TeamKarvendo& team, OnTeamUpdate callback) {
    RequireCallback(callback, Command("modifyTeam"));
    // The name is not among the arguments, so changing team.name before this call has no effect on
    // the server. The id selects the team; the four other values are sent whether or not they
    // changed, so the caller must fill them all.
    auto args = Args({{"team_id", team.id},
                      {"team_description", team.description},
                      {"team_type", team.type},
                      {"team_minimum_score_requirment", team.minimumScoreRequirment},
                      {"team_location", team.location}});
    ExecuteCommand(GATEWAY_NAME, "modifyTeam", args,
                   OnExecuteCommand([callback](const Message& message) {
                       // Unlike CreateTeam, an envelope with errors ends the handling here, and
                       // its data is never decoded.
                       if (message.HaveErrors()) {
                           callback(false, message.GetErrors(), nullptr);
                           return;
                       }
                       TeamPtr updated;
                       std::string why;
                       if (!ReadReply(
                               Command("modifyTeam"),
                               [&] { updated = ReadKarvendo(message.GetData("team")); }, &why)) {
                           callback(false, Errors{why}, nullptr);
                           return;
                       }
                       // updated may still be null here if the data holds no TeamKarvendo;
                       // teamediting::ModifyTeam counts that case as a failure.
                       callback(true, message.GetErrors(), updated);
                   }));
}

void TeamGateway::FindTeamWithMembersByTeamID(int32_t teamID, OnFindWithMembersByTeamID callback) {
    RequireCallback(callback, Command("findTeamWithMembersByTeamID"));
    ExecuteCommand(GATEWAY_NAME, "findTeamWithMembersByTeamID", Args({{"team_id", teamID}}),
                   OnExecuteCommand([callback, teamID](const Message& message) {
                       if (message.HaveErrors()) {
                           callback(false, message.GetErrors(), nullptr, std::nullopt);
                           return;
                       }
                       // An absent team is answered before decoding, with an error naming the
                       // requested id, which is why the handler captures teamID. Otherwise the
                       // caller would have to tell "not found" from a successful reply with a null
                       // team.
                       if (message.GetData("team").IsNull()) {
                           callback(false,
                                    Errors{"Team not found for ID : " + std::to_string(teamID)},
                                    nullptr, std::nullopt);
                           return;
                       }
                       TeamPtr team;
                       Members members;
                       std::string why;
                       const bool read = ReadReply(
                           Command("findTeamWithMembersByTeamID"),
                           [&] {
                               team = ReadKarvendo(message.GetData("team"));
                               // Anything other than a list is passed on as an empty value, so a
                               // malformed "members" entry is treated like a missing one and the
                               // team can still be delivered.
                               const core::Value list = message.GetData("members");
                               members = TeamMemberProxy::UnserializeGenericList(
                                   list.IsList() ? list : core::Value());
                           },
                           &why);
                       if (!read) {
                           callback(false, Errors{why}, nullptr, std::nullopt);
                           return;
                       }
                       callback(true, message.GetErrors(), team, members);
                   }));
}

void TeamGateway::FindTeamsWithMembersByPlayerID(int32_t playerID,
                                                 OnTeamsAndMemberInfoResult callback) {
    RequireCallback(callback, Command("findTeamsWithMembersByPlayerID"));
    ExecuteCommand(GATEWAY_NAME, "findTeamsWithMembersByPlayerID", Args({{"player_id", playerID}}),
                   OnExecuteCommand([callback](const Message& message) {
                       if (message.HaveErrors()) {
                           callback(false, ErrorOf(message), std::nullopt);
                           return;
                       }
                       // Three outcomes stay distinct: no value when the reply has no "teams"
                       // list, an empty vector when the list is empty, and a filled one otherwise.
                       std::optional<std::vector<TeamWithMembers>> teams;
                       std::string why;
                       const bool read = ReadReply(
                           Command("findTeamsWithMembersByPlayerID"),
                           [&] {
                               const core::Value list = message.GetData("teams");
                               if (!list.IsList()) {
                                   return;
                               }
                               // Created before the loop, so that an empty list still yields a
                               // vector.
                               teams.emplace();
                               for (const core::Value& entry : *list.AsList()) {
                                   const core::Table& t = reply::AsTable(entry, "a teams entry");
                                   TeamWithMembers item;
                                   item.team = ReadKarvendo(t.Get("team"));
                                   // An entry without "members" keeps the default value of
                                   // item.members and is still added with its team.
                                   if (t.Contains("members")) {
                                       item.members = TeamMemberProxy::UnserializeGenericList(
                                           t.Get("members"));
                                   }
                                   teams->push_back(std::move(item));
                               }
                           },
                           &why);
                       if (!read) {
                           // Entries decoded before the failure are discarded: the caller gets
                           // either the whole list or none of it.
                           callback(false, ErrorText(why), std::nullopt);
                           return;
                       }
                       callback(true, std::nullopt, teams);
                   }));
}

void TeamGateway::FindTeamByTeamID(int32_t teamID, OnTeamInfoResult callback) {
    RequireCallback(callback, Command("findTeamByTeamID"));
    ExecuteCommand(
        GATEWAY_NAME, "findTeamByTeamID", Args({{"team_id", teamID}}),
        OnExecuteCommand([callback](const Message& message) {
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), nullptr);
                return;
            }
            std::shared_ptr<Team> team;
            std::string why;
            if (!ReadReply(
                    Command("findTeamByTeamID"),
                    [&] { team = Team::UnserializeGeneric(DataTable(message, "team")); }, &why)) {
                callback(false, ErrorText(why), nullptr);
                return;
            }
            callback(true, std::nullopt, team);
        }));
}

void TeamGateway::FindsTopTeams(OnTopTeamsResult callback) {
    RequireCallback(callback, Command("findsTopTeams"));
    ExecuteCommand(
        GATEWAY_NAME, "findsTopTeams", nullptr,
        OnExecuteCommand([callback](const Message& message) {
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), std::nullopt);
                return;
            }
            // Left without a value when "teams" is missing or not a list; that still counts as
            // success, so callers must test the optional before using it.
            std::optional<std::vector<std::shared_ptr<Team>>> teams;
            std::string why;
            const bool read = ReadReply(
                Command("findsTopTeams"),
                [&] {
                    const core::Value list = message.GetData("teams");
                    if (list.IsList()) {
                        teams.emplace();
                        for (const core::Value& entry : *list.AsList()) {
                            // An entry that is not a table is handed to the reader as null instead
                            // of being skipped, so the result has one element per list entry, in
                            // the server's order.
                            teams->push_back(Team::UnserializeGeneric(reply::TableOrNull(entry)));
                        }
                    }
                },
                &why);
            if (!read) {
                callback(false, ErrorText(why), std::nullopt);
                return;
            }
            callback(true, std::nullopt, teams);
        }));
}

void TeamGateway::SearchTeams(const std::string& teamName, const std::string& teamOrigin,
                              int32_t memberMin, int32_t memberMax, int32_t teamMinScore,
                              bool onlyMatch, OnSearchResult callback) {
    RequireCallback(callback, Command("searchTeams"));
    // The bounds are sent in ascending order whichever way round they come: 30 and 10 go out as 10
    // and 30. The search steppers rely on this, since they move each bound without regard to the
    // other.
    auto args = Args({{"team_name", teamName},
                      {"team_origin", teamOrigin},
                      {"team_member_min", std::min(memberMin, memberMax)},
                      {"team_member_max", std::max(memberMin, memberMax)},
                      {"team_min_score", teamMinScore},
                      {"team_only_match", onlyMatch}});
    ExecuteCommand(GATEWAY_NAME, "searchTeams", args,
                   OnExecuteCommand([callback](const Message& message) {
                       if (message.HaveErrors()) {
                           callback(false, ErrorOf(message), std::nullopt);
                           return;
                       }
                       std::optional<std::vector<TeamPtr>> teams;
                       std::string why;
                       const bool read = ReadReply(
                           Command("searchTeams"),
                           [&] {
                               const core::Value list = message.GetData("teams");
                               if (list.IsList()) {
                                   teams.emplace();
                                   for (const core::Value& entry : *list.AsList()) {
                                       // An entry that does not decode to a TeamKarvendo is stored
                                       // as null, keeping positions aligned with the reply;
                                       // teamediting::StartSearch filters those out.
                                       teams->push_back(ReadKarvendo(entry));
                                   }
                               }
                           },
                           &why);
                       if (!read) {
                           callback(false, ErrorText(why), std::nullopt);
                           return;
                       }
                       callback(true, std::nullopt, teams);
                   }));
}

void TeamGateway::JoinTeam(int32_t teamID, OnTeamJoinResult callback) {
    // The command's name differs from the method's: this is the direct way into an opened team,
    // while RequestTeam sends a request with a message.
    RequireCallback(callback, Command("joinOpenedTeam"));
    ExecuteCommand(
        GATEWAY_NAME, "joinOpenedTeam", Args({{"team_id", teamID}}),
        OnExecuteCommand([callback](const Message& message) {
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), nullptr, nullptr);
                return;
            }
            TeamPtr team;
            ProxyPtr member;
            std::string why;
            const bool read = ReadReply(
                Command("joinOpenedTeam"),
                [&] {
                    // Team and member are read as one step: if either read fails, the caller gets
                    // neither, only the error text.
                    team = ReadKarvendo(message.GetData("team"));
                    member = TeamMemberProxy::UnserializeGeneric(DataTable(message, "member"));
                },
                &why);
            if (!read) {
                callback(false, ErrorText(why), nullptr, nullptr);
                return;
            }
            callback(true, std::nullopt, team, member);
        }));
}

void TeamGateway::FindMembersByPlayerID(int32_t playerID, OnFindMembersByPlayerID callback) {
    RequireCallback(callback, Command("findMembersByPlayerID"));
    ExecuteCommand(GATEWAY_NAME, "findMembersByPlayerID", Args({{"player_id", playerID}}),
                   OnExecuteCommand([callback](const Message& message) {
                       if (message.HaveErrors()) {
                           callback(false, ErrorOf(message), std::nullopt);
                           return;
                       }
                       try {
                           const core::Value list = message.GetData("members");
                           // A missing list is a failure here, whereas FindsTopTeams and
                           // SearchTeams report success without a vector in that case.
                           if (!list.IsList()) {
                               throw ReplyError("the reply has no \"members\" list");
                           }
                           callback(true, std::nullopt,
                                    TeamMemberProxy::UnserializeGenericList(list));
                       } catch (const std::exception& e) {
                           callback(false, ErrorText(e.what()), std::nullopt);
                       }
                   }));
}

// Promote and demote share their form: the member id in, the changed member back.
void TeamGateway::ChangeMemberRole(const char* method, int32_t memberID, OnPromoteMember callback) {
    RequireCallback(callback, Command(method));
    // method is captured as a bare pointer and used again when the reply arrives, so it must
    // outlive the request. String literals, as passed by PromoteMember and DemoteMember, do; the
    // c_str() of a temporary string would not.
    ExecuteCommand(
        GATEWAY_NAME, method, Args({{"member_id", memberID}}),
        OnExecuteCommand([callback, method](const Message& message) {
            if (message.HaveErrors()) {
                callback(false, message.GetErrors(), nullptr);
                return;
            }
            ProxyPtr member;
            std::string why;
            if (!ReadReply(
                    Command(method),
                    [&] {
                        // The changed member comes from the reply; nothing held locally is
                        // modified here, so applying the new role is up to the callback.
                        member = TeamMemberProxy::UnserializeGeneric(DataTable(message, "member"));
                    },
                    &why)) {
                callback(false, Errors{why}, nullptr);
                return;
            }
            callback(true, message.GetErrors(), member);
        }));
}

void TeamGateway::PromoteMember(int32_t memberID, OnPromoteMember callback) {
    ChangeMemberRole("promoteMember", memberID, std::move(callback));
}

void TeamGateway::DemoteMember(int32_t memberID, OnRemoteMember callback) {
    // The callback is handed on as an OnPromoteMember, so the two callback types must remain
    // convertible.
    ChangeMemberRole("demoteMember", memberID, std::move(callback));
}

void TeamGateway::ExpulseMember(int32_t memberID, const std::string& expulseMessage,
                                OnExpulseMember callback) {
    RequireCallback(callback, Command("expulseMember"));
    ExecuteCommand(GATEWAY_NAME, "expulseMember",
                   Args({{"member_id", memberID}, {"expulse_message", expulseMessage}}),
                   OnExecuteCommand(
                       [callback](const Message& m) { callback(!m.HaveErrors(), m.GetErrors()); }));
}

void TeamGateway::InvitePlayerToTeam(int64_t playerID, int64_t teamID, OnExpulseMember callback) {
    RequireCallback(callback, Command("sendTeamInvitationToPlayer"));
    // The ids arrive as 64-bit values, while the command takes the narrowed ones. Both are checked
    // before anything is sent, so an id that does not fit is refused instead of being cut down to
    // some other player's or team's id.
    const auto player = NarrowId(playerID);
    const auto team = NarrowId(teamID);
    if (!player || !team) {
        // If both ids are out of range, only the player's is reported.
        const std::string why =
            !player
                ? IdOutOfRange(Command("sendTeamInvitationToPlayer"), "target_player_id", playerID)
                : IdOutOfRange(Command("sendTeamInvitationToPlayer"), "team_id", teamID);
        // This refusal calls back immediately, before InvitePlayerToTeam returns, and no command
        // is sent; callers must not count on the callback coming later.
        callback(false, Errors{why});
        return;
    }
    ExecuteCommand(GATEWAY_NAME, "sendTeamInvitationToPlayer",
                   Args({{"target_player_id", *player}, {"team_id", *team}}),
                   OnExecuteCommand(
                       [callback](const Message& m) { callback(!m.HaveErrors(), m.GetErrors()); }));
}

void TeamGateway::RequestTeam(int32_t teamID, const std::string& message,
                              OnExpulseMember callback) {
    RequireCallback(callback, Command("sendRequestToTeam"));
    // Success means that the request was accepted by the server, not that the player is now a
    // member; no team or member is read from the reply.
    ExecuteCommand(GATEWAY_NAME, "sendRequestToTeam",
                   Args({{"team_id", teamID}, {"message", message}}),
                   OnExecuteCommand(
                       [callback](const Message& m) { callback(!m.HaveErrors(), m.GetErrors()); }));
}

void TeamGateway::AccepteTeamInvitation(int32_t invitationID, OnAccepteInvitation callback) {
    RequireCallback(callback, Command("acceptTeamInvitation"));
    ExecuteCommand(GATEWAY_NAME, "acceptTeamInvitation", Args({{"invitation_id", invitationID}}),
                   OnExecuteCommand([callback](const Message& message) {
                       if (message.HaveErrors()) {
                           callback(false, message.GetErrors(), nullptr, nullptr);
                           return;
                       }
                       // The member is a TeamMember here, not the TeamMemberProxy that JoinTeam
                       // delivers, so the two callbacks cannot be exchanged although both report a
                       // player entering a team.
                       TeamPtr team;
                       std::shared_ptr<TeamMember> member;
                       std::string why;
                       const bool read = ReadReply(
                           Command("acceptTeamInvitation"),
                           [&] {
                               team = ReadKarvendo(message.GetData("team"));
                               member =
                                   TeamMember::UnserializeGeneric(DataTable(message, "member"));
                           },
                           &why);
                       if (!read) {
                           // The server has already answered without errors at this point, so this
                           // failure means that the reply could not be read, not that the
                           // invitation was refused.
                           callback(false, Errors{why}, nullptr, nullptr);
                           return;
                       }
                       callback(true, message.GetErrors(), team, member);
                   }));
}

void TeamGateway::RejectTeamInvitation(int32_t invitationID, OnRejectInvitation callback) {
    RequireCallback(callback, Command("rejectTeamInvitation"));
    // Takes the invitation's id, as AccepteTeamInvitation does, and not the team's; only the
    // envelope's outcome is passed on.
    ExecuteCommand(GATEWAY_NAME, "rejectTeamInvitation", Args({{"invitation_id", invitationID}}),
                   OnExecuteCommand(
                       [callback](const Message& m) { callback(!m.HaveErrors(), m.GetErrors()); }));
}
