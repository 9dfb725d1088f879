#pragma once

#include "match/items/ItemHost.h"

// The items' host in a match: the heroes' spells and the replay being watched.
class MatchItemHost : public ItemHost {
public:
    HeroScript* QteHero(const SpellBase& spell) override;
    std::optional<bool> ReplayWatches(GameConstants::PLAYER_ID side) override;

    // The one host of the process.
    static MatchItemHost& Shared();
};
