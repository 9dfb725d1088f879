/*
 * Puts a pooled picture over each hero of the side, on clients where the owner is not the local
 * side. Activation creates the pictures and files them by hero in a map. Visibility changes then
 * only switch them on and off through ShowDisguise, which relies on that map. The end of the
 * activation hides them, returns them to the pool and empties the map.
 */
#include "match/items/powers/Entity_Camouflage.h"

#include <utility>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/ECamouflage_Image.h"
#include "match/items/powers/Entity_Life.h"
#include "match/items/powers/PowerContext.h"

namespace {
constexpr const char* kSpikesPath = "Animated_Graphics_Container/Animated_Graphics/CircleSpikes";
}

// The generator's seed is a fixed default plus the owner's number, so the powers of the two sides
// start from different seeds.
Entity_Camouflage::Entity_Camouflage(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                     int32_t rarity_, std::string imageName_,
                                     std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_CAMOUFLAGE, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)),
      faces_(core::Random::DefaultSeed + static_cast<uint32_t>(owner_)) {
    durationType = GamePlayEntity_DurationType::GPE_LIMITED_TIME;
}

void Entity_Camouflage::OnActivation() {
    GamePlay_Entity::OnActivation();
    roundCounter = 0;
    // On the owner's own client no picture is made and the map stays empty, so the later calls to
    // ShowDisguise find nothing to do.
    if (powerctx::LocalSide() == owner) {
        return;
    }
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        CreateCamouflage(hero);
    }
}

void Entity_Camouflage::CreateCamouflage(HeroScript* _hero) {
    if (_hero == nullptr || !_hero->heroImage) {
        return;
    }
    engine::GameObject* go = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_ENTITY_CAMOUFLAGE_IMAGE, _hero->transform()->position());
    if (go == nullptr) {
        return;
    }
    go->transform()->SetParent(_hero->heroImage->transform(), true);
    // First among its siblings, the picture comes before the other children of the hero's image in
    // their order.
    go->transform()->SetAsFirstSibling();
    go->SetName("Camouflage_" + _hero->gameObject()->name());
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Must be filed before ApplyCamouflage below, which looks the picture up in this map.
    dict_CamouflageImageByHero[_hero] = go;
    std::string face;
    const bool lendFace = entityLevel >= 4;
    if (lendFace) {
        const std::vector<HeroScript*> side = powerctx::Heroes(owner);
        if (!side.empty()) {
            // The upper bound has to be exclusive, since pick is used as an index: with 3 heroes
            // it is 0, 1 or 2. The disguised hero is in the list too and may draw its own face.
            const int32_t pick = faces_.Range(0, static_cast<int32_t>(side.size()));
            face = side[static_cast<size_t>(pick)]->heroImageName;
        }
    }
    if (ECamouflage_Image* image = powerctx::Ensure<ECamouflage_Image>(go)) {
        // A null pointer asks for no lent face. From level 4 a pointer is passed even if the side
        // is empty, and the name is then empty.
        image->InitECamouflageImage(_hero, lendFace ? &face : nullptr);
    }
    ApplyCamouflage(_hero);
    powerctx::ShowOnBoard(clientID, "hero " + std::to_string(_hero->uniqueID) + " disguised");
}

// Switches the picture and the spikes in opposite directions. A hero without an entry in the map
// is left untouched, its spikes included.
void Entity_Camouflage::ShowDisguise(HeroScript* hero, bool shown) {
    const auto found = dict_CamouflageImageByHero.find(hero);
    if (found == dict_CamouflageImageByHero.end()) {
        return;
    }
    if (engine::GameObject* go = found->second.get()) {
        if (engine::RawImage* image = go->GetComponent<engine::RawImage>()) {
            image->SetEnabled(shown);
        }
    }
    // The spikes go from level 3, one level before the faces are lent: a level 3 disguise has no
    // lent face but already hides the spikes.
    if (entityLevel > 2) {
        if (engine::Transform* spikes = hero->transform()->Find(kSpikesPath)) {
            spikes->gameObject()->SetActive(!shown);
        }
    }
}

void Entity_Camouflage::ApplyCamouflage(HeroScript* _hero) {
    ShowDisguise(_hero, true);
}

void Entity_Camouflage::RemoveCamouflage(HeroScript* _hero) {
    ShowDisguise(_hero, false);
}

void Entity_Camouflage::OnHeroSetVisibility(HeroScript* hero, bool visible) {
    GamePlay_Entity::OnHeroSetVisibility(hero, visible);
    // Heroes of the other side are not disguised by this power, and the owner's client has no
    // pictures to switch.
    if (hero == nullptr || hero->owner != owner || powerctx::LocalSide() == owner) {
        return;
    }
    // The disguise is the reverse of visibility: it comes off while the hero is visible and goes
    // back on afterwards. The picture stays filed in between.
    if (visible) {
        RemoveCamouflage(hero);
    } else {
        ApplyCamouflage(hero);
    }
}

void Entity_Camouflage::OnSwitchTurn(int32_t round) {
    GamePlay_Entity::OnSwitchTurn(round);
    CountLimitedTimeSwitch(*this, roundCounter);
}

void Entity_Camouflage::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    // RemoveCamouflage also brings the spikes back, and it needs the map entry, so the map is
    // cleared only after the loop. The picture is disabled before it goes back to the pool.
    for (auto& [hero, go] : dict_CamouflageImageByHero) {
        RemoveCamouflage(hero);
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ENTITY_CAMOUFLAGE_IMAGE, go.get());
    }
    roundCounter = 0;
    dict_CamouflageImageByHero.clear();
}
