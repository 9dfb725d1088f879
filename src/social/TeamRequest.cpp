/*
 * Fills the two records from their socket and web forms: each method first picks out the part
 * named after its class, then copies the integers from it, so when that lookup throws, the record
 * keeps its previous values.
 */
#include "social/TeamRequest.h"

#include "data/PersistedRead.h"
#include "net/ReplyRead.h"

void TeamRequest::UnserializeFromSocketObject(const platform::SocketObject& object) {
    const platform::SocketObject part =
        persistedread::Part(object, "TeamRequest", "Bad serialized class, not a TeamRequest");
    ID = part.GetInt("id");
    playerID = part.GetInt("player_id");
    teamID = part.GetInt("team_id");
    date = part.GetInt("date");
}

void TeamInvitation::Unserialize(const core::TablePtr& table) {
    const core::Table& part =
        reply::Part(*table, "TeamInvitation", persistedread::NotA("TeamInvitation"));
    ID = reply::Int32(part, "id");
    teamID = reply::Int32(part, "team_id");
    targetPlayerID = reply::Int32(part, "target_player_id");
    memberID = reply::Int32(part, "team_member_id");
}
