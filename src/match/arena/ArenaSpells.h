#pragma once

class HeroScript;
class Jungle;

// What the arena's camps and obstacles tell the heroes' spells (the ghoul, octopus,
// scorched-jungle and summon-beast spells act on a camp contact). The spells install an
// implementation while a match runs; without one every notice goes nowhere. Every call is to be
// answered by the spells.
class ArenaSpells {
public:
    virtual ~ArenaSpells() = default;

    // A hero touched a camp (a standing one on the client on turn, a previewed one anywhere).
    virtual void OnJungleCollide(HeroScript& hero, Jungle& camp) = 0;

    // The installed spells, or a set that does nothing (NoArenaSpells).
    static ArenaSpells& Current();
    // Not owned; Install(nullptr) when it goes.
    static void Install(ArenaSpells* spells);
};

// No spell hears a camp contact: what Current() answers when nothing is installed.
class NoArenaSpells : public ArenaSpells {
public:
    void OnJungleCollide(HeroScript& hero, Jungle& camp) override;
};
