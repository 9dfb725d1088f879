/*
 * Keeps one ratio and five base values, and computes the strengthened values on demand. The
 * constructor only stores what it reads; the getters apply the ratio through Scaled at each call,
 * so a later change of ValueRatio or of a base shows at once. Activation changes no number and
 * only plays the feedback.
 */
#include "match/items/powers/Entity_BuffEfficiency.h"

#include <cmath>
#include <utility>

#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GPE_GenericFeedback.h"
#include "match/items/powers/PowerContext.h"

Entity_BuffEfficiency::Entity_BuffEfficiency(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                             int32_t rarity_, std::string imageName_,
                                             std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_BUFF_EFFICIENCY, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    // The ratio comes from the tier's extras while the bases below come from the card's, so the
    // two lists must not be swapped: both have an entry 0.
    ValueRatio = ExtraFloat(tierJsonExtras, 0, 0.0f);
    jungle_DotExtraDamageBase = ExtraInt(jsonExtras, 0, 0);
    jungle_RangeExtraBase = ExtraFloat(jsonExtras, 1, 0.0f);
    jungle_RetaliationExtraBase = ExtraFloat(jsonExtras, 2, 0.0f);
    portal_RegenExtraBase = ExtraFloat(jsonExtras, 3, 0.0f);
    portal_LifeStealExtraBase = ExtraFloat(jsonExtras, 4, 0.0f);
}

int32_t Entity_BuffEfficiency::get_jungle_DotExtraDamageValue() const {
    // The scaling is done in float and rounded only at the end: base 3 with ratio 0.25 gives 3.75,
    // so 3. For a negative product floor goes down, where the cast alone would go towards zero.
    return static_cast<int32_t>(std::floor(Scaled(static_cast<float>(jungle_DotExtraDamageBase))));
}

float Entity_BuffEfficiency::get_jungle_RangeExtraRatio() const {
    return Scaled(jungle_RangeExtraBase);
}

float Entity_BuffEfficiency::get_jungle_RetaliationExtraRatio() const {
    return Scaled(jungle_RetaliationExtraBase);
}

float Entity_BuffEfficiency::get_portal_RegenExtraRatio() const {
    return Scaled(portal_RegenExtraBase);
}

float Entity_BuffEfficiency::get_portal_LifeStealExtraRatio() const {
    return Scaled(portal_LifeStealExtraBase);
}

void Entity_BuffEfficiency::OnActivation() {
    GamePlay_Entity::OnActivation();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        GPE_GenericFeedback::Show(hero->transform(), imageName);
    }
    // The jungle camps' feedback comes with the camps (they carry their own picture).
}
