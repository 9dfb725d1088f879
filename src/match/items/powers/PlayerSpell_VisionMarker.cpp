/*
 * Keeps a marker on its target hero and switches its particles with what this client may see.
 * Init_SpellVisionMarker gives it an owner and a target; until then, or once the target is gone,
 * Update leaves it as it stands.
 */
#include "match/items/powers/PlayerSpell_VisionMarker.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

void PlayerSpell_VisionMarker::Awake() {
    if (transform()->Find("Particles") == nullptr) {
        engine::GameObject::Create("Particles", transform());
    }
}

void PlayerSpell_VisionMarker::Init_SpellVisionMarker(GameConstants::PLAYER_ID _owner,
                                                      HeroScript* _targetHero) {
    if (engine::GameObject* container = engine::GameObject::Find(
            "GameCanvas/GameCanvasContent/Elements/Projectiles_Container")) {
        transform()->SetParent(container->transform(), true);
    }
    owner = _owner;
    targetHero = _targetHero;
    gameObject()->SetName("PlayerSpell_VisionMarker");
}

bool PlayerSpell_VisionMarker::ParticlesShown(GameConstants::PLAYER_ID owner,
                                              const HeroScript& target) {
    // A living target settles it; owner and visibility count only for a dead one.
    if (powerctx::IsAlive(target)) {
        return true;
    }
    return !(target.owner == owner || target.CheckVisivility());
}

void PlayerSpell_VisionMarker::Update() {
    HeroScript* target = targetHero.get();
    if (target == nullptr) {
        return;
    }
    if (engine::Transform* particles = transform()->Find("Particles")) {
        // Only the child is switched. The marker itself stays active, so Update goes on running
        // and can show the particles again.
        particles->gameObject()->SetActive(ParticlesShown(owner, *target));
    }
    // The position follows even while the particles are hidden, so they reappear in the right
    // place.
    transform()->SetPosition(target->transform()->position());
}

void PlayerSpell_VisionMarker::Register() {
    engine::ComponentRegistry::Register<PlayerSpell_VisionMarker>("PlayerSpell_VisionMarker");
}

void PlayerSpell_ClarityIndicator::Register() {
    engine::ComponentRegistry::Register<PlayerSpell_ClarityIndicator>(
        "PlayerSpell_ClarityIndicator");
}
