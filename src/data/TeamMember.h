#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/PersistentObject.h"
#include "net/QGISerializable.h"

// A membership of a player in a team; its "TeamMember" part holds "player_id", "team_id",
// "role_id" and "last_message_id_seen".
class TeamMember : public PersistentObject {
public:
    int32_t playerID = 0;
    int32_t teamID = 0;
    int32_t roleID = 0;
    int32_t lastMessageIDSeen = 0;

    std::string ClassName() const override { return "TeamMember"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;

    // Throws std::invalid_argument for null, a class other than "TeamMember" or a missing part.
    static std::shared_ptr<TeamMember> UnserializeGeneric(const core::TablePtr& table);
};

// A member as the team screens show it: the membership, the player's name and score and, when
// the server sends it, the league.
class TeamMemberProxy : public QGISerializable {
public:
    std::shared_ptr<TeamMember> teamMember;
    std::string memberName;
    int32_t playerScore = 0;
    core::Value league;

    core::TablePtr Serialize() override;
    // Reads the "TeamMemberProxy" part; throws std::invalid_argument "given object is not a
    // TeamMemberProxy object" without it.
    void Unserialize(const core::TablePtr& table) override;

    static std::shared_ptr<TeamMemberProxy> UnserializeGeneric(const core::TablePtr& table);
    // Null for null; otherwise one proxy per entry, in order (each entry must be a table).
    static std::optional<std::vector<std::shared_ptr<TeamMemberProxy>>> UnserializeGenericList(
        const core::Value& list);
};
