/*
 * Tells the items which hero a spell's QTE belongs to and whether a watched replay follows a given
 * side, reading both afresh on each call.
 */
#include "match/hosts/MatchItemHost.h"

#include "match/replays/GameReplay.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"

HeroScript* MatchItemHost::QteHero(const SpellBase& spell) {
    if (spell.id == HeroSpellsManager::SPELL_DISPERSION) {
        // SPELL_DISPERSION yields no hero even when the spell has an owner.
        return nullptr;
    }
    return spell.Get_heroOwner();
}

std::optional<bool> MatchItemHost::ReplayWatches(GameConstants::PLAYER_ID side) {
    const GameReplay* replay = GameReplay::instance();
    if (replay == nullptr) {
        return std::nullopt;
    }
    return replay->IsWatchingPlayer(side);
}

MatchItemHost& MatchItemHost::Shared() {
    static MatchItemHost host;
    return host;
}
