/*
 * Keeps the player's unconfirmed picks in choice and redraws the window from them and from the
 * shop's state. Opening copies the side's current choice, the item buttons edit that copy, and
 * Confirm passes it to ItemShop, which checks and pays. Refresh is the one place that writes the
 * colours, prices and level text, so handlers change state first and call it last.
 */
#include "match/items/slots/ItemShopPanel.h"

#include <optional>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/items/slots/ItemShop.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Base_Manager.h"
#include "ui/widgets/WidgetSteps.h"

bool ItemShopPanel::IsOpen() const {
    // A missing window counts as shut, so the handlers that start with this test do nothing
    // without one.
    const engine::GameObject* shown = window.get();
    return shown != nullptr && shown->activeSelf();
}

void ItemShopPanel::OpenShop() {
    // The same button opens and shuts, so a second press ends here before the choice is read
    // again.
    if (IsOpen()) {
        CloseShop();
        return;
    }
    const Player_Items* items = Player_Items::get_Instance();
    // A replay shows the recorded items; an ended match sells nothing.
    if (items == nullptr || window == nullptr || Base_Manager::IsGameEnded() ||
        GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        return;
    }
    // Taken before Refresh, which colours the buttons and prices the choice from it.
    choice = ItemShop::CurrentChoice(*items);
    window->SetActive(true);
    ShowIcons();
    Refresh();
}

void ItemShopPanel::ShowIcons() {
    // Without a picture cache (a match with no server) the buttons keep their names alone.
    if (iconsShown || !ImageManager::GetInstance()) {
        return;
    }
    // Set before the requests, so the pictures are asked for once. When the cache is missing the
    // flag stays false and the next opening tries again.
    iconsShown = true;
    for (size_t id = 0; id < itemIcons.size(); ++id) {
        if (AsyncImage* icon = itemIcons[id].get()) {
            icon->SetImage("entity/icon", Player_Items::AnalyticsName(static_cast<int32_t>(id)), 1,
                           "png");
        }
    }
}

void ItemShopPanel::CloseShop() {
    if (window != nullptr) {
        window->SetActive(false);
    }
}

void ItemShopPanel::PickItem(int32_t itemID) {
    if (!IsOpen() || itemID < 0 || itemID >= Player_Items::kItemCount) {
        return;
    }
    // The choice is empty until the window first opens and can be set from outside, so it is
    // brought to one entry per slot before being indexed.
    choice.resize(Player_Items::kSlotCount, -1);
    int32_t& slot =
        choice[static_cast<size_t>(Player_Items::ITEMS_TYPES[static_cast<size_t>(itemID)])];
    // Picking replaces the slot's former item; picking the same one again clears it. With item 4
    // in its slot, a press on 4 gives -1 and a second press gives 4 again.
    slot = slot == itemID ? -1 : itemID;
    const Player_Items* items = Player_Items::get_Instance();
    std::optional<std::string> description;
    if (items != nullptr) {
        description = items->GetItemDescritpion(itemID);
    }
    ui::SetLabel(textDescription.get(), description.value_or(""));
    Refresh();
}

void ItemShopPanel::Confirm() {
    Player_Items* items = Player_Items::get_Instance();
    if (!IsOpen() || items == nullptr) {
        return;
    }
    if (ItemShop::Confirm(*items, choice)) {
        CloseShop();
        return;
    }
    // Reached when the shop refused the choice; the picks stay on screen for another try.
    Refresh();
}

void ItemShopPanel::BuyUpgrade() {
    Player_Items* items = Player_Items::get_Instance();
    if (!IsOpen() || items == nullptr) {
        return;
    }
    // The answer is not needed, as Refresh reads the level and gold again either way. Unconfirmed
    // picks stay in choice: the shop stores its own current choice, not the one on screen.
    ItemShop::BuyUpgrade(*items);
    Refresh();
}

void ItemShopPanel::Start() {
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        gameObject()->SetActive(false);
    }
}

void ItemShopPanel::Update() {
    // Redrawn at each update while open, so the gold shown follows changes made elsewhere in the
    // match.
    if (IsOpen()) {
        Refresh();
    }
}

void ItemShopPanel::Refresh() {
    const Player_Items* items = Player_Items::get_Instance();
    if (items == nullptr) {
        return;
    }
    choice.resize(Player_Items::kSlotCount, -1);
    // The picture list is filled from outside and may be shorter or longer than the item table, so
    // both lengths bound the loop.
    for (size_t id = 0; id < itemImages.size() && id < Player_Items::ITEMS_TYPES.size(); ++id) {
        if (engine::Image* image = itemImages[id].get()) {
            const auto slot = static_cast<size_t>(Player_Items::ITEMS_TYPES[id]);
            image->color = choice[slot] == static_cast<int32_t>(id) ? pickedColor : freeColor;
        }
    }
    ui::SetLabel(textGold.get(), std::to_string(ItemShop::Gold()) + " gold");
    const int32_t price = ItemShop::ChoicePrice(*items, choice);
    ui::SetLabel(textConfirm.get(),
                 price > 0 ? "Confirm: " + std::to_string(price) + " gold" : "Keep these items");
    const int32_t level = items->GetCurrentUpgrade();
    // Levels count from 0 inside and from 1 on screen: level 0 reads "Level 1: level 2 for" its
    // price.
    ui::SetLabel(textUpgrade.get(), level >= Player_Items::kMaxUpgrade
                                        ? "Level 3 (top)"
                                        : "Level " + std::to_string(level + 1) + ": level " +
                                              std::to_string(level + 2) + " for " +
                                              std::to_string(items->GetNextUpgradeCost()) +
                                              " gold");
}

const engine::MethodTable& ItemShopPanel::Methods() const {
    // Built on the first call and started from the base's table, so the inherited entries stay in
    // it.
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("OpenShop", &ItemShopPanel::OpenShop)
                                                 .Add("CloseShop", &ItemShopPanel::CloseShop)
                                                 .Add("PickItem", &ItemShopPanel::PickItem)
                                                 .Add("Confirm", &ItemShopPanel::Confirm)
                                                 .Add("BuyUpgrade", &ItemShopPanel::BuyUpgrade);
    return table;
}

void ItemShopPanel::Register() {
    engine::ComponentRegistry::Register<ItemShopPanel>("ItemShopPanel")
        .Member("window", &ItemShopPanel::window)
        .Member("itemImages", &ItemShopPanel::itemImages)
        .Member("itemIcons", &ItemShopPanel::itemIcons)
        .Member("textGold", &ItemShopPanel::textGold)
        .Member("textConfirm", &ItemShopPanel::textConfirm)
        .Member("textUpgrade", &ItemShopPanel::textUpgrade)
        .Member("textDescription", &ItemShopPanel::textDescription)
        .Member("pickedColor", &ItemShopPanel::pickedColor)
        .Member("freeColor", &ItemShopPanel::freeColor);
}
