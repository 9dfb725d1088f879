/*
 * Builds the table that turns a spell ID into a new spell object. Each entry points to one
 * instantiation of the same small template, so entries differ only in the class they create and
 * share a single signature. A caller picks an entry by position, then calls it with the ID and the
 * owning hero, and gets the spell back as a SpellBase pointer. The table holds no spells and no
 * match state, so it can serve any number of heroes.
 */
#include <memory>

#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellAnalepse.h"
#include "match/spells/map_objects/SpellBushSpikeBomb.h"
#include "match/spells/map_objects/SpellDrill.h"
#include "match/spells/map_objects/SpellGoule.h"
#include "match/spells/map_objects/SpellGrowForest.h"
#include "match/spells/map_objects/SpellOctopus.h"
#include "match/spells/map_objects/SpellOutpost.h"
#include "match/spells/map_objects/SpellScorchedJungle.h"
#include "match/spells/map_objects/SpellSummonBeast.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/spells/marks/SpellBlackVenom.h"
#include "match/spells/marks/SpellClimber.h"
#include "match/spells/marks/SpellDeadlyGrip.h"
#include "match/spells/marks/SpellFlag.h"
#include "match/spells/marks/SpellSpore.h"
#include "match/spells/marks/SpellTimeInSuspension.h"
#include "match/spells/projectiles/SpellDispersion.h"
#include "match/spells/projectiles/SpellExplosion.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "match/spells/projectiles/SpellHarpoon.h"
#include "match/spells/projectiles/SpellMinigun.h"
#include "match/spells/projectiles/SpellShieldPush.h"
#include "match/spells/projectiles/SpellShuriken.h"
#include "match/spells/strikes/SpellBounce.h"
#include "match/spells/strikes/SpellHammerHit.h"
#include "match/spells/strikes/SpellLuckyDay.h"
#include "match/spells/strikes/SpellSwapPosition.h"
#include "match/spells/support/SpellBouncyHealingBall.h"
#include "match/spells/support/SpellCharge.h"
#include "match/spells/support/SpellConcentration.h"
#include "match/spells/support/SpellKnowledgeTransfer.h"
#include "match/spells/support/SpellNecromency.h"
#include "match/spells/support/SpellTwoFace.h"
#include "match/spells/support/SpellVoraciousWisdom.h"
#include "match/spells/zones/SpellHealingSpot.h"
#include "match/spells/zones/SpellPoison.h"
#include "match/spells/zones/SpellSeeds.h"
#include "match/spells/zones/SpellTerritory.h"

namespace {

// T must derive from SpellBase and have a constructor taking the ID and the owner, otherwise its
// table entry does not compile. Taking the address of an instantiation gives a plain function
// pointer, so the table needs no captured state.
template <class T>
std::shared_ptr<SpellBase> Make(int32_t spellID, HeroScript* owner) {
    // The ID is handed on unchecked and ends up in SpellBase::id, which the spell's records carry.
    // It must therefore equal the position of the entry used: calling entry 9 with ID 8 would
    // create a harpoon that records itself as spell 8.
    return std::make_shared<T>(spellID, owner);
}

}  // namespace

const std::array<HeroSpellsManager::GetSpellClass, HeroSpellsManager::kSpellCount>&
HeroSpellsManager::spellClassList() {
    // Position is meaning here, so a new class goes at the end together with a larger kSpellCount,
    // and an entry is never moved. Too many entries fail to compile, but too few leave null
    // pointers at the tail. SpellAnalepse does nothing in play yet must keep place 24, or every
    // later spell would shift by one. The list is built once, on the first call, and the returned
    // reference stays valid until the program exits.
    static const std::array<GetSpellClass, kSpellCount> list = {
        &Make<SpellExplosion>,             // 0
        &Make<SpellDispersion>,            // 1
        &Make<SpellShuriken>,              // 2
        &Make<SpellSeeds>,                 // 3
        &Make<SpellFlag>,                  // 4
        &Make<SpellPoison>,                // 5
        &Make<SpellCharge>,                // 6
        &Make<SpellNecromency>,            // 7
        &Make<SpellGoule>,                 // 8
        &Make<SpellHarpoon>,               // 9
        &Make<SpellConcentration>,         // 10
        &Make<SpellBounce>,                // 11
        &Make<SpellSpore>,                 // 12
        &Make<SpellClimber>,               // 13
        &Make<SpellTerritory>,             // 14
        &Make<SpellOctopus>,               // 15
        &Make<SpellOutpost>,               // 16
        &Make<SpellScorchedJungle>,        // 17
        &Make<SpellTerraforming>,          // 18
        &Make<SpellTwoFace>,               // 19
        &Make<SpellLuckyDay>,              // 20
        &Make<SpellKnowledgeTransfer>,     // 21
        &Make<SpellVoraciousWisdom>,       // 22
        &Make<SpellTimeInSuspension>,      // 23
        &Make<SpellAnalepse>,              // 24
        &Make<SpellBlackVenom>,            // 25
        &Make<SpellDeadlyGrip>,            // 26
        &Make<SpellMinigun>,               // 27
        &Make<SpellBushSpikeBomb>,         // 28
        &Make<SpellShieldPush>,            // 29
        &Make<SpellBouncyHealingBall>,     // 30
        &Make<SpellSwapPosition>,          // 31
        &Make<SpellSpectralMinionsEbene>,  // 32
        &Make<SpellHammerHit>,             // 33
        &Make<SpellHealingSpot>,           // 34
        &Make<SpellSummonBeast>,           // 35
        &Make<SpellDrill>,                 // 36
        &Make<SpellGrowForest>,            // 37
        &Make<SpellFireBall>,              // 38
    };
    return list;
}
