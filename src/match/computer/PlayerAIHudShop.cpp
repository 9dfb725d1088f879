/*
 * Adapts the in-match HUD to the shop interface the computer player buys through. The calls look
 * up the panel or the resource counter afresh and keep nothing in between, so a missing panel
 * reads as an empty shop and presses do nothing. UsableItems hands out client ids and costs, and
 * PressItem later finds the button again by such an id.
 */
#include "match/computer/PlayerAIHudShop.h"

#include "match/api/GameConstants.h"
#include "match/control/hud/HudPowers.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/Resources_Manager.h"

PlayerAIHudShop& PlayerAIHudShop::Shared() {
    static PlayerAIHudShop shop;
    return shop;
}

std::vector<PlayerAIShop::Item> PlayerAIHudShop::UsableItems() const {
    std::vector<Item> items;
    const SubMenuPanel* panel = SubMenuPanel::instance.get();
    if (panel == nullptr) {
        return items;
    }
    for (const auto& button : panel->itemsByCost) {
        const MenuItem_Item* item = button.get();
        if (item == nullptr || item->item_clientID <= 0 || item->IsInActivationPending()) {
            continue;
        }
        const HudPower* power = item->gEntityLinked;
        // A button with no linked power counts as not active and is still offered; the null test
        // must come first because the owner is read through the link.
        if (power != nullptr &&
            HudPowers::Current().HasEntityActive_WithOwner(item->item_clientID, power->owner)) {
            continue;
        }
        items.push_back({item->item_clientID, item->item_cost});
    }
    return items;
}

int32_t PlayerAIHudShop::Gold() const {
    const Resources_Manager* resources = Resources_Manager::instance.get();
    return resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) : 0;
}

bool PlayerAIHudShop::LevelUpInteractable() const {
    const SubMenuPanel* panel = SubMenuPanel::instance.get();
    MenuItem_LevelUp* levelUp = panel != nullptr ? panel->levelUpScript.get() : nullptr;
    if (levelUp == nullptr) {
        return false;
    }
    // The button as it stands for the gold and the pending level-ups now, closed panel or not.
    levelUp->UpdateUI();
    return levelUp->IsInteractable();
}

int32_t PlayerAIHudShop::LevelUpCost() const {
    const SubMenuPanel* panel = SubMenuPanel::instance.get();
    const MenuItem_LevelUp* levelUp = panel != nullptr ? panel->levelUpScript.get() : nullptr;
    // A cost of 0 here can stand for a missing button rather than a free level-up;
    // LevelUpInteractable is false in that case.
    return levelUp != nullptr ? levelUp->levelUp_cost : 0;
}

void PlayerAIHudShop::PressLevelUp() {
    SubMenuPanel* panel = SubMenuPanel::instance.get();
    if (MenuItem_LevelUp* levelUp = panel != nullptr ? panel->levelUpScript.get() : nullptr) {
        levelUp->OnClick();
    }
}

void PlayerAIHudShop::PressItem(int32_t clientID) {
    SubMenuPanel* panel = SubMenuPanel::instance.get();
    if (panel == nullptr) {
        return;
    }
    for (const auto& button : panel->itemsByCost) {
        // Items carry no pointer to their button, hence the search by id. It ends at the first
        // match, so two buttons with one id give a single press.
        if (MenuItem_Item* item = button.get();
            item != nullptr && item->item_clientID == clientID) {
            item->OnClick();
            return;
        }
    }
}
