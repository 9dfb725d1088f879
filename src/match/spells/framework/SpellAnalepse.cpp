/*
 * Builds a spell that sets two pool categories and inherits all its behaviour from the base.
 */
#include "match/spells/framework/SpellAnalepse.h"

#include "app/pools/Prefabs_Container.h"

SpellAnalepse::SpellAnalepse(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_TERRITORY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_TERRITORY_QTE;
}
