#pragma once

#include <optional>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

class HeroScript;
class SpellBase;

// What the items ask of the spells and the replays above them. The match installs its host
// when it registers its components (src/match/hosts/MatchItemHost.h); a call that finds none
// is logged as an error.
class ItemHost : public core::Installable<ItemHost> {
public:
    static constexpr const char* kInstalledName = "item host";
    static constexpr const char* kLogDomain = "items";

    virtual ~ItemHost() = default;

    // The hero whose spell's quick-time event succeeded; null for the dispersion (whose balls
    // are no move of the hero's) and for a spell without a hero.
    virtual HeroScript* QteHero(const SpellBase& spell) = 0;
    // Whether the running replay's viewer watches the side; none when no replay runs.
    virtual std::optional<bool> ReplayWatches(GameConstants::PLAYER_ID side) = 0;
};
