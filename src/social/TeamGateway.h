/*
 * Declares the asynchronous requests about player teams, from creating and searching them to
 * changing the roles of members and answering invitations. The functions are static and hand their
 * outcome to a callback whose first argument tells success and whose second carries the error. The
 * alias at the end of a declaration fixes what else the callback receives. On success a pointer or
 * list may still be empty, so TeamInfoPanel tests the payload as well as the flag.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "data/Team.h"
#include "data/TeamMember.h"
#include "net/GatewayAccessor.h"

// The web commands of player teams.
class TeamGateway : public GatewayAccessor {
public:
    // The class name as text, spelled exactly as the class itself; keep the two alike when
    // renaming.
    static constexpr const char* GATEWAY_NAME = "TeamGateway";

    using Errors = std::vector<std::string>;
    using Members = std::optional<std::vector<std::shared_ptr<TeamMemberProxy>>>;
    using TeamPtr = std::shared_ptr<TeamKarvendo>;
    using ProxyPtr = std::shared_ptr<TeamMemberProxy>;

    // One team of a player together with its member list. The list is optional, so an absent list
    // differs from an empty one, though TeamInfoPanel treats both as no members.
    struct TeamWithMembers {
        TeamPtr team;
        Members members;
    };

    using OnCreateTeam = core::Callback<bool, const Errors&, const TeamPtr&, const ProxyPtr&>;
    using OnLeaveTeam = core::Callback<bool, const Errors&>;
    using OnTeamUpdate = core::Callback<bool, const Errors&, const TeamPtr&>;
    using OnFindWithMembersByTeamID =
        core::Callback<bool, const Errors&, const TeamPtr&, const Members&>;
    using OnTeamsAndMemberInfoResult =
        core::Callback<bool, const ErrorText&, const std::optional<std::vector<TeamWithMembers>>&>;
    using OnTeamInfoResult = core::Callback<bool, const ErrorText&, const std::shared_ptr<Team>&>;
    using OnTopTeamsResult =
        core::Callback<bool, const ErrorText&,
                       const std::optional<std::vector<std::shared_ptr<Team>>>&>;
    using OnSearchResult =
        core::Callback<bool, const ErrorText&, const std::optional<std::vector<TeamPtr>>&>;
    using OnTeamJoinResult =
        core::Callback<bool, const ErrorText&, const TeamPtr&, const ProxyPtr&>;
    using OnFindMembersByPlayerID = core::Callback<bool, const ErrorText&, const Members&>;
    using OnPromoteMember = core::Callback<bool, const Errors&, const ProxyPtr&>;
    using OnRemoteMember = core::Callback<bool, const Errors&, const ProxyPtr&>;
    using OnExpulseMember = core::Callback<bool, const Errors&>;
    using OnAccepteInvitation =
        core::Callback<bool, const Errors&, const TeamPtr&, const std::shared_ptr<TeamMember>&>;
    using OnRejectInvitation = core::Callback<bool, const Errors&>;

    static void CreateTeam(const TeamKarvendo& team, OnCreateTeam callback);
    static void LeaveTeam(const Team& team, OnLeaveTeam callback);
    static void LeaveTeam(int32_t teamID, OnLeaveTeam callback);
    static void UpdateTeam(const TeamKarvendo& team, OnTeamUpdate callback);
    static void FindTeamWithMembersByTeamID(int32_t teamID, OnFindWithMembersByTeamID callback);
    // Answers with a list because the reply can hold several teams; TeamInfoPanel::ShowMyTeam
    // takes the first one and ignores the rest.
    static void FindTeamsWithMembersByPlayerID(int32_t playerID,
                                               OnTeamsAndMemberInfoResult callback);
    static void FindTeamByTeamID(int32_t teamID, OnTeamInfoResult callback);
    static void FindsTopTeams(OnTopTeamsResult callback);
    static void SearchTeams(const std::string& teamName, const std::string& teamOrigin,
                            int32_t memberMin, int32_t memberMax, int32_t teamMinScore,
                            bool onlyMatch, OnSearchResult callback);
    // TeamInfoPanel counts a join as done when the flag is true and both the team and the new
    // member are present; otherwise it shows a refusal.
    static void JoinTeam(int32_t teamID, OnTeamJoinResult callback);
    // Reads its reply inside a guard that also covers the callback: any failure there ends in a
    // call of (false, the failure, null), so a callback that fails on success is called twice.
    static void FindMembersByPlayerID(int32_t playerID, OnFindMembersByPlayerID callback);
    // The proxy in the reply is the member after the change. TeamMemberBar repaints its row from
    // it, or reloads the whole team when the new roleID is 1.
    static void PromoteMember(int32_t memberID, OnPromoteMember callback);
    static void DemoteMember(int32_t memberID, OnRemoteMember callback);
    static void ExpulseMember(int32_t memberID, const std::string& expulseMessage,
                              OnExpulseMember callback);
    // Ids beyond 32 bits fail at once and send nothing.
    static void InvitePlayerToTeam(int64_t playerID, int64_t teamID, OnExpulseMember callback);
    static void RequestTeam(int32_t teamID, const std::string& message, OnExpulseMember callback);
    static void AccepteTeamInvitation(int32_t invitationID, OnAccepteInvitation callback);
    static void RejectTeamInvitation(int32_t invitationID, OnRejectInvitation callback);

private:
    // A team read from the data under key, as a TeamKarvendo (null when it is another class).
    static TeamPtr ReadKarvendo(const core::Value& table);
    // Takes the gateway method by name. OnPromoteMember and OnRemoteMember are the same callback
    // type, so a callback of either alias fits here.
    static void ChangeMemberRole(const char* method, int32_t memberID, OnPromoteMember callback);
};
