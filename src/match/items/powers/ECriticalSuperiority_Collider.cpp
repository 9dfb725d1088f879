#include "match/items/powers/ECriticalSuperiority_Collider.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

void ECriticalSuperiority_Collider::InitCriticalSuperiorityCollider(
    Entity_CriticalSuperiority* _entityOwner, HeroScript* _heroOwner) {
    eCriticalSuperiorityOwner = _entityOwner;
    heroOwner = _heroOwner;
}

void ECriticalSuperiority_Collider::Awake() {
    if (!visual) {
        engine::GameObject* area = powerctx::UIChild(transform(), "Area");
        powerctx::Part<engine::Image>(area);
        visual = dynamic_cast<engine::RectTransform*>(area->transform());
    }
}

void ECriticalSuperiority_Collider::Update() {
    HeroScript* hero = heroOwner.get();
    if (hero == nullptr) {
        return;
    }
    const auto r = static_cast<float>(hero->get_visionRange());
    if (radius != r) {
        if (visual) {
            visual->SetSizeDelta({2.0f * r, 2.0f * r});
        }
        radius = r;
        transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void ECriticalSuperiority_Collider::Register() {
    engine::ComponentRegistry::Register<ECriticalSuperiority_Collider>(
        "ECriticalSuperiority_Collider")
        .Member("visual", &ECriticalSuperiority_Collider::visual);
}
