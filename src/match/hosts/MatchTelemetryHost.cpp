/*
 * Copies the current figures of heroes and towers into rows for telemetry, going through
 * PlayerControl on each call, so the rows are a snapshot that later play does not alter.
 */
#include "match/hosts/MatchTelemetryHost.h"

#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"

MatchTelemetryHost& MatchTelemetryHost::Shared() {
    static MatchTelemetryHost host;
    return host;
}

// Covers the heroes of the global list and skips empty entries; without a control the result is
// simply empty.
std::vector<TelemetryHost::HeroRow> MatchTelemetryHost::HeroRows() const {
    std::vector<HeroRow> rows;
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& hero : control->globalHeroesScriptList) {
            if (!hero) {
                continue;
            }
            HeroRow row;
            row.owner = hero->owner;
            row.uniqueID = hero->uniqueID;
            row.role = hero->role;
            row.attack = hero->get_heroAttack(false);
            row.health = hero->HP();
            row.healthMax = hero->get_baseHP();
            row.speed = hero->get_speed();
            row.vision = hero->get_visionRange();
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// An empty optional means there is no control to ask, while an empty list means that the side has
// no tower to report.
std::optional<std::vector<TelemetryHost::StructureAttack>> MatchTelemetryHost::StructureAttacks(
    PLAYER_ID side) const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return std::nullopt;
    }
    std::vector<StructureAttack> attacks;
    for (const TowerScript* tower : control->PlayerTowersList(side)) {
        // A tower without an analytics_field has no name to be reported under, so it is left out.
        if (tower != nullptr && !tower->analytics_field.empty()) {
            attacks.push_back({tower->analytics_field, tower->Attack(nullptr)});
        }
    }
    return attacks;
}
