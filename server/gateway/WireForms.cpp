/*
 * Turns storage records and rule results into the nested tables that replies carry. Persisted()
 * starts an object with its class name and id, Part() adds the table of a further class level, and
 * the public functions combine these or write their tables directly. Larger forms contain smaller
 * ones: MemberProxy wraps Member, MessageProxy wraps Invitation, and PlayerSection adds Team and
 * Member. PlayerSection queries the storage itself, while the others work from the records they
 * are given. The current time comes in as a parameter, so a caller can build several forms from
 * one clock reading.
 */
#include "server/gateway/WireForms.h"

#include <cstdint>
#include <string>

namespace server::wire {

namespace {

using core::Value;

// Gives just the class name and the id part; the caller has to add the parts that hold the
// object's own fields.
Value Persisted(const char* className, int32_t id) {
    return Value::Table(
        {{"className", className}, {"HeritablePersistentObject", Value::Table({{"id", id}})}});
}

// The gateway's integers are 32-bit: a stored id past them goes as its decimal text, which the
// client's id readers take as well.
Value Id64(int64_t id) {
    // 2147483647 still goes as a number, 2147483648 as the text "2147483648". The range check has
    // to precede the cast, which could not hold the larger value.
    if (id >= INT32_MIN && id <= INT32_MAX) {
        return Value(static_cast<int32_t>(id));
    }
    return Value(std::to_string(id));
}

void Part(const Value& object, const char* name, Value part) {
    // Writes into the table that the value holds, so the caller's object gains the part although
    // the reference is const. The object must hold a table.
    object.AsTable()->Set(name, std::move(part));
}

Value Signature(int32_t playerId, const std::string& nickname) {
    Value s = Persisted("MessageSignaturePlayer", playerId);
    // The base level has no fields here but still gets its part; the sender's id and name follow
    // in the part of the derived class.
    Part(s, "MessageSignature", Value::Table());
    Part(s, "MessageSignaturePlayer",
         Value::Table({{"player_id", playerId}, {"player_name", nickname}}));
    return s;
}

Value MessageBase(const char* className, const MessageRecord& m) {
    // Both message classes share the id and the "Message" part. MessageProxy then adds the part
    // named after className, so the two names have to match.
    Value message = Persisted(className, m.id);
    Part(message, "Message",
         Value::Table({{"mailbox_recepter_id", m.recipientId}, {"date", m.createdAt}}));
    return message;
}

}  // namespace

Value Team(const TeamRecord& t) {
    Value team = Persisted("TeamKarvendo", t.id);
    Part(team, "Team",
         Value::Table({{"name", t.name},
                       {"description", t.description},
                       {"type", t.type},
                       {"location", t.location},
                       {"members_count", t.membersCount},
                       {"score", t.score},
                       {"minimum_score_requirment", t.minimumScore}}));
    // This class level adds no fields of its own, yet its empty part is sent to keep the form of
    // one part per level.
    Part(team, "TeamKarvendo", Value::Table());
    return team;
}

Value Member(const MemberRecord& m) {
    Value member = Persisted("TeamMember", m.id);
    Part(member, "TeamMember",
         Value::Table({{"player_id", m.playerId},
                       {"team_id", m.teamId},
                       {"role_id", m.roleId},
                       {"last_message_id_seen", m.lastMessageIdSeen}}));
    return member;
}

Value MemberProxy(const MemberRecord& m) {
    // The nickname and score sit beside the complete persisted member because the table from
    // Member() does not hold them.
    return Value::Table({{"className", "TeamMemberProxy"},
                         {"TeamMemberProxy", Value::Table({{"team_member", Member(m)},
                                                           {"member_name", m.nickname},
                                                           {"player_score", m.playerScore}})}});
}

Value Invitation(const InvitationRecord& i) {
    // Unlike the persisted objects, an invitation has no "HeritablePersistentObject" part: its id
    // sits among its own fields.
    return Value::Table(
        {{"className", "TeamInvitation"},
         {"TeamInvitation", Value::Table({{"id", i.id},
                                          {"team_id", i.teamId},
                                          {"target_player_id", i.targetPlayerId},
                                          {"team_member_id", i.inviterMemberId}})}});
}

Value MessageProxy(const MessageRecord& m, const std::optional<InvitationRecord>& invitation) {
    // This one flag picks the message class, the proxy class and the parts of both. A new message
    // kind needs a choice at each of these places, otherwise it goes out as text.
    const bool isInvitation = m.kind == MessageStore::kTeamInvitation;
    Value message = MessageBase(isInvitation ? "MessageTeamInvitation" : "MessageText", m);
    if (isInvitation) {
        // The message can outlive its invitation. The state then reads "rejected", the id still
        // comes from the message (0 when it holds none), and the proxy below carries a null
        // "team_invitation".
        Part(message, "MessageTeamInvitation",
             Value::Table({{"team_invitation_id", m.invitationId.value_or(0)},
                           {"state", invitation ? invitation->state : std::string("rejected")}}));
    } else {
        Part(message, "MessageText", Value::Table({{"text", m.text}}));
    }
    Value proxy = Value::Table(
        {{"className", isInvitation ? "MessageTeamInvitationProxy" : "MessageTextProxy"},
         {"MessageProxy", Value::Table({{"message", message},
                                        {"signature", Signature(m.senderId, m.senderNickname)}})}});
    if (isInvitation) {
        Part(proxy, "MessageTeamInvitationProxy",
             Value::Table({{"team_invitation", invitation ? Invitation(*invitation) : Value()}}));
    } else {
        Part(proxy, "MessageTextProxy", Value::Table());
    }
    return proxy;
}

Value GameHistory(const GameRecord& g, int32_t now) {
    // The win flags go as the texts "1" and "0", while "can_replay" goes as a number; keep the
    // types apart when editing.
    return Value::Table({{"id", Id64(g.id)},
                         {"type", g.type},
                         {"date", g.date},
                         {"server_time", now},
                         {"pid1", g.pid1},
                         {"p1_nickname", g.p1Nickname},
                         {"p1_win", g.p1Win ? "1" : "0"},
                         {"pid2", g.pid2},
                         {"p2_nickname", g.p2Nickname},
                         {"p2_win", g.p2Win ? "1" : "0"},
                         {"condition", g.condition},
                         {"can_replay", g.hasReplay ? 1 : 0}});
}

Value RankedPlayer(const PlayerRecord& p, int32_t level, const std::optional<TeamRecord>& team) {
    // A player without a team still gets both team keys, with a null id and an empty name.
    // PlayerSection leaves its team keys out instead.
    return Value::Table({{"id", p.id},
                         {"nickname", p.nickname},
                         {"level", level},
                         {"score", p.score},
                         {"id_team", team ? Value(team->id) : Value()},
                         {"team_name", team ? team->name : std::string()}});
}

Value PlayerSection(Storage& storage, const GameRules& rules, const PlayerRecord& p, int32_t now) {
    // One lookup by xp supplies the level and both xp bounds, so the three figures in the table
    // belong together.
    const LevelInfo level = rules.Level(p.xp);
    // "seniority" counts whole days since the record was created: 200000 seconds give 200000 /
    // 86400 = 2.
    Value properties =
        Value::Table({{"server_time", now},
                      {"soft_currency", p.softCurrency},
                      {"hard_currency", p.hardCurrency},
                      {"have_password", p.hasPassword},
                      {"nickname", p.nickname},
                      {"score", p.score},
                      {"email", ""},
                      {"nb_game", p.nbGame},
                      {"nb_victory", p.nbVictory},
                      {"nickname_asked", p.nicknameAsked},
                      {"player_power", 0},
                      {"admin", p.admin},
                      {"seniority", (now - p.createdAt) / 86400},
                      {"last_entity_request_time", p.lastEntityRequestTime},
                      {"xp", p.xp},
                      {"level", level.level},
                      {"next_xp", level.nextXp},
                      {"previous_xp", level.previousXp},
                      {"mailbox_unreads_count", storage.messages().UnreadCount(p.id)},
                      {"client_access", Value::Table()}});
    // Without a team the keys stay out: the client's team readers need a persisted table.
    if (auto member = storage.teams().MemberOfPlayer(p.id)) {
        // Both lookups must succeed before either key is set: a membership whose team is not found
        // adds nothing, so "team" and "team_member" appear together or not at all.
        if (auto team = storage.teams().Find(member->teamId)) {
            properties.AsTable()->Set("team", Team(*team));
            properties.AsTable()->Set("team_member", Member(*member));
        }
    }
    return Value::Table({{"properties", properties}});
}

Value Monster(int32_t typeId, const MonsterState& state, int32_t now) {
    return Value::Table(
        {{"FarmSpawnableInstance", Value::Table({{"type_id", typeId},
                                                 {"last_killed_timestamp", state.lastKilled},
                                                 {"server_time", now},
                                                 {"life", state.life}})}});
}

Value Bush(const BushRule& bush, int32_t readyAt, int32_t lootSeconds, int32_t now) {
    Value inner = Value::Table(
        {{"id", bush.id}, {"reload_time", bush.reloadSeconds}, {"rewards", bush.rewards}});
    // With readyAt 1000 and lootSeconds 60, now 990 gives 10 seconds before the spawn and now 1020
    // gives 40 seconds for loot; at exactly 1000 the window is open with all 60 left. The caller
    // must move readyAt on when a window ends, since now 1070 would give -10.
    if (now < readyAt) {
        inner.AsTable()->Set("remaining_time_before_spawn", readyAt - now);
    } else {
        inner.AsTable()->Set("remaining_time_for_loot", readyAt + lootSeconds - now);
    }
    return Value::Table({{"FarmBushInstance", inner}});
}

}  // namespace server::wire
