#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class CircleCollider2D;
class Gradient;
class Collider2D;
class GameObject;
class RectTransform;
}  // namespace engine
class HeroScript;
class ItemHorn;

// The horn's aura around a hero of the item's side: a circle trigger as wide as the hero's
// vision range (followed every frame), with its own kinematic body so that it meets other
// auras and heroes apart from its carrier. Entries and exits of other auras and of opponent
// heroes go to the item.
class ItemHornEntity : public engine::Behaviour {
public:
    engine::Ref<HeroScript> currentHeroOwner;
    // The item that hands the aura out; it hands its auras back at its end, but at a scene's
    // unload the slots may go first: Item() tells whether it is still there.
    ItemHorn* item = nullptr;
    std::weak_ptr<int> itemAlive;
    ItemHorn* Item() const { return itemAlive.expired() ? nullptr : item; }
    // The chain size whose colour the aura shows (0: the colour of its creation), and that
    // colour (the particles' colour over their lifetime).
    int32_t colorCounter = 0;
    const engine::Gradient* lifetimeColor = nullptr;

    HeroScript* GetHeroOwner() const { return currentHeroOwner.get(); }
    void Init(ItemHorn* _item, HeroScript* _currentHeroOwner);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    engine::CircleCollider2D* trigger() const;
    // The "Particle" child, or null.
    engine::GameObject* particle() const;

    static void Register();

private:
    void ApplySize(float r);
    // The other aura's hero or an opponent hero of a collider; what it is in `isAura`.
    HeroScript* HeroOf(engine::Collider2D* other, bool& isAura) const;
};
