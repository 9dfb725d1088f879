/*
 * Keeps a circular trigger, and the picture of its area, as large as a hero's vision range. Awake
 * builds the missing parts with a radius of zero, InitCriticalSuperiorityCollider names the hero
 * and the owning power, and Update does the sizing; until a hero is set, the size is left alone.
 */
#include "match/items/powers/ECriticalSuperiority_Collider.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

void ECriticalSuperiority_Collider::InitCriticalSuperiorityCollider(
    Entity_CriticalSuperiority* _entityOwner, HeroScript* _heroOwner) {
    eCriticalSuperiorityOwner = _entityOwner;
    heroOwner = _heroOwner;
}

engine::CircleCollider2D* ECriticalSuperiority_Collider::trigger() const {
    return gameObject()->GetComponent<engine::CircleCollider2D>();
}

float ECriticalSuperiority_Collider::radius() const {
    const engine::CircleCollider2D* circle = trigger();
    return circle != nullptr ? circle->radius() : 0.0f;
}

void ECriticalSuperiority_Collider::Awake() {
    // A visual that is already assigned, for instance through the registered member, is kept; the
    // "Area" child is only the fallback.
    if (!visual) {
        engine::GameObject* area = powerctx::UIChild(transform(), "Area");
        powerctx::Part<engine::Image>(area);
        visual = dynamic_cast<engine::RectTransform*>(area->transform());
    }
    engine::GameObject* go = gameObject();
    go->SetTag(kTag);
    if (go->GetComponent<engine::Rigidbody2D>() == nullptr) {
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (trigger() == nullptr) {
        engine::CircleCollider2D* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        // Zero differs from any positive vision range, so the first Update with a hero sizes the
        // circle and the picture together.
        circle->SetRadius(0.0f);
    }
}

void ECriticalSuperiority_Collider::Update() {
    HeroScript* hero = heroOwner.get();
    // With no hero, or after it is gone, the area keeps its last size.
    if (hero == nullptr) {
        return;
    }
    engine::CircleCollider2D* circle = trigger();
    const auto r = static_cast<float>(hero->get_visionRange());
    // Work is done only when the range has changed. The circle takes a radius and the picture a
    // full width: a vision range of 300 gives a radius of 300 and a picture of 600 by 600.
    if (circle != nullptr && circle->radius() != r) {
        if (visual) {
            visual->SetSizeDelta({2.0f * r, 2.0f * r});
        }
        circle->SetRadius(r);
        // The local scale is put back to one so that it does not stretch the size just set.
        transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void ECriticalSuperiority_Collider::Register() {
    engine::ComponentRegistry::Register<ECriticalSuperiority_Collider>(
        "ECriticalSuperiority_Collider")
        .Member("visual", &ECriticalSuperiority_Collider::visual);
}
