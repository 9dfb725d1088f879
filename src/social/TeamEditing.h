#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Team.h"
#include "social/MessageProxy.h"

// The values behind the team screens' steppers and lists, kept as numbers (the labels only
// mirror them), and the sending of a modified team.
namespace teamediting {

inline constexpr std::array<const char*, 3> kTeamTypes = {"opened", "invitation", "closed"};

// The admission type's index, wrapping at both ends.
int32_t NextTeamType(int32_t index);
int32_t PreviousTeamType(int32_t index);
// The minimum score of a created or modified team: steps of 1000, never below 0.
int32_t NextCurrencyRequirment(int32_t value);
int32_t PreviousCurrencyRequirment(int32_t value);

// The team search's criteria with their steps and bounds: members 1..50 by 1, the team score
// 0..50000 by 500.
struct SearchCriteria {
    std::string name;
    std::string origin;  // a region code; empty: any
    int32_t memberMin = 1;
    int32_t memberMax = 50;
    int32_t minScore = 0;
    bool onlyMatch = false;

    void ReduceMemberMin();
    void AugmentMemberMin();
    void ReduceMemberMax();
    void AugmentMemberMax();
    void ReduceCurrencyMin();
    void AugmentCurrencyMin();
};
// Sends "TeamGateway_searchTeams" (the member bounds in order).
void StartSearch(const SearchCriteria& criteria,
                 std::function<void(bool, const std::vector<std::shared_ptr<TeamKarvendo>>&)> done);

struct TeamEdits {
    std::string description;
    std::string type;
    std::string location;
    int32_t minimumScoreRequirment = 0;
};
// Sends the held team with the edits applied to a copy: the held record (which the team screens
// and the player data share) changes only when the server accepted, and then takes the reply's
// team. done gets the outcome and the reply's team (null on failure).
void ModifyTeam(const std::shared_ptr<TeamKarvendo>& held, const TeamEdits& edits,
                std::function<void(bool, const std::shared_ptr<TeamKarvendo>&)> done);

// The inbox's rows: card requests of unknown cards and those that received nothing left out,
// newest message first; and a row's height (texts add a step per started 28 characters).
std::vector<std::shared_ptr<MessageProxy>> InboxRows(
    const std::vector<std::shared_ptr<MessageProxy>>& messages);
float InboxRowHeight(const MessageProxy& proxy, int32_t messageTextSize, int32_t messageOthersSize,
                     float fontSize);

// 0 up to perLine characters (UTF-16 code units), else one step per started perLine and one
// more: the chat's and the inbox's long-text rule.
int32_t ExtraLines(const std::string& text, size_t perLine);

}  // namespace teamediting
