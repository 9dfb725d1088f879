#include "match/items/powers/Entity_CriticalSuperiority.h"

#include <utility>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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
    const float scale = 1.0f + valueRatio;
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
        if (hero->deadNbRound <= 0) {
            CreateColliderPrefabOnHero(hero);
        }
    }
}

void Entity_CriticalSuperiority::CreateColliderPrefabOnHero(HeroScript* _heroOwner) {
    if (_heroOwner == nullptr) {
        return;
    }
    Aura aura;
    aura.heroOwner = _heroOwner;
    engine::GameObject* go =
        powerctx::TakeFromPool(Prefabs_Container::PREFAB_ENTITY_CRITICAL_SUPERIORITY_COLLIDER,
                               _heroOwner->transform()->position());
    if (go != nullptr) {
        engine::Transform* effects = _heroOwner->transform()->Find("Static_Effects");
        go->transform()->SetParent(effects != nullptr ? effects : _heroOwner->transform(), true);
        go->SetName("CriticalSuperiority_" + _heroOwner->gameObject()->name());
        if (auto* collider = powerctx::Ensure<ECriticalSuperiority_Collider>(go)) {
            collider->InitCriticalSuperiorityCollider(this, _heroOwner);
        }
        aura.go = go;
    }
    listCriticalSuperiorityColliders.push_back(std::move(aura));
}

void Entity_CriticalSuperiority::RemoveColliderPrefabFromHero(HeroScript* _heroOwner) {
    for (size_t i = listCriticalSuperiorityColliders.size(); i-- > 0;) {
        Aura& aura = listCriticalSuperiorityColliders[i];
        if (aura.heroOwner.get() == _heroOwner) {
            powerctx::ReturnToPool(Prefabs_Container::PREFAB_ENTITY_CRITICAL_SUPERIORITY_COLLIDER,
                                   aura.go.get());
            listCriticalSuperiorityColliders.erase(listCriticalSuperiorityColliders.begin() +
                                                   static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Entity_CriticalSuperiority::OnDead(HeroScript* hero) {
    GamePlay_Entity::OnDead(hero);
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

const Entity_CriticalSuperiority::Aura* Entity_CriticalSuperiority::AuraOf(
    const HeroScript* hero) const {
    for (const Aura& aura : listCriticalSuperiorityColliders) {
        if (aura.heroOwner.get() == hero) {
            return &aura;
        }
    }
    return nullptr;
}

float Entity_CriticalSuperiority::RequestCriticalHitChanceOnHero(HeroScript* _hero) const {
    if (_hero == nullptr || _hero->deadNbRound > 0 || AuraOf(_hero) == nullptr) {
        return 0.0f;
    }
    const core::Vector3 at = _hero->transform()->position();
    const float radius = static_cast<float>(_hero->get_visionRange());
    const PLAYER_ID side = _hero->GetOwner();
    // The auras of both sides' powers: a hero under the spore effect counts for the other side.
    int32_t count = 0;
    const GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance();
    std::vector<const Entity_CriticalSuperiority*> powers;
    if (manager != nullptr) {
        for (PLAYER_ID s : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            for (const auto& e : manager->get_ActiveEntities_WithOwner(s)) {
                if (const auto* p = dynamic_cast<const Entity_CriticalSuperiority*>(e.get())) {
                    powers.push_back(p);
                }
            }
        }
    }
    if (powers.empty()) {
        powers.push_back(this);
    }
    for (const Entity_CriticalSuperiority* p : powers) {
        for (const Aura& aura : p->listCriticalSuperiorityColliders) {
            const HeroScript* other = aura.heroOwner.get();
            if (other == nullptr || other == _hero || other->GetOwner() != side) {
                continue;
            }
            const core::Vector3 o = other->transform()->position();
            const float dx = o.x - at.x;
            const float dy = o.y - at.y;
            const float reach = radius + static_cast<float>(other->get_visionRange());
            if (dx * dx + dy * dy < reach * reach) {
                ++count;
            }
        }
    }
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
