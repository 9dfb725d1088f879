/*
 * Forwards camp contacts and bush entries to the hero's spell registry, and does nothing for a
 * hero without one.
 */
#include "match/spells/map_objects/MapObjectHooks.h"

#include "match/arena/Jungle.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"

void MapObjectHooks::OnJungleCollide(HeroScript& hero, Jungle& camp) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnJungleCollide(&camp);
    }
}

void MapObjectHooks::OnBushEnter(HeroScript& hero, Bush& bush) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnBushEnter(&bush);
    }
}

void MapObjectHooks::Install() {
    // The static object lives until the program ends, and a repeated Install hands over the same
    // address.
    static MapObjectHooks hooks;
    ArenaSpells::Install(&hooks);
    BushSpells::Install(&hooks);
}
