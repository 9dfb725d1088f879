/*
 * Ties a soul to its dead hero, starts its countdown and passes on touches by heroes of the same
 * side.
 */
#include "match/heroes/HeroSoulScript.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroPickupHost.h"
#include "match/heroes/HeroScript.h"

void HeroSoulScript::Init(HeroScript* soulOwner) {
    heroSoulOwner = engine::Ref<HeroScript>(soulOwner);
    StartCountdown(kRounds);
}

int32_t HeroSoulScript::PoolCategory() const {
    return Prefabs_Container::PREFAB_HERO_SOUL;
}

// The soul's owner may be gone by now, in which case touches do nothing.
void HeroSoulScript::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* dead = heroSoulOwner.get();
    if (other == nullptr || dead == nullptr || !other->gameObject()->CompareTag("HERO")) {
        return;
    }
    HeroScript* hero = other->GetComponentInParent<HeroScript>();
    // Opponents and heroes under ALT_OCTOPUS are turned away. The necromancy spell is not tested
    // here: the host hears of each remaining touch.
    if (hero == nullptr || hero->GetOwner() != dead->GetOwner() ||
        hero->heroAlterationMgr.HasSpecialAlterationID(
            GameConstants::ALTERATION_TYPES::ALT_OCTOPUS)) {
        return;
    }
    if (HeroPickupHost* host = HeroPickupHost::Required("HeroSoulScript")) {
        host->OnTouchSoul(*hero, *this);
    }
}

void HeroSoulScript::Register() {
    engine::ComponentRegistry::Register<HeroSoulScript>("HeroSoulScript");
}
