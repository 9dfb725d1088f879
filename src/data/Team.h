#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/PersistentObject.h"

// A player team as the team commands carry it (the fields the client reads and sends).
class Team : public PersistentObject {
public:
    std::string name;
    std::string description;
    std::string type;
    std::string location;  // region code
    int32_t membersCount = 0;
    int32_t score = 0;
    int32_t minimumScoreRequirment = 0;

    std::string ClassName() const override { return "Team"; }
    core::TablePtr Serialize() override;
    // Reads the "Team" part; throws std::invalid_argument "Serialized object is not a Team
    // object" without it.
    void Unserialize(const core::TablePtr& table) override;

    // Builds the class named by "className" ("Team" or "TeamKarvendo") and lets it read the
    // table. Throws std::invalid_argument for a null table, a missing or unknown class name or a
    // missing part.
    static std::shared_ptr<Team> UnserializeGeneric(const core::TablePtr& table);
};

class TeamKarvendo : public Team {
public:
    std::string ClassName() const override { return "TeamKarvendo"; }
    core::TablePtr Serialize() override;
    // Also requires the "TeamKarvendo" part ("Serialized object is not a TeamKarvendo object").
    void Unserialize(const core::TablePtr& table) override;
};
