#pragma once

#include "match/arena/ArenaSpells.h"
#include "match/arena/Bush.h"

// What the camps and bushes tell the heroes' spells, handed to the hero's spell registry: a
// camp contact reaches every spell's OnJungleCollide, a bush entry every spell's OnBushEnter.
// The hooks hold nothing, so one set serves every match; the match's registrations install it.
class MapObjectHooks : public ArenaSpells, public BushSpells {
public:
    void OnJungleCollide(HeroScript& hero, Jungle& camp) override;
    void OnBushEnter(HeroScript& hero, Bush& bush) override;

    static void Install();
};
