#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Team.h"
#include "data/TeamMember.h"
#include "social/TeamSystem.h"

// The team screens' rules: which buttons a player sees and which answers he is shown. They only
// gate buttons; the server decides (and refuses) every action itself.
namespace teamrules {

// Above this power a member modifies the team and writes to all members.
constexpr int32_t kModifyPower = 126;
// From this power a member invites players and answers join requests.
constexpr int32_t kInvitePower = 64;

int32_t PowerOf(int32_t roleID);
bool CanModifyTeam(int32_t power);
bool CanInvite(int32_t power);

struct Text {
    std::string key;
    std::string fallback;
};

// The join button of a shown team, or none when it is hidden: a team with members, not full,
// not "closed", shown to a player who belongs to no team.
std::optional<Text> JoinButton(const Team& team, bool shownTeamHasOwnMember,
                               bool playerHasMemberRecord, int32_t maxMembers);

enum class MemberAction { Promote, Demote, Expulse };
struct MemberMenuEntry {
    MemberAction action;
    std::optional<TeamSystem::TeamRole> role;  // the target role of a promotion or demotion
};
// The actions a player may take on a member row: nothing without a record of his own, on a
// member of another team, on himself, or on a member of equal or higher power.
std::vector<MemberMenuEntry> MemberMenu(const TeamMember* player, const TeamMember& member,
                                        bool memberIsPlayer);

// The alert of a refused join: the score one for "_ERROR_SOURCE_PLAYER_INSUFISANT_POWER",
// otherwise the error text as title and message.
struct Alert {
    Text title;
    Text message;
};
Alert JoinRefused(const std::string& errorText);
// The answer to a join request: "Team request sent" only when the server took it; a refusal
// shows its error text (a refused request was reported as sent).
Alert TeamRequestAnswer(bool success, const std::vector<std::string>& errors);
// How many times the "name not allowed" alert shows for a refused creation: once when the first
// error names the name, then once per further "Illegal name" error.
int32_t NameRefusalAlerts(const std::vector<std::string>& errors);

}  // namespace teamrules
