#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
}
class HeroScript;
class TowerScript;

// The buff area of a portal (a trigger child of the structure). While a move is recorded, a
// hero of the portal's side that enters it is listed for the buff to come, or buffed at once
// when the portal already buffs; a hero that leaves it leaves the list.
class Tower_BuffCollider : public engine::Behaviour {
public:
    engine::Ref<TowerScript> towerAttached_Script;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register();
};

// The catalyser area of a tower or portal (a trigger child of the structure): a hero of the
// structure's side entering or leaving it is reported to the side's items and powers, on every
// client.
class Tower_CatalyseurCollider : public engine::Behaviour {
public:
    engine::Ref<TowerScript> towerAttached_Script;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // Report an entry or exit without a physics event (a hero that changes side).
    void SimulateTriggerEnter2D(HeroScript& hero);
    void SimulateTriggerExit2D(HeroScript& hero);

    static void Register();
};

// The small picture that travels from a portal to a hero it buffs: it grows from 120 to 240
// during the first half of its travel and shrinks back during the second, then goes back to
// its pool.
class PortalBuffAnim : public engine::Behaviour {
public:
    static constexpr float kSmall = 120.0f;
    static constexpr float kLarge = 240.0f;

    engine::Ref<engine::GameObject> goTarget;
    core::Vector3 startPosition;
    float travelTimer = 0.0f;
    float TRAVEL_DURATION = 0.5f;
    bool isInitialized = false;

    // alteration: the portal buff given (its picture is the pool's regeneration or life-steal
    // picture).
    void InitPortalBuffAnim(int32_t alteration, engine::GameObject* target, core::Vector3 start);
    void Update() override;
    // Width and height t seconds into a travel of that length.
    static float SizeAt(float t, float duration);

    static void Register();
};
