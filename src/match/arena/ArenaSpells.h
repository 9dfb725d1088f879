#pragma once

class HeroScript;
class Jungle;

// What the arena's camps and obstacles tell the heroes' spells (the ghoul, octopus,
// scorched-jungle and summon-beast spells act on a camp contact). The spells install an
// implementation while a match runs; without one every notice goes nowhere.
class ArenaSpells {
public:
    virtual ~ArenaSpells() = default;

    // A hero touched a camp (a standing one on the client on turn, a previewed one anywhere).
    virtual void OnJungleCollide(HeroScript& hero, Jungle& camp) {
        (void)hero;
        (void)camp;
    }

    // The installed spells, or a set that does nothing.
    static ArenaSpells& Current();
    // Not owned; Install(nullptr) when it goes.
    static void Install(ArenaSpells* spells);
};
