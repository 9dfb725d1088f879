/*
 * Keeps one aura object on each hero of the side and turns the number of allied auras nearby into
 * a critical chance. Activation, resurrection and reactivation add an aura; death and deactivation
 * take it away. The list here serves to find and release the side's own auras. The chance is
 * instead counted with a physics query at each request, so it also sees auras that the other
 * side's power created.
 */
#include "match/items/powers/Entity_CriticalSuperiority.h"

#include <utility>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/ECriticalSuperiority_Collider.h"
#include "match/items/powers/PowerContext.h"

Entity_CriticalSuperiority::Entity_CriticalSuperiority(PLAYER_ID owner_, int32_t goldCost_,
                                                       int32_t level, int32_t rarity_,
                                                       std::string imageName_,
                                                       std::string tierJsonExtras_,
                                                       std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_CRITICAL_SUPERIORITY, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    valueRatio = ExtraFloat(tierJsonExtras, 0, 0.0f);
    // All four chances share this factor: with valueRatio 0.5, a card entry of 0.2 becomes 0.3.
    const float scale = 1.0f + valueRatio;
    // The header's initial values are already set when this body runs, so each field passes its
    // own default to the read before it is overwritten.
    aura1_CritChance = ExtraFloat(jsonExtras, 0, aura1_CritChance) * scale;
    aura2_CritChance = ExtraFloat(jsonExtras, 1, aura2_CritChance) * scale;
    aura3_CritChance = ExtraFloat(jsonExtras, 2, aura3_CritChance) * scale;
    aura4_CritChance = ExtraFloat(jsonExtras, 3, aura4_CritChance) * scale;
}

void Entity_CriticalSuperiority::OnActivation() {
    GamePlay_Entity::OnActivation();
    InitEntityCriticalSuperiority();
}

void Entity_CriticalSuperiority::InitEntityCriticalSuperiority() {
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // A hero that is still dead gets no aura now; OnHeroResurrection gives it one later.
        if (hero->deadNbRound <= 0) {
            CreateColliderPrefabOnHero(hero);
        }
    }
}

// Gets an object from the pool or builds one, hangs it on the hero, binds it to this power and
// files it. It appends without looking for an earlier entry of the same hero.
void Entity_CriticalSuperiority::CreateColliderPrefabOnHero(HeroScript* _heroOwner) {
    if (_heroOwner == nullptr) {
        return;
    }
    Aura aura;
    aura.heroOwner = _heroOwner;
    engine::GameObject* go =
        powerctx::TakeFromPool(Prefabs_Container::PREFAB_ENTITY_CRITICAL_SUPERIORITY_COLLIDER,
                               _heroOwner->transform()->position());
    // Remembered because it decides the release: a pooled object goes back to the pool, one built
    // here is destroyed.
    aura.pooled = go != nullptr;
    if (go == nullptr) {
        // A match without the pools (a bare test arena) still needs the aura's trigger.
        go = engine::GameObject::CreateUI("CriticalSuperiority");
        go->transform()->SetPosition(_heroOwner->transform()->position());
    }
    {
        engine::Transform* effects = _heroOwner->transform()->Find("Static_Effects");
        // Heroes without a "Static_Effects" child carry the aura directly.
        go->transform()->SetParent(effects != nullptr ? effects : _heroOwner->transform(), true);
        go->SetName("CriticalSuperiority_" + _heroOwner->gameObject()->name());
        // Binding sets the hero that the chance request later reads from the aura, to tell allies
        // from opponents and from the hero itself.
        if (auto* collider = powerctx::Ensure<ECriticalSuperiority_Collider>(go)) {
            collider->InitCriticalSuperiorityCollider(this, _heroOwner);
        }
        aura.go = go;
    }
    listCriticalSuperiorityColliders.push_back(std::move(aura));
}

void Entity_CriticalSuperiority::RemoveColliderPrefabFromHero(HeroScript* _heroOwner) {
    // Runs from the back because erase moves the later entries down; going forward would skip one.
    // Every entry of the hero goes, and an empty list ends the loop at once.
    for (size_t i = listCriticalSuperiorityColliders.size(); i-- > 0;) {
        Aura& aura = listCriticalSuperiorityColliders[i];
        if (aura.heroOwner.get() == _heroOwner) {
            if (aura.pooled) {
                powerctx::ReturnToPool(
                    Prefabs_Container::PREFAB_ENTITY_CRITICAL_SUPERIORITY_COLLIDER, aura.go.get());
            } else if (engine::GameObject* own = aura.go.get()) {
                engine::Object::Destroy(own);
            }
            // Has to come last: after erase, the reference aura no longer refers to this entry.
            listCriticalSuperiorityColliders.erase(listCriticalSuperiorityColliders.begin() +
                                                   static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Entity_CriticalSuperiority::OnDead(HeroScript* hero) {
    GamePlay_Entity::OnDead(hero);
    // Compares the owner field, not GetOwner: the auras belong to the side that holds the power,
    // even while GetOwner reports the other side.
    if (hero != nullptr && hero->owner == owner) {
        RemoveColliderPrefabFromHero(hero);
    }
}

void Entity_CriticalSuperiority::OnHeroGameObjectDesactivated(HeroScript* hero) {
    GamePlay_Entity::OnHeroGameObjectDesactivated(hero);
    if (hero != nullptr && hero->owner == owner) {
        RemoveColliderPrefabFromHero(hero);
    }
}

void Entity_CriticalSuperiority::OnHeroResurrection(HeroScript* _heroRez) {
    GamePlay_Entity::OnHeroResurrection(_heroRez);
    if (_heroRez != nullptr && _heroRez->owner == owner) {
        CreateColliderPrefabOnHero(_heroRez);
    }
}

void Entity_CriticalSuperiority::OnHeroGameObjectReactivated(HeroScript* hero) {
    GamePlay_Entity::OnHeroGameObjectReactivated(hero);
    if (hero != nullptr && hero->owner == owner) {
        CreateColliderPrefabOnHero(hero);
    }
}

// Gives the first entry filed for the hero, or null. The pointer goes into the vector, so do not
// keep it across a call that adds or removes an aura.
const Entity_CriticalSuperiority::Aura* Entity_CriticalSuperiority::AuraOf(
    const HeroScript* hero) const {
    for (const Aura& aura : listCriticalSuperiorityColliders) {
        if (aura.heroOwner.get() == hero) {
            return &aura;
        }
    }
    return nullptr;
}

// Finds the hero's own aura, queries a circle of its radius for other auras, and maps the number
// of allies found to one of the four chances. A null or dead hero, or one without an aura, gets 0,
// not the lowest chance.
float Entity_CriticalSuperiority::RequestCriticalHitChanceOnHero(HeroScript* _hero) const {
    if (_hero == nullptr || _hero->deadNbRound > 0) {
        return 0.0f;
    }
    const Aura* own = AuraOf(_hero);
    const engine::GameObject* ownGo = own != nullptr ? own->go.get() : nullptr;
    const auto* ownAura =
        ownGo != nullptr ? ownGo->GetComponent<ECriticalSuperiority_Collider>() : nullptr;
    if (ownAura == nullptr) {
        return 0.0f;
    }
    // Every layer the aura's layer meets: the named layers whose collisions with it are
    // ignored are left out.
    const int32_t auraLayer = ownGo->layer();
    uint32_t ignored = 0;
    for (int32_t layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
        // Layers without a name are never added to ignored, so they stay in the mask.
        if (!engine::LayerMask::LayerToName(layer).empty() &&
            engine::Physics2D::GetIgnoreLayerCollision(auraLayer, layer)) {
            ignored |= 1u << static_cast<uint32_t>(layer);
        }
    }
    // Inverting leaves the layers to query: if only layer 3 is ignored, ignored is 8 and every bit
    // but bit 3 is set.
    const auto mask = static_cast<int32_t>(~ignored);
    const core::Vector3 at = _hero->transform()->position();
    // The auras are triggers, which the query would pass over with this setting off. It is static
    // state of Physics2D, so it is turned off again straight after the query.
    engine::Physics2D::SetQueriesHitTriggers(true);
    // The query circle meets the other aura's circle, so both radii count: with radii 3 and 2,
    // auras reach each other up to a distance of 5.
    const std::vector<engine::Collider2D*> found =
        engine::Physics2D::OverlapCircleAll(core::Vector2(at), ownAura->radius(), mask);
    engine::Physics2D::SetQueriesHitTriggers(false);
    // Allied auras of either side's power: a hero under the spore effect counts for the other
    // side, by `GetOwner`.
    const PLAYER_ID side = _hero->GetOwner();
    int32_t count = 0;
    for (const engine::Collider2D* collider : found) {
        // The mask still lets in other colliders, such as those of bodies; the tag keeps only the
        // auras.
        if (collider == nullptr || !collider->CompareTag(ECriticalSuperiority_Collider::kTag)) {
            continue;
        }
        const auto* aura = collider->gameObject()->GetComponent<ECriticalSuperiority_Collider>();
        const HeroScript* other = aura != nullptr ? aura->heroOwner.get() : nullptr;
        // The hero's own aura lies in the circle as well and must not count, or a lone hero would
        // get the chance meant for one ally.
        if (other != nullptr && other != _hero && other->GetOwner() == side) {
            ++count;
        }
    }
    // count leaves out the hero itself: alone gives aura1_CritChance, two allies give
    // aura3_CritChance, and five give aura4_CritChance like three.
    switch (count) {
        case 0:
            return aura1_CritChance;
        case 1:
            return aura2_CritChance;
        case 2:
            return aura3_CritChance;
        default:
            return aura4_CritChance;
    }
}
