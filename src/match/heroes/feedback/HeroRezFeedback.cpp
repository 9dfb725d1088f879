/*
 * Gives a side's gradient to the particle effects of a returning hero. The gradients live in the
 * prefab pool, so without a pool nothing is coloured.
 */
#include "match/heroes/feedback/HeroRezFeedback.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/feedback/ScriptedParticleEffect.h"

void HeroRezFeedback::InitFeedback(GameConstants::PLAYER_ID heroOwnerID) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return;
    }
    // The search runs only while the list is empty; later calls reuse what it found.
    if (listParticlesToColor.empty()) {
        for (ScriptedParticleEffect* effect :
             gameObject()->GetComponentsInChildren<ScriptedParticleEffect>(true)) {
            listParticlesToColor.emplace_back(effect);
        }
    }
    const engine::Gradient& gradient = heroOwnerID == GameConstants::PLAYER_ID::PLAYER_1
                                           ? pool->gradColor_Red_4
                                           : pool->gradColor_Blue_4;
    // Written on each call, so an object used again for the other side loses its earlier colour.
    for (const auto& effect : listParticlesToColor) {
        if (ScriptedParticleEffect* live = effect.get()) {
            live->colorOverLifetime = gradient;
        }
    }
}

void HeroRezFeedback::Register() {
    engine::ComponentRegistry::Register<HeroRezFeedback>("HeroRezFeedback");
}
