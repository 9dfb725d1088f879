/*
 * Ties a horn aura to its hero and turns physics contacts into calls on the item. Init sets the
 * links, adds the parts that are absent and sizes the circle, and Update then resizes it when the
 * hero's range changes. Both trigger callbacks sort the collider through HeroOf and pass the pair
 * of heroes to the horn, which they reach only through Item().
 */
#include "match/items/attached/ItemHornEntity.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/items/attached/ItemHorn.h"
#include "match/items/powers/PowerContext.h"

engine::CircleCollider2D* ItemHornEntity::trigger() const {
    return gameObject()->GetComponent<engine::CircleCollider2D>();
}

engine::GameObject* ItemHornEntity::particle() const {
    engine::Transform* found = transform()->Find("Particle");
    return found != nullptr ? found->gameObject() : nullptr;
}

void ItemHornEntity::Init(ItemHorn* _item, HeroScript* _currentHeroOwner) {
    item = _item;
    // The token goes with the pointer: Item() trusts the pointer only while the token lives. With
    // a null item the token is empty and counts as expired, so contacts are dropped.
    itemAlive = _item != nullptr ? _item->ItemToken() : std::weak_ptr<int>();
    currentHeroOwner = _currentHeroOwner;
    colorCounter = 0;
    lifetimeColor = _item != nullptr ? _item->SelectGoodColorGradient(0) : nullptr;
    // Each part is looked up before it is added, so a second Init on the same object reuses the
    // body and the circle instead of stacking new ones.
    engine::GameObject* go = gameObject();
    // Its own body, so that the aura meets its carrier's allies and opponents but is not a
    // part of its carrier's body.
    if (go->GetComponent<engine::Rigidbody2D>() == nullptr) {
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (trigger() == nullptr) {
        go->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    }
    ApplySize(_currentHeroOwner != nullptr
                  ? static_cast<float>(_currentHeroOwner->get_visionRange())
                  : 0.0f);
}

// The three sizes must change together or the look no longer matches the trigger. For r = 3 the
// rect is 6 by 6, the circle's radius 3 and the particles' start size 9.
void ItemHornEntity::ApplySize(float r) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetSizeDelta({2.0f * r, 2.0f * r});
    }
    if (engine::CircleCollider2D* circle = trigger()) {
        circle->SetRadius(r);
    }
    if (engine::GameObject* p = particle()) {
        if (auto* system = p->GetComponent<engine::ParticleSystem>()) {
            system->main.startSize = engine::MinMax(3.0f * r, 3.0f * r);
        }
    }
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ItemHornEntity::Update() {
    HeroScript* hero = currentHeroOwner.get();
    engine::CircleCollider2D* circle = trigger();
    if (hero == nullptr || circle == nullptr) {
        return;
    }
    const auto r = static_cast<float>(hero->get_visionRange());
    // Compares with the radius in use, so the rect and the particles are left alone on frames
    // where the range has not changed.
    if (circle->radius() != r) {
        ApplySize(r);
    }
}

HeroScript* ItemHornEntity::HeroOf(engine::Collider2D* other, bool& isAura) const {
    isAura = false;
    if (other == nullptr) {
        return nullptr;
    }
    // Auras are tested first and need no tag. The result can be null with isAura true, when the
    // other aura has lost its hero, so callers test the hero before the flag.
    if (auto* aura = other->gameObject()->GetComponent<ItemHornEntity>()) {
        isAura = true;
        return aura->GetHeroOwner();
    }
    const ItemHorn* horn = Item();
    if (!other->CompareTag("HERO") || horn == nullptr) {
        return nullptr;
    }
    HeroScript* hero = other->gameObject()->GetComponent<HeroScript>();
    // The body of a hero of the horn's own side gives null: allies are reported through their
    // auras only, opponents through their bodies.
    return hero != nullptr && hero->owner != horn->GetOWner() ? hero : nullptr;
}

void ItemHornEntity::OnTriggerEnter2D(engine::Collider2D* other) {
    bool isAura = false;
    HeroScript* hero = HeroOf(other, isAura);
    ItemHorn* horn = Item();
    if (hero == nullptr || horn == nullptr) {
        return;
    }
    if (isAura) {
        horn->OnTriggerHornEnter(GetHeroOwner(), hero);
    } else {
        horn->OnTriggerHornEnnemyEnter(GetHeroOwner(), hero);
    }
}

// Uses the same sorting as the entry, so that leaving an aura or an opponent is reported to the
// counterpart of the method that took the entry.
void ItemHornEntity::OnTriggerExit2D(engine::Collider2D* other) {
    bool isAura = false;
    HeroScript* hero = HeroOf(other, isAura);
    ItemHorn* horn = Item();
    if (hero == nullptr || horn == nullptr) {
        return;
    }
    if (isAura) {
        horn->OnTriggerHornExit(GetHeroOwner(), hero);
    } else {
        horn->OnTriggerHornEnnemyExit(GetHeroOwner(), hero);
    }
}

void ItemHornEntity::Register() {
    engine::ComponentRegistry::Register<ItemHornEntity>("ItemHornEntity");
}
