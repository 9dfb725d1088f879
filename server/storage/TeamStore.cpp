/*
 * Keeps teams, their members, invitations and join requests in SQL tables through one shared
 * Database. Writes are single statements with bound values, and the inserts return the new row's
 * id. Reads bind, step and fill plain records by column position, so a SELECT and the code that
 * reads it must change together. A missing row comes back as nullopt, false or an empty list. No
 * method opens a transaction or enforces the rules of a team, so callers combine the checks and
 * writes they need.
 */
#include "server/storage/TeamStore.h"

namespace server {

namespace {

// Teams with their member count and score, as named columns that queries filter and order by.
constexpr const char* kTeamSelect =
    "SELECT id, name, description, type, location, minimum_score, members, score FROM ("
    "SELECT t.id, t.name, t.description, t.type, t.location, t.minimum_score, "
    "(SELECT COUNT(*) FROM team_members m WHERE m.team_id = t.id) AS members, "
    "(SELECT COALESCE(SUM(p.score), 0) FROM team_members m JOIN players p ON p.id = m.player_id "
    "WHERE m.team_id = t.id) AS score FROM teams t) ";

// Positions follow the outer SELECT of kTeamSelect; a column inserted there shifts the numbers
// here. A team without members reads as 0 members and score 0, because COALESCE replaces the NULL
// that SUM gives over no rows.
TeamRecord ReadTeam(const Statement& row) {
    TeamRecord t;
    t.id = row.Int(0);
    t.name = row.Text(1);
    t.description = row.Text(2);
    t.type = row.Text(3);
    t.location = row.Text(4);
    t.minimumScore = row.Int(5);
    t.membersCount = row.Int(6);
    // A sum of many scores may pass 32 bits; the wire carries 32.
    const int64_t score = row.Int64(7);
    // Caps the record only: a sum of 3,000,000,000 is returned as 2147483647, while the queries
    // still sort and filter by the full sum.
    t.score = score > INT32_MAX ? INT32_MAX : static_cast<int32_t>(score);
    return t;
}

// Expects a statement that is bound but not yet stepped; a row stepped over before the call would
// be missing from the list.
std::vector<TeamRecord> ReadTeams(Statement& q) {
    std::vector<TeamRecord> out;
    while (q.Step()) {
        out.push_back(ReadTeam(q));
    }
    return out;
}

// The inner join takes nickname and score from the player's row, so a member without one is not
// returned, though kTeamSelect still counts it. Added clauses need the m. or p. prefix for id,
// which both tables have.
constexpr const char* kMemberSelect =
    "SELECT m.id, m.team_id, m.player_id, m.role_id, m.last_message_id_seen, p.nickname, p.score "
    "FROM team_members m JOIN players p ON p.id = m.player_id ";

MemberRecord ReadMember(const Statement& row) {
    MemberRecord m;
    m.id = row.Int(0);
    m.teamId = row.Int(1);
    m.playerId = row.Int(2);
    m.roleId = row.Int(3);
    m.lastMessageIdSeen = row.Int(4);
    m.nickname = row.Text(5);
    m.playerScore = row.Int(6);
    return m;
}

// Reads the first row and ignores the rest, so it suits conditions that match at most one member.
std::optional<MemberRecord> OneMember(Statement& q) {
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadMember(q);
}

// LIKE pattern of a literal part of a name.
std::string Contains(const std::string& part) {
    std::string pattern = "%";
    for (char c : part) {
        // Without the escape, "_" and "%" typed by a user would act as wildcards. "a_b" becomes
        // "%a\_b%", which finds "xa_by" but not "xacby". It works only with the ESCAPE clause of
        // the query.
        if (c == '%' || c == '_' || c == '\\') {
            pattern.push_back('\\');
        }
        pattern.push_back(c);
    }
    pattern.push_back('%');
    return pattern;
}

}  // namespace

int32_t TeamStore::Create(const NewTeam& team, int32_t now) {
    db_.Prepare(
           "INSERT INTO teams (name, description, type, location, minimum_score, created_at) "
           "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(team.name, team.description, team.type, team.location, team.minimumScore, now)
        .Run();
    // Read straight after the insert: the id belongs to the connection's latest insert, so another
    // one in between would give the wrong row.
    return db_.LastInsertId32();
}

std::optional<TeamRecord> TeamStore::Find(int32_t id) {
    auto q = db_.Prepare(std::string(kTeamSelect) + "WHERE id = ?");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadTeam(q);
}

bool TeamStore::NameTaken(const std::string& name) {
    auto q = db_.Prepare("SELECT 1 FROM teams WHERE name = ?");
    q.Bind(name);
    return q.Step();
}

// Leaves the name and the creation time as they are. An unknown id changes no row and is not
// reported to the caller.
void TeamStore::Update(int32_t id, const std::string& description, const std::string& type,
                       const std::string& location, int32_t minimumScore) {
    db_.Prepare(
           "UPDATE teams SET description = ?, type = ?, location = ?, minimum_score = ? "
           "WHERE id = ?")
        .Bind(description, type, location, minimumScore, id)
        .Run();
}

// The statement itself removes only the teams row; what happens to rows that refer to it is
// decided by the schema.
void TeamStore::Delete(int32_t id) {
    db_.Prepare("DELETE FROM teams WHERE id = ?").Bind(id).Run();
}

std::vector<TeamRecord> TeamStore::Top(int limit) {
    // Ties go to the lower id, so teams with equal scores keep the same order from call to call.
    auto q = db_.Prepare(std::string(kTeamSelect) + "ORDER BY score DESC, id ASC LIMIT ?");
    q.Bind(static_cast<int64_t>(limit));
    return ReadTeams(q);
}

std::vector<TeamRecord> TeamStore::Search(const TeamSearch& s) {
    // Numbered parameters let one bound value serve several places, so Bind must list the nine
    // values in the order ?1 to ?9. An empty name or location switches its test off, and a NULL ?7
    // skips the joining conditions. With ?7 set, a player with score 500 finds a team asking for
    // 500 but not 501, and a team of 50 is left out when ?8 is 50. An unknown player matches
    // nothing, because comparing with NULL is not true.
    auto q =
        db_.Prepare(std::string(kTeamSelect) +
                    "WHERE (?1 = '' OR name LIKE ?2 ESCAPE '\\') AND (?3 = '' OR location = ?3) "
                    "AND members BETWEEN ?4 AND ?5 AND score >= ?6 "
                    "AND (?7 IS NULL OR (type = 'opened' AND members < ?8 AND minimum_score <= "
                    "(SELECT score FROM players WHERE id = ?7))) "
                    "ORDER BY score DESC, id ASC LIMIT ?9");
    q.Bind(s.name, Contains(s.name), s.location, s.memberMin, s.memberMax, s.minScore, s.joinableBy,
           s.maxMembers, static_cast<int64_t>(s.limit));
    return ReadTeams(q);
}

// Does not look for an existing membership; MemberOfPlayer can tell the caller beforehand.
int32_t TeamStore::AddMember(int32_t teamId, int32_t playerId, int32_t roleId, int32_t now) {
    db_.Prepare(
           "INSERT INTO team_members (team_id, player_id, role_id, joined_at) VALUES (?, ?, ?, ?)")
        .Bind(teamId, playerId, roleId, now)
        .Run();
    return db_.LastInsertId32();
}

std::optional<MemberRecord> TeamStore::Member(int32_t memberId) {
    auto q = db_.Prepare(std::string(kMemberSelect) + "WHERE m.id = ?");
    q.Bind(memberId);
    return OneMember(q);
}

std::optional<MemberRecord> TeamStore::MemberOfPlayer(int32_t playerId) {
    auto q = db_.Prepare(std::string(kMemberSelect) + "WHERE m.player_id = ?");
    q.Bind(playerId);
    return OneMember(q);
}

std::vector<MemberRecord> TeamStore::Members(int32_t teamId) {
    // Joining order rests on member ids growing with each insert.
    auto q = db_.Prepare(std::string(kMemberSelect) + "WHERE m.team_id = ? ORDER BY m.id");
    q.Bind(teamId);
    std::vector<MemberRecord> out;
    while (q.Step()) {
        out.push_back(ReadMember(q));
    }
    return out;
}

void TeamStore::SetRole(int32_t memberId, int32_t roleId) {
    db_.Prepare("UPDATE team_members SET role_id = ? WHERE id = ?").Bind(roleId, memberId).Run();
}

void TeamStore::RemoveMember(int32_t memberId) {
    db_.Prepare("DELETE FROM team_members WHERE id = ?").Bind(memberId).Run();
}

// A new invitation starts as 'waiting', the state HasWaitingInvitation looks for. Earlier
// invitations to the same player are not looked at.
int32_t TeamStore::AddInvitation(int32_t teamId, int32_t targetPlayerId, int32_t inviterMemberId,
                                 int32_t now) {
    db_.Prepare(
           "INSERT INTO team_invitations (team_id, target_player_id, inviter_member_id, state, "
           "created_at) VALUES (?, ?, ?, 'waiting', ?)")
        .Bind(teamId, targetPlayerId, inviterMemberId, now)
        .Run();
    return db_.LastInsertId32();
}

// Finds the invitation in whatever state it is, so the caller must look at state before acting on
// it.
std::optional<InvitationRecord> TeamStore::Invitation(int32_t id) {
    auto q = db_.Prepare(
        "SELECT id, team_id, target_player_id, inviter_member_id, state FROM team_invitations "
        "WHERE id = ?");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    InvitationRecord r;
    r.id = q.Int(0);
    r.teamId = q.Int(1);
    r.targetPlayerId = q.Int(2);
    r.inviterMemberId = q.Int(3);
    r.state = q.Text(4);
    return r;
}

bool TeamStore::HasWaitingInvitation(int32_t teamId, int32_t targetPlayerId) {
    auto q = db_.Prepare(
        "SELECT 1 FROM team_invitations WHERE team_id = ? AND target_player_id = ? AND state = "
        "'waiting'");
    q.Bind(teamId, targetPlayerId);
    return q.Step();
}

// The text is stored as given. HasWaitingInvitation compares with 'waiting' exactly, so another
// spelling would no longer count as open.
void TeamStore::SetInvitationState(int32_t id, const std::string& state) {
    db_.Prepare("UPDATE team_invitations SET state = ? WHERE id = ?").Bind(state, id).Run();
}

int32_t TeamStore::AddRequest(int32_t teamId, int32_t playerId, const std::string& message,
                              int32_t now) {
    db_.Prepare(
           "INSERT INTO team_requests (team_id, player_id, message, state, created_at) "
           "VALUES (?, ?, ?, 'waiting', ?)")
        .Bind(teamId, playerId, message, now)
        .Run();
    return db_.LastInsertId32();
}

// Requests in another state do not count, so they do not stand in the way of a new one.
bool TeamStore::HasWaitingRequest(int32_t teamId, int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT 1 FROM team_requests WHERE team_id = ? AND player_id = ? AND state = 'waiting'");
    q.Bind(teamId, playerId);
    return q.Step();
}

}  // namespace server
