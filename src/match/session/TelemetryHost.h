#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

// What the match telemetry reads of the heroes and the structures, which stand above the
// session: each hero's stats as a round starts and each standing structure's attack. The
// match's hosts implement it (MatchTelemetryHost).
class TelemetryHost : public core::Installable<TelemetryHost> {
public:
    static constexpr const char* kInstalledName = "telemetry host";
    static constexpr const char* kLogDomain = "match";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    struct HeroRow {
        PLAYER_ID owner = PLAYER_ID::NEUTRAL;
        int32_t uniqueID = 0;
        std::string role;
        int32_t attack = 0;
        int32_t health = 0;
        int32_t healthMax = 0;
        float speed = 0.0f;
        int32_t vision = 0;
    };
    // A structure's attack under its telemetry field name.
    struct StructureAttack {
        std::string field;
        int32_t attack = 0;
    };

    virtual ~TelemetryHost() = default;

    // Every hero of the controls' list, in its order.
    virtual std::vector<HeroRow> HeroRows() const = 0;
    // A side's structures that have a field name, in the controls' order; none without
    // controls.
    virtual std::optional<std::vector<StructureAttack>> StructureAttacks(PLAYER_ID side) const = 0;
};
