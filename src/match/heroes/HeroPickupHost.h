#pragma once

#include "core/InstalledSlot.h"

class HeroScript;
class HeroSoulScript;
class LevelSpikeOnGround;

// What the pickups of the board (a fallen hero's soul, the level spikes on the ground) ask of
// the spells above the heroes: the spells of the hero who touches one hear it. The match
// installs its host when it registers its components (src/match/hosts/MatchHeroPickupHost.h); a
// call that finds none is logged as an error.
class HeroPickupHost : public core::Installable<HeroPickupHost> {
public:
    static constexpr const char* kInstalledName = "hero pickup host";
    static constexpr const char* kLogDomain = "heroes";

    virtual ~HeroPickupHost() = default;

    // The hero's necromancy spell, if it holds one, takes the soul.
    virtual void OnTouchSoul(HeroScript& hero, HeroSoulScript& soul) = 0;
    virtual void OnTouchLevelSpike(HeroScript& hero, LevelSpikeOnGround& spike) = 0;
};
