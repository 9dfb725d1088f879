/*
 * Puts a lost-levels pickup under the turn countdown inherited from its base class and hands it to
 * the pickup host when a hero touches it. Init has to run for each use, because it both stores the
 * levels and starts the countdown.
 */
#include "match/heroes/LevelSpikeOnGround.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroPickupHost.h"
#include "match/heroes/HeroScript.h"

void LevelSpikeOnGround::Init(int32_t nbLevels_) {
    nbLevels = nbLevels_;
    StartCountdown(HeroDefines::Int("LEVEL_SPIKE_GROUND_DURATION", 1));
}

int32_t LevelSpikeOnGround::PoolCategory() const {
    return Prefabs_Container::PREFAB_LEVEL_SPIKE_ON_GROUND;
}

void LevelSpikeOnGround::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->gameObject()->CompareTag("HERO")) {
        return;
    }
    // The tagged collider may sit on a child object, so the hero is searched for upwards from it.
    HeroScript* hero = other->GetComponentInParent<HeroScript>();
    if (hero == nullptr) {
        return;
    }
    if (HeroPickupHost* host = HeroPickupHost::Required("LevelSpikeOnGround")) {
        host->OnTouchLevelSpike(*hero, *this);
    }
}

void LevelSpikeOnGround::Register() {
    engine::ComponentRegistry::Register<LevelSpikeOnGround>("LevelSpikeOnGround");
}
