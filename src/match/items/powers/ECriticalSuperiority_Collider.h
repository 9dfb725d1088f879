#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class CircleCollider2D;
class RectTransform;
}  // namespace engine
class Entity_CriticalSuperiority;
class HeroScript;

// The aura a hero carries for its side's critical-superiority power: a circle trigger whose
// radius follows the hero's vision range (scene units), checked each frame, and its picture. It
// has a kinematic body of its own, so that the trigger is not a part of its carrier's body (and
// adds nothing to its mass); the power finds the auras around a hero with a physics query.
class ECriticalSuperiority_Collider : public engine::Behaviour {
public:
    static constexpr const char* kTag = "ENTITY_CRITICAL_SUPERIORITY";

    engine::Ref<HeroScript> heroOwner;
    Entity_CriticalSuperiority* eCriticalSuperiorityOwner = nullptr;  // the power lives longer
    engine::Ref<engine::RectTransform> visual;

    void InitCriticalSuperiorityCollider(Entity_CriticalSuperiority* _entityOwner,
                                         HeroScript* _heroOwner);
    // Its picture child ("Area"), body, trigger and tag, made when missing.
    void Awake() override;
    void Update() override;
    // The trigger's radius (0 until the first frame sized it).
    float radius() const;
    engine::CircleCollider2D* trigger() const;

    static void Register();
};
