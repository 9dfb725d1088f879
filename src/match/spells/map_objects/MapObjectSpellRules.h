#pragma once

#include "match/api/GameConstants.h"

class HeroScript;
class Jungle;
class GoColliderIndexed;

// The tests the map-object spells share.
namespace MapObjectSpellRules {

// The hero fights for the side it was drafted for (not turned by a spore).
bool IsOnOwnSide(const HeroScript& hero);
bool IsOctopus(const HeroScript& hero);
// The side whose turn it is (Round_Manager's player_turn) is the hero's current side.
bool HasTurn(const HeroScript& hero);
// The aiming line's preview over a camp for the camp spells: false without a camp; a camp the
// caster's current side scorched counts only while it is not scorched (which it always is).
bool CampPreview(bool baseAnswer, const HeroScript& caster, GoColliderIndexed* jungleHit);

}  // namespace MapObjectSpellRules
