#pragma once

#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class AsyncImage;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The match HUD's item shop window: the local player picks one per-turn item for each of his
// three slots (allies, enemies, structures) among the three the shop offers for it, buys the
// shop's levels and confirms; the slots take the choice at the start of his next own turn. Its
// prices and payment are the shop's rules (ItemShop): a changed choice costs the price of a shop
// opening, a kept one nothing, a level its upgrade price, all in match gold.
class ItemShopPanel : public engine::Behaviour {
public:
    // The window, shut until the HUD's items button opens it.
    engine::Ref<engine::GameObject> window;
    // The item buttons' pictures, by item id (0 to 8): the picked ones take pickedColor.
    std::vector<engine::Ref<engine::Image>> itemImages;
    // The item buttons' icons, by item id: each item's picture ("entity/icon", its name),
    // asked for when the window first opens with a picture cache.
    std::vector<engine::Ref<AsyncImage>> itemIcons;
    engine::Ref<engine::Text> textGold;
    engine::Ref<engine::Text> textConfirm;
    engine::Ref<engine::Text> textUpgrade;
    engine::Ref<engine::Text> textDescription;
    core::Color pickedColor{1.0f, 0.847f, 0.29f, 1.0f};
    core::Color freeColor{0.169f, 0.298f, 0.494f, 1.0f};

    // The choice shown, one id per slot (-1: none).
    std::vector<int32_t> choice;

    // A replay shows the recorded items on its own HUD: there the shop and its button are off.
    void Start() override;
    void Update() override;

    // The items button: opens the window on the side's current choice, or shuts it.
    void OpenShop();
    // Shuts the window; the choice shown is dropped unless it was confirmed.
    void CloseShop();
    // An item button: picks the item for its slot, or leaves the slot empty when it is picked.
    void PickItem(int32_t itemID);
    // Pays and hands the choice to the slots, then shuts the window; stays open when the gold
    // does not cover it.
    void Confirm();
    void BuyUpgrade();

    bool IsOpen() const;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    void Refresh();
    void ShowIcons();

    bool iconsShown = false;
};
