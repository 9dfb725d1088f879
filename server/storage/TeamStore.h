/*
 * Declares the plain records handed out for teams, members and invitations, the filter for a team
 * search, and the store that reads and writes them. Records are copies taken at query time:
 * changing one does not touch the database, and later writes do not show in it. The store holds
 * only a reference to the Database, so it has no state of its own to keep in step.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

struct TeamRecord {
    int32_t id = 0;
    std::string name;
    std::string description;
    std::string type;  // "opened", "invitation" or "closed"
    std::string location;
    int32_t minimumScore = 0;
    int32_t membersCount = 0;
    int32_t score = 0;  // the sum of the members' scores
};

// Joins two sources: the ids and role come from the membership row, the nickname and score from
// the player's row as it was when queried.
struct MemberRecord {
    int32_t id = 0;
    int32_t teamId = 0;
    int32_t playerId = 0;
    int32_t roleId = 0;
    // AddMember does not set it, so a new member starts with the column's default.
    int32_t lastMessageIdSeen = 0;
    std::string nickname;
    int32_t playerScore = 0;
};

struct InvitationRecord {
    int32_t id = 0;
    int32_t teamId = 0;
    int32_t targetPlayerId = 0;
    int32_t inviterMemberId = 0;
    std::string state;  // "waiting", "accepted" or "rejected"
};

struct TeamSearch {
    std::string name;      // part of the name; empty: any
    std::string location;  // exact region code; empty: any
    int32_t memberMin = 0;
    // Inclusive, like memberMin. The default 0 admits only teams without members, so a search must
    // set it.
    int32_t memberMax = 0;
    int32_t minScore = 0;
    // Only the teams this player could join now (open type, score requirement met, not full).
    std::optional<int32_t> joinableBy;
    // Used only with joinableBy. A team counts as full once its members reach this number, so the
    // default 0 lets no team through.
    int32_t maxMembers = 0;
    int limit = 50;
};

class TeamStore {
public:
    explicit TeamStore(Database& db) : db_(db) {}

    struct NewTeam {
        std::string name;
        std::string description;
        std::string type;
        std::string location;
        int32_t minimumScore = 0;
    };
    int32_t Create(const NewTeam& team, int32_t now);
    std::optional<TeamRecord> Find(int32_t id);
    bool NameTaken(const std::string& name);
    void Update(int32_t id, const std::string& description, const std::string& type,
                const std::string& location, int32_t minimumScore);
    void Delete(int32_t id);
    std::vector<TeamRecord> Top(int limit);
    std::vector<TeamRecord> Search(const TeamSearch& search);

    int32_t AddMember(int32_t teamId, int32_t playerId, int32_t roleId, int32_t now);
    std::optional<MemberRecord> Member(int32_t memberId);
    std::optional<MemberRecord> MemberOfPlayer(int32_t playerId);
    // In order of joining.
    std::vector<MemberRecord> Members(int32_t teamId);
    void SetRole(int32_t memberId, int32_t roleId);
    void RemoveMember(int32_t memberId);

    int32_t AddInvitation(int32_t teamId, int32_t targetPlayerId, int32_t inviterMemberId,
                          int32_t now);
    std::optional<InvitationRecord> Invitation(int32_t id);
    bool HasWaitingInvitation(int32_t teamId, int32_t targetPlayerId);
    void SetInvitationState(int32_t id, const std::string& state);

    int32_t AddRequest(int32_t teamId, int32_t playerId, const std::string& message, int32_t now);
    bool HasWaitingRequest(int32_t teamId, int32_t playerId);

private:
    // Not owned; the Database must outlive the store.
    Database& db_;
};

}  // namespace server
