/*
 * Small helpers attached to heroes and their effects, most of them keeping one transform or
 * collider in step with another. The shadow and the visibility circle follow their parent, while
 * the life-steal effect follows a target given to it. The fluid impulse only passes a simulation
 * on to its two emitters, so they have none from here until Initialize is called.
 */
#include "match/heroes/feedback/HeroSmallFeedback.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchLayers.h"
#include "ui/effects/FluidLayer.h"

void HeroShadow::LateUpdate() {
    engine::Transform* self = transform();
    // While neither the shadow nor any parent has moved since it last turned, turning it again
    // would write the bits it holds.
    if (turnedAt_ != 0 && self->PlacementHeldSince(turnedAt_)) {
        return;
    }
    if (engine::Transform* parent = self->parent()) {
        self->SetRotation(parent->rotation());
    }
    // Read after the rotation is written, so that the shadow's own turn does not count as a move
    // at the next check.
    turnedAt_ = engine::Transform::PlacementGeneration();
}

void HeroShadow::Register() {
    engine::ComponentRegistry::Register<HeroShadow>("HeroShadow");
}

void HeroVisibility::Start() {
    if (engine::Transform* parent = transform()->parent()) {
        heroOwner = engine::Ref<HeroScript>(parent->gameObject()->GetComponent<HeroScript>());
    }
    // Only the other side's vision circles meet the hero's visibility object.
    if (const HeroScript* hero = heroOwner.get()) {
        // The layer is set once from the side the hero has at this point, so the hero's owner must
        // be known before Start runs.
        gameObject()->SetLayer(MatchLayers::HeroVisibilityLayer(static_cast<int32_t>(hero->owner)));
    }
}

void HeroVisibility::Update() {
    HeroScript* hero = heroOwner.get();
    if (hero == nullptr) {
        return;
    }
    if (engine::CircleCollider2D* circle = circle_.Get(*gameObject())) {
        if (const engine::CircleCollider2D* own = hero->circleCollider()) {
            // The radius is written only when it differs, which spares the collider a change on
            // the frames where the hero keeps its size.
            if (circle->radius() != own->radius()) {
                circle->SetRadius(own->radius());
            }
        }
    }
    // Local values are reset each frame, so an offset or scale put on this object does not last,
    // while the hero's own position and scale still apply through the parent.
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void HeroVisibility::Register() {
    engine::ComponentRegistry::Register<HeroVisibility>("HeroVisibility");
}

void HeroXpManager::Register() {
    engine::ComponentRegistry::Register<HeroXpManager>("HeroXpManager");
}

// Either emitter may be absent; the other is still bound.
void HeroMoveFluidInpulse::Initialize(FluidSimulation2D* simulation) {
    if (FluidParticleEmitter* emitter = particleEmitter.get()) {
        emitter->simulation = engine::Ref<FluidSimulation2D>(simulation);
    }
    if (FluidVelocityEmitter* effector = velocityEffector.get()) {
        effector->fluid = engine::Ref<FluidSimulation2D>(simulation);
    }
}

void HeroMoveFluidInpulse::Register() {
    engine::ComponentRegistry::Register<HeroMoveFluidInpulse>("HeroMoveFluidInpulse")
        .Member("particleEmitter", &HeroMoveFluidInpulse::particleEmitter)
        .Member("velocityEffector", &HeroMoveFluidInpulse::velocityEffector);
}

void LifeStealBuffParticle::InitLifeStealParticle(engine::Transform* targetHero) {
    transformTargetHero = engine::Ref<engine::Transform>(targetHero);
}

void LifeStealBuffParticle::Update() {
    engine::Transform* target = transformTargetHero.get();
    engine::Transform* manipulator = transform()->Find("Manipulator");
    // The child is looked up by name each frame. If it or the target is gone, the attractor stays
    // at its last place.
    if (target != nullptr && manipulator != nullptr) {
        manipulator->SetPosition(target->position());
    }
}

void LifeStealBuffParticle::Register() {
    engine::ComponentRegistry::Register<LifeStealBuffParticle>("LifeStealBuffParticle");
}
