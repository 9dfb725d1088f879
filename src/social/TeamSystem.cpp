/*
 * Turns the team system section of the game data into a list of roles and answers rank questions
 * from it. LoadExternal reads the whole section into a local Roles and puts it in place with one
 * assignment, and the getters read that shared object through TheRoles. Until a load succeeds the
 * list is empty and both extreme ids are -1.
 */
#include "social/TeamSystem.h"

#include "app/util/HashtableExtensions.h"
#include "core/Statics.h"
#include "data/RecordReaders.h"

using HT = HashtableExtensions;

namespace {

struct Roles {
    std::vector<TeamSystem::TeamRole> list;
    int32_t strongest = -1;
    int32_t weakest = -1;
};

// The first call also registers a reset that assigns a fresh Roles. A reference from GetRoles
// outlives the reset but then sees an empty list.
Roles& TheRoles() {
    static Roles roles;
    static const bool registered = [] {
        core::Statics::Register("TeamSystem::roles", [] { roles = Roles(); });
        return true;
    }();
    (void)registered;
    return roles;
}

int32_t RequiredInt(const core::Table& properties, const char* key) {
    if (!HT::isSet(properties, key)) {
        throw MalformedRecord(std::string("TeamSystem: a role has no \"") + key + "\"");
    }
    // A value that is present but no integer is rethrown, so a missing and a badly formed number
    // reach the caller as the same exception type.
    try {
        return HT::getInt(properties, key);
    } catch (const FormatException& e) {
        throw MalformedRecord(std::string("TeamSystem: ") + e.what());
    }
}

}  // namespace

void TeamSystem::LoadExternal(const core::Value& data) {
    const core::Table& section = records::TableOf(data, "the team system section");
    const core::List& entries = records::ListOf(section, "roles");
    Roles loaded;
    const TeamRole* strongest = nullptr;
    const TeamRole* weakest = nullptr;
    loaded.list.reserve(entries.Count());
    for (const core::Value& entry : entries) {
        const core::Table& role = records::TableOf(entry, "a team role");
        const core::Table& properties = records::TableOf(role.Get("properties"), "role properties");
        TeamRole read;
        read.id = RequiredInt(properties, "id");
        read.power = RequiredInt(properties, "power");
        // Unlike id and power, a slug may be absent and is then empty.
        read.slug = HT::getString(properties, "slug").value_or("");
        loaded.list.push_back(std::move(read));
    }
    // Strict comparisons keep the first role on a tie: powers 10, 30, 30 make the second role
    // strongest and the first weakest.
    for (const TeamRole& role : loaded.list) {
        if (!strongest || role.power > strongest->power) {
            strongest = &role;
        }
        if (!weakest || role.power < weakest->power) {
            weakest = &role;
        }
    }
    loaded.strongest = strongest ? strongest->id : -1;
    loaded.weakest = weakest ? weakest->id : -1;
    // The only write to the shared roles during a load, so a throw above leaves the old ones
    // whole.
    TheRoles() = std::move(loaded);
}

const std::vector<TeamSystem::TeamRole>& TeamSystem::GetRoles() {
    return TheRoles().list;
}

std::optional<TeamSystem::TeamRole> TeamSystem::GetRole(int32_t id) {
    for (const TeamRole& role : TheRoles().list) {
        if (role.id == id) {
            return role;
        }
    }
    return std::nullopt;
}

int32_t TeamSystem::GetStrongestRoleID() {
    return TheRoles().strongest;
}

int32_t TeamSystem::GetWeakestRoleID() {
    return TheRoles().weakest;
}

std::optional<TeamSystem::TeamRole> TeamSystem::GetShortestStrongestRole(const TeamRole& role) {
    std::optional<TeamRole> best;
    for (const TeamRole& r : TheRoles().list) {
        // With powers 10, 30, 20 and a role of power 10, 30 is taken first and then replaced by
        // 20. Only power is compared, so role need not be in the list.
        if (r.power > role.power && (!best || r.power < best->power)) {
            best = r;
        }
    }
    return best;
}

std::optional<TeamSystem::TeamRole> TeamSystem::GetShortestWeakestRole(const TeamRole& role) {
    std::optional<TeamRole> best;
    for (const TeamRole& r : TheRoles().list) {
        // The mirror case: from power 30, a role of 10 gives way to one of 20.
        if (r.power < role.power && (!best || r.power > best->power)) {
            best = r;
        }
    }
    return best;
}
