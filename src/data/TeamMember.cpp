/*
 * Reads and writes team memberships and the proxies that wrap them for display. A proxy table
 * nests the whole TeamMember table under team_member, so both directions pass through TeamMember's
 * own methods. The UnserializeGeneric functions check for null and for the class name, then build
 * the object; UnserializeGenericList applies the proxy one to the entries of a list.
 */
#include "data/TeamMember.h"

#include <stdexcept>

#include "app/util/HashtableExtensions.h"
#include "net/ReplyRead.h"

core::TablePtr TeamMember::Serialize() {
    core::TablePtr table = PersistentObject::Serialize();
    table->Set("TeamMember", core::Value::Table({{"player_id", playerID},
                                                 {"team_id", teamID},
                                                 {"role_id", roleID},
                                                 {"last_message_id_seen", lastMessageIDSeen}}));
    return table;
}

void TeamMember::Unserialize(const core::TablePtr& table) {
    PersistentObject::Unserialize(table);
    const core::Table& part =
        reply::Part(*table, "TeamMember", "Serialized object is not a TeamMember object");
    playerID = HashtableExtensions::getInt(part, "player_id");
    teamID = HashtableExtensions::getInt(part, "team_id");
    roleID = HashtableExtensions::getInt(part, "role_id");
    lastMessageIDSeen = HashtableExtensions::getInt(part, "last_message_id_seen");
}

std::shared_ptr<TeamMember> TeamMember::UnserializeGeneric(const core::TablePtr& table) {
    // The null test must come first, as the second operand dereferences the table.
    if (!table ||
        HashtableExtensions::getString(*table, "className").value_or("") != "TeamMember") {
        throw std::invalid_argument("Serialized object is not a TeamMember object");
    }
    auto member = std::make_shared<TeamMember>();
    member->Unserialize(table);
    return member;
}

core::TablePtr TeamMemberProxy::Serialize() {
    auto table = core::Table::Make();
    // Unlike TeamMember, the proxy has no base table to extend, so it writes className itself; its
    // UnserializeGeneric refuses a table without it.
    table->Set("className", "TeamMemberProxy");
    table->Set("TeamMemberProxy",
               core::Value::Table({{"team_member", teamMember ? core::Value(teamMember->Serialize())
                                                              : core::Value()},
                                   {"member_name", memberName},
                                   {"player_score", playerScore},
                                   {"league", league}}));
    return table;
}

void TeamMemberProxy::Unserialize(const core::TablePtr& table) {
    const core::Table& part =
        reply::Part(*table, "TeamMemberProxy", "given object is not a TeamMemberProxy object");
    // TeamMember::UnserializeGeneric throws on null, so a proxy whose read succeeds holds a
    // membership.
    teamMember = TeamMember::UnserializeGeneric(reply::TableOrNull(part.Get("team_member")));
    memberName = HashtableExtensions::getString(part, "member_name").value_or("");
    playerScore = reply::Int32(part, "player_score");
    // Kept as a raw value, with no check of its type here.
    league = part.Get("league");
}

std::shared_ptr<TeamMemberProxy> TeamMemberProxy::UnserializeGeneric(const core::TablePtr& table) {
    if (!table ||
        HashtableExtensions::getString(*table, "className").value_or("") != "TeamMemberProxy") {
        throw std::invalid_argument("given object is not a TeamMemberProxy object");
    }
    auto proxy = std::make_shared<TeamMemberProxy>();
    proxy->Unserialize(table);
    return proxy;
}

std::optional<std::vector<std::shared_ptr<TeamMemberProxy>>>
TeamMemberProxy::UnserializeGenericList(const core::Value& list) {
    // An absent list stays distinct from an empty one, which gives an empty vector.
    if (list.IsNull()) {
        return std::nullopt;
    }
    if (!list.IsList()) {
        throw std::invalid_argument("a member list is not a list");
    }
    std::vector<std::shared_ptr<TeamMemberProxy>> proxies;
    for (const core::Value& entry : *list.AsList()) {
        // One bad entry throws and the proxies read so far are dropped, so a caller gets the full
        // list or none of it.
        proxies.push_back(UnserializeGeneric(reply::TableOrNull(entry)));
    }
    return proxies;
}
