#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}
class Entity_CriticalSuperiority;
class HeroScript;

// The aura a hero carries for its side's critical-superiority power: a circle whose radius
// follows the hero's vision range (scene units), checked each frame, and its picture. The power
// measures the auras' overlaps itself, so the aura needs no physics body of its own.
class ECriticalSuperiority_Collider : public engine::Behaviour {
public:
    engine::Ref<HeroScript> heroOwner;
    Entity_CriticalSuperiority* eCriticalSuperiorityOwner = nullptr;  // the power lives longer
    engine::Ref<engine::RectTransform> visual;

    void InitCriticalSuperiorityCollider(Entity_CriticalSuperiority* _entityOwner,
                                         HeroScript* _heroOwner);
    // Its picture child ("Area"), made when missing.
    void Awake() override;
    void Update() override;
    float radius = 0.0f;

    static void Register();
};
