#pragma once

#include "core/Callback.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
}  // namespace engine

class HeroScript;

using AOECollideCB = core::Callback<engine::Collider2D*, HeroScript*>;

// A trigger relay that area spells attach to their area objects: its trigger's enter and exit
// call the spell back with the collider and the hero it was given.
class HeroAOE : public engine::Behaviour {
public:
    engine::Ref<HeroScript> heroScr;
    AOECollideCB cb;
    AOECollideCB cbExit;

    void SetCallback(AOECollideCB cb, HeroScript* heroScr, AOECollideCB cbExit = nullptr);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register();
};

// Follows the direction in which its object moves: a move of more than the square root of 2
// scene units since the last recorded position becomes the direction and its angle (degrees).
class AOE_Attack_Orientation : public engine::Behaviour {
public:
    core::Vector3 oldPos;
    core::Vector3 direction;
    float angle = 0.0f;

    void Start() override;
    void Update() override;

    static void Register();
};
