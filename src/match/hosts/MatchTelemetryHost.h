#pragma once

#include "match/session/TelemetryHost.h"

// The telemetry's rows answered from the controls' heroes and towers.
class MatchTelemetryHost : public TelemetryHost {
public:
    static MatchTelemetryHost& Shared();

    std::vector<HeroRow> HeroRows() const override;
    std::optional<std::vector<StructureAttack>> StructureAttacks(PLAYER_ID side) const override;
};
