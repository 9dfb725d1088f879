#pragma once

#include <optional>

#include "match/api/GameConstants.h"

class HeroScript;
class SpellBase;

// What the items ask of the spells and the replays above them. The match installs its host
// when it registers its components (src/match/hosts/MatchItemHost.h); a call that finds none
// is logged as an error.
class ItemHost {
public:
    virtual ~ItemHost() = default;

    // The hero whose spell's quick-time event succeeded; null for the dispersion (whose balls
    // are no move of the hero's) and for a spell without a hero.
    virtual HeroScript* QteHero(const SpellBase& spell) = 0;
    // Whether the running replay's viewer watches the side; none when no replay runs.
    virtual std::optional<bool> ReplayWatches(GameConstants::PLAYER_ID side) = 0;

    // The installed host; null, logged as an error naming `asker`, when none is.
    static ItemHost* Required(const char* asker);
    // Not owned; Install(nullptr) when it goes.
    static void Install(ItemHost* host);
};
