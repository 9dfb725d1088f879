/*
 * Passes a touched pickup to the spells of the hero who touched it, and does nothing when the hero
 * has no spell manager.
 */
#include "match/hosts/MatchHeroPickupHost.h"

#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellBase.h"

void MatchHeroPickupHost::OnTouchSoul(HeroScript& hero, HeroSoulScript& soul) {
    HeroSpellsManager* spells = hero.GetSpellMgr();
    SpellBase* necromancy =
        spells == nullptr ? nullptr : spells->GetSpellByID(HeroSpellsManager::SPELL_NECROMENCY);
    // A soul matters only to a hero with this spell; for others the touch has no effect.
    if (necromancy != nullptr) {
        necromancy->onCollideWithSoul(&soul);
    }
}

void MatchHeroPickupHost::OnTouchLevelSpike(HeroScript& hero, LevelSpikeOnGround& spike) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnCollideLevelSpike(&spike);
    }
}

MatchHeroPickupHost& MatchHeroPickupHost::Shared() {
    static MatchHeroPickupHost host;
    return host;
}
