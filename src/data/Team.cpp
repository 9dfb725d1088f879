/*
 * Turns teams into nested tables and back. A class writes its fields under a part named after
 * itself and calls its parent first, so a TeamKarvendo table carries both a Team and a
 * TeamKarvendo part. On the way in, UnserializeGeneric picks the class from className, makes a
 * default object and lets the virtual Unserialize fill it, parent part first.
 */
#include "data/Team.h"

#include <stdexcept>

#include "app/util/HashtableExtensions.h"
#include "net/ReplyRead.h"

core::TablePtr Team::Serialize() {
    core::TablePtr table = PersistentObject::Serialize();
    // ClassName is virtual, so for a TeamKarvendo this already writes the derived name, which
    // UnserializeGeneric needs to pick the class.
    table->Set("className", ClassName());
    table->Set("Team", core::Value::Table({{"name", name},
                                           {"description", description},
                                           {"type", type},
                                           {"location", location},
                                           {"members_count", membersCount},
                                           {"score", score},
                                           {"minimum_score_requirment", minimumScoreRequirment}}));
    return table;
}

void Team::Unserialize(const core::TablePtr& table) {
    PersistentObject::Unserialize(table);
    const core::Table& part = reply::Part(*table, "Team", "Serialized object is not a Team object");
    // A string that getString does not find becomes empty instead of stopping the read.
    name = HashtableExtensions::getString(part, "name").value_or("");
    description = HashtableExtensions::getString(part, "description").value_or("");
    type = HashtableExtensions::getString(part, "type").value_or("");
    location = HashtableExtensions::getString(part, "location").value_or("");
    membersCount = HashtableExtensions::getInt(part, "members_count");
    score = HashtableExtensions::getInt(part, "score");
    minimumScoreRequirment = HashtableExtensions::getInt(part, "minimum_score_requirment");
}

core::TablePtr TeamKarvendo::Serialize() {
    core::TablePtr table = Team::Serialize();
    table->Set("className", ClassName());
    // The part has no fields, but Unserialize demands that it is there.
    table->Set("TeamKarvendo", core::Value::Table());
    return table;
}

void TeamKarvendo::Unserialize(const core::TablePtr& table) {
    Team::Unserialize(table);
    // Called for its check alone; the part it returns is not used.
    reply::Part(*table, "TeamKarvendo", "Serialized object is not a TeamKarvendo object");
}

std::shared_ptr<Team> Team::UnserializeGeneric(const core::TablePtr& table) {
    if (!table) {
        throw std::invalid_argument("Serialized object is not a Team object");
    }
    const std::string className = HashtableExtensions::getString(*table, "className").value_or("");
    std::shared_ptr<Team> team;
    if (className == "Team") {
        team = std::make_shared<Team>();
    } else if (className == "TeamKarvendo") {
        team = std::make_shared<TeamKarvendo>();
    } else {
        throw std::invalid_argument("Serialized object is not a Team object: class \"" + className +
                                    "\"");
    }
    team->Unserialize(table);
    return team;
}
