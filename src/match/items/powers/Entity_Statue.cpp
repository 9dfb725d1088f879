/*
 * Freezes and frees the heroes of one side and counts the hits each can still absorb. The end of a
 * move freezes a hero that has an entry in dictStatueInfo, and a launch frees it; both also write
 * a record, which the other client plays through the same two effect methods. An opponent's hit
 * spends a charge, and the last charge removes the entry. The visuals live in a separate map, so a
 * hero out of charges keeps its hidden visual until the power ends.
 */
#include "match/items/powers/Entity_Statue.h"

#include <charconv>
#include <string>
#include <utility>

#include "app/pools/Material_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/RecordedHero.h"
#include "match/items/powers/PowerContext.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/RecordArgs.h"

namespace {

constexpr const char* kLog = "powers";
constexpr const char* kSpellEffectPath =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";

// The text is the hero index that Dispatch wrote. Callers test the result for null before using
// it.
HeroScript* HeroAtIndex(const std::string& text) {
    return RecordedHero(text, "statue", kLog);
}

}  // namespace

Entity_Statue::Entity_Statue(PLAYER_ID owner_, int32_t goldCost_, int32_t level, int32_t rarity_,
                             std::string imageName_, std::string tierJsonExtras_,
                             std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_STATUE, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    nbHitToRemoveEffect = ExtraInt(tierJsonExtras, 0, 1);
}

std::shared_ptr<engine::PhysicsMaterial2D> Entity_Statue::statueMaterial() const {
    if (entityLevel >= 3) {
        return nullptr;
    }
    const Material_Manager* materials = Material_Manager::Instance.get();
    // The cast turns a negative index into a huge one, so this single comparison covers both ends
    // of the range. A missing manager or entry gives null, the same result as from tier 3.
    if (materials == nullptr || static_cast<size_t>(Material_Manager::ITEM_MUMMY_PHYSIC_MAT) >=
                                    materials->physicalsMaterials2D.size()) {
        return nullptr;
    }
    return materials->getPhysicalMaterial2D(Material_Manager::ITEM_MUMMY_PHYSIC_MAT);
}

void Entity_Statue::OnActivation() {
    GamePlay_Entity::OnActivation();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // A visual from an earlier activation is reused; taking another would overwrite the entry
        // and lose track of the first.
        if (prefabDict.find(hero) == prefabDict.end()) {
            engine::GameObject* visual = powerctx::TakeFromPool(
                Prefabs_Container::PREFAB_ITEM_MUMMY, hero->transform()->position());
            if (visual != nullptr) {
                if (engine::Transform* parent = hero->transform()->Find(kSpellEffectPath)) {
                    visual->transform()->SetParent(parent, false);
                }
                visual->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                prefabDict[hero] = visual;
            }
        }
        // A new activation refills the charges; a hero still standing as a statue keeps the
        // material it will get back.
        StatueInfo& info = dictStatueInfo[hero];
        // The entry is created here if needed, so a hero that had used up its charges takes part
        // again.
        info.numberOfHitBeforeRemovingEffect = nbHitToRemoveEffect;
        if (!info.isStatue) {
            info.oldPhysicMaterial = nullptr;
            // The look stays hidden until the hero is frozen at the end of a move.
            ShowVisual(hero, false);
        }
    }
}

void Entity_Statue::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // Runs before the maps are cleared: the saved material is read from dictStatueInfo and the
        // visual is found through prefabDict.
        DesactivateStatueEffect(hero);
        const auto found = prefabDict.find(hero);
        if (found != prefabDict.end()) {
            // Copied out because erase invalidates the iterator, and erased first so the map no
            // longer refers to an object handed back to the pool.
            engine::Ref<engine::GameObject> visual = found->second;
            prefabDict.erase(found);
            powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_MUMMY, visual.get());
        }
    }
    prefabDict.clear();
    dictStatueInfo.clear();
}

void Entity_Statue::OnEndMove(HeroScript* hero) {
    GamePlay_Entity::OnEndMove(hero);
    if (hero != nullptr && dictStatueInfo.count(hero) != 0) {
        ActivateAndPropageEffect(hero);
    }
}

void Entity_Statue::OnHeroPlay(HeroScript* hero) {
    GamePlay_Entity::OnHeroPlay(hero);
    if (hero != nullptr && dictStatueInfo.count(hero) != 0) {
        // The constraints must be lifted before the hero can move. The charges stay, so OnEndMove
        // can freeze it again.
        DesactivateStatueEffect(hero);
        Dispatch(kDesactiveKey, hero);
    }
}

void Entity_Statue::OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) {
    GamePlay_Entity::OnHitOpponent(heroSrc, heroTarget);
    const auto found = dictStatueInfo.find(heroTarget);
    // Also covers a null target and heroes of the other side, which have no entry.
    if (found == dictStatueInfo.end() || found->second.numberOfHitBeforeRemovingEffect < 1) {
        return;
    }
    if (engine::Rigidbody2D* body = heroTarget->RigidbodyHero()) {
        body->SetVelocity({0.0f, 0.0f});
    }
    // With 2 charges, the first hit leaves 1 and the hero keeps its state; the second reaches 0,
    // frees it and removes its entry.
    if (--found->second.numberOfHitBeforeRemovingEffect < 1) {
        // Must come before the erase, because the hero's own material is kept in the entry.
        DesactivateStatueEffect(heroTarget);
        dictStatueInfo.erase(heroTarget);
    }
    if (dictStatueInfo.empty()) {
        powerctx::Desactivate(*this);
    }
}

void Entity_Statue::OnDead(HeroScript* hero) {
    GamePlay_Entity::OnDead(hero);
    if (hero != nullptr && dictStatueInfo.count(hero) != 0) {
        // The entry and its charges survive the death, so Get_DurationMaxValue still counts this
        // hero.
        DesactivateStatueEffect(hero);
    }
}

void Entity_Statue::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    if (const std::string* on = args.Find(kEffectOnKey)) {
        if (HeroScript* hero = HeroAtIndex(*on)) {
            // Calls the plain effect method, not the propagating one, so playing a record does not
            // write another.
            ActivateStatueEffect(hero);
        }
    } else if (const std::string* off = args.Find(kDesactiveKey)) {
        if (HeroScript* hero = HeroAtIndex(*off)) {
            DesactivateStatueEffect(hero);
        }
    }
}

int32_t Entity_Statue::Get_DurationMaxValue() const {
    // Counts heroes with an entry, not their charges; 4 stands in while the map is empty.
    return dictStatueInfo.empty() ? 4 : static_cast<int32_t>(dictStatueInfo.size());
}

// The hero must not be null, since Dispatch reads its index. The record is written even if the
// freeze was refused, and the receiving client applies the same conditions itself.
void Entity_Statue::ActivateAndPropageEffect(HeroScript* hero) {
    ActivateStatueEffect(hero);
    Dispatch(kEffectOnKey, hero);
}

void Entity_Statue::ActivateStatueEffect(HeroScript* _targetHero) {
    const auto found = dictStatueInfo.find(_targetHero);
    // A hero without an entry or no longer alive is left untouched, so a late record cannot freeze
    // it.
    if (found == dictStatueInfo.end() || !powerctx::IsAlive(*_targetHero)) {
        return;
    }
    StatueInfo& info = found->second;
    if (engine::Rigidbody2D* body = _targetHero->RigidbodyHero()) {
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    if (engine::CircleCollider2D* collider = _targetHero->circleCollider()) {
        // A second freeze (the hook and its record on one client) keeps the hero's own
        // material: only the first one saves it.
        if (!info.isStatue) {
            info.oldPhysicMaterial = collider->sharedMaterial();
        }
        collider->SetSharedMaterial(statueMaterial());
    }
    if (!info.isStatue) {
        powerctx::ShowOnBoard(
            clientID, "hero " + std::to_string(_targetHero->uniqueID) + " stands as a statue");
    }
    // Set only now because the material save and the board message above both test the previous
    // state.
    info.isStatue = true;
    ShowVisual(_targetHero, true);
}

void Entity_Statue::DesactivateStatueEffect(HeroScript* _targetHero) {
    if (_targetHero == nullptr) {
        return;
    }
    if (engine::Rigidbody2D* body = _targetHero->RigidbodyHero()) {
        // Done even for a hero without an entry, so ending the power also releases heroes whose
        // charges ran out.
        body->SetConstraints(engine::RigidbodyConstraints2D::None);
    }
    const auto found = dictStatueInfo.find(_targetHero);
    if (found != dictStatueInfo.end()) {
        StatueInfo& info = found->second;
        engine::CircleCollider2D* collider = _targetHero->circleCollider();
        // A hero not frozen since its entry was set up has no saved material, and its collider is
        // left alone. The comparison skips a change that would have no effect, as on a second
        // call.
        if (collider != nullptr && info.oldPhysicMaterial != nullptr &&
            info.oldPhysicMaterial != collider->sharedMaterial()) {
            collider->SetSharedMaterial(info.oldPhysicMaterial);
        }
        // Lets the next freeze save the collider's material afresh.
        info.isStatue = false;
    }
    ShowVisual(_targetHero, false);
}

void Entity_Statue::Dispatch(const char* key, HeroScript* hero) {
    GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance();
    // Both clients can run the hero hooks, but only the one whose turn it is writes the record.
    if (manager == nullptr || !powerctx::IsPlayerTurn()) {
        return;
    }
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(key, hero->index);
    manager->DispatchEntityArgs(owner, clientID, std::move(args));
}

void Entity_Statue::ShowVisual(HeroScript* hero, bool shown) {
    const auto found = prefabDict.find(hero);
    // The pool may have had no visual to give; the hero is then frozen without the look.
    if (found == prefabDict.end() || !found->second) {
        return;
    }
    if (auto* image = found->second->GetComponent<engine::SpriteRenderer>()) {
        // Only the renderer is switched, so the visual stays attached to the hero between freezes
        // instead of going back to the pool.
        image->SetEnabled(shown);
    }
}
