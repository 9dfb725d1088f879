/*
 * Answers yes-or-no questions about a hero's side, form and turn, and about aiming at a camp,
 * without changing anything.
 */
#include "match/spells/map_objects/MapObjectSpellRules.h"

#include "match/arena/Jungle.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"

namespace MapObjectSpellRules {

bool IsOnOwnSide(const HeroScript& hero) {
    return hero.GetOwner() == hero.owner;
}

bool IsOctopus(const HeroScript& hero) {
    return hero.heroAlterationMgr.HasSpecialAlterationID(
        GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
}

bool HasTurn(const HeroScript& hero) {
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Without a Round_Manager nobody has the turn.
    return rounds != nullptr && rounds->player_turn == hero.GetOwner();
}

// Can only narrow baseAnswer: a false one stays false, and a hit that is not a Jungle turns a true
// one to false.
bool CampPreview(bool baseAnswer, const HeroScript& caster, GoColliderIndexed* jungleHit) {
    const auto* camp = dynamic_cast<Jungle*>(jungleHit);
    if (camp == nullptr) {
        return false;
    }
    if (camp->scorchedJungleOwner == caster.GetOwner()) {
        return baseAnswer && !camp->isAffectedBySpell_ScorchedJungle;
    }
    return baseAnswer;
}

}  // namespace MapObjectSpellRules
