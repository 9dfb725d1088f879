#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

// The roles a team member can hold ("team_system_data": {"roles": [{"properties": {"id",
// "slug", "power"}}]}), with the strongest (the leader's) and the weakest (a newcomer's). The
// team screens rank members and offer promotions from it.
class TeamSystem {
public:
    struct TeamRole {
        int32_t id = 0;
        std::string slug;
        int32_t power = 0;
    };

    // Rebuilds the roles in list order; the strongest is the first of the highest power, the
    // weakest the first of the lowest. A section that is not a table with a "roles" list, or a
    // role without its properties or with an id or power that is no integer, raises
    // MalformedRecord and leaves the roles as they were.
    static void LoadExternal(const core::Value& data);

    static const std::vector<TeamRole>& GetRoles();
    // The role of that id, or none.
    static std::optional<TeamRole> GetRole(int32_t id);
    // -1 before a section with roles has been loaded.
    static int32_t GetStrongestRoleID();
    static int32_t GetWeakestRoleID();
    // Promotion: the weakest role strictly stronger than role (the first loaded among equals);
    // demotion: the strongest strictly weaker. None at either end.
    static std::optional<TeamRole> GetShortestStrongestRole(const TeamRole& role);
    static std::optional<TeamRole> GetShortestWeakestRole(const TeamRole& role);
};
