#pragma once

#include "match/heroes/HeroPickupHost.h"

// The pickups' host in a match: the spells of the hero who touches one.
class MatchHeroPickupHost : public HeroPickupHost {
public:
    void OnTouchSoul(HeroScript& hero, HeroSoulScript& soul) override;
    void OnTouchLevelSpike(HeroScript& hero, LevelSpikeOnGround& spike) override;

    // The one host of the process.
    static MatchHeroPickupHost& Shared();
};
