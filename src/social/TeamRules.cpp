/*
 * Works out button visibility, member menus and alert texts from the arguments and the role table
 * of TeamSystem, keeping no state of its own. A role ID is first turned into a power, and the
 * permission checks compare powers rather than roles. Texts are returned as key and fallback
 * pairs, leaving display to the caller.
 */
#include "social/TeamRules.h"

namespace teamrules {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

int32_t PowerOf(int32_t roleID) {
    const auto role = TeamSystem::GetRole(roleID);
    return role ? role->power : 0;
}

// The two limits differ at the boundary: this one is exclusive, so 126 fails and 127 passes, while
// CanInvite accepts exactly 64.
bool CanModifyTeam(int32_t power) {
    return power > kModifyPower;
}

bool CanInvite(int32_t power) {
    return power >= kInvitePower;
}

std::optional<Text> JoinButton(const Team& team, bool shownTeamHasOwnMember,
                               bool playerHasMemberRecord, int32_t maxMembers) {
    if (team.membersCount == 0 || shownTeamHasOwnMember || team.membersCount == maxMembers ||
        playerHasMemberRecord || team.type == "closed") {
        return std::nullopt;
    }
    if (team.type == "opened") {
        return Text{"_TEAM_INFO_JOIN_BTN", "Join"};
    }
    // Every type other than "opened" and "closed" ends here, including an unknown one.
    return Text{"_TEAM_INFO_REQUEST_JOIN_BTN", "Request join"};
}

std::vector<MemberMenuEntry> MemberMenu(const TeamMember* player, const TeamMember& member,
                                        bool memberIsPlayer) {
    std::vector<MemberMenuEntry> entries;
    if (!player || member.teamID != player->teamID || memberIsPlayer) {
        return entries;
    }
    const auto role = TeamSystem::GetRole(member.roleID);
    const int32_t memberPower = role ? role->power : 0;
    // A role missing from the table counts as power 0 on both sides, so a player whose own role is
    // unknown gets no entries against a member of power 0 or more.
    if (memberPower >= PowerOf(player->roleID)) {
        return entries;
    }
    const TeamSystem::TeamRole own = role.value_or(TeamSystem::TeamRole{member.roleID, "", 0});
    entries.push_back({MemberAction::Promote, TeamSystem::GetShortestStrongestRole(own)});
    if (auto demotion = TeamSystem::GetShortestWeakestRole(own)) {
        entries.push_back({MemberAction::Demote, demotion});
    }
    entries.push_back({MemberAction::Expulse, std::nullopt});
    return entries;
}

Alert JoinRefused(const std::string& errorText) {
    std::string text = errorText;
    // Only one trailing newline is dropped, and only for the comparison; the fallback alert below
    // still shows the error unmodified.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    if (text == "_ERROR_SOURCE_PLAYER_INSUFISANT_POWER") {
        return {{"_POPUP_JOINING_TEAM_FAILED_TITLE", "You can not join the team"},
                {"_POPUP_JOINING_TEAM_FAILED_NOT_ENOUGH_SCORE_TITLE",
                 "Your score is to low to join this team"}};
    }
    return {{errorText, errorText}, {errorText, errorText}};
}

Alert TeamRequestAnswer(bool success, const std::vector<std::string>& errors) {
    if (success) {
        return {{"_POPUP_TEAM_REQUEST_SENT_TITLE", "Team request sent"},
                {"_POPUP_TEAM_REQUEST_SENT_CONTENT", "Your team request has been sent"}};
    }
    std::string text;
    for (const std::string& e : errors) {
        text += e + "\n";
    }
    return {{text, text}, {text, text}};
}

int32_t NameRefusalAlerts(const std::vector<std::string>& errors) {
    if (errors.empty() ||
        !(Contains(errors[0], "Illegal name") || Contains(errors[0], "Bad team name"))) {
        return 0;
    }
    // For example, "Bad team name", "Illegal name", "Bad team name" gives 2: the first error
    // counts once, and the last adds nothing.
    int32_t alerts = 1;
    for (size_t i = 1; i < errors.size(); ++i) {
        if (Contains(errors[i], "Illegal name")) {
            ++alerts;
        }
    }
    return alerts;
}

}  // namespace teamrules
