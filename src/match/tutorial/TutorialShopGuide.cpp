/*
 * Moves the tutorial hand through the shop by looking at the shop's panels whenever an event
 * arrives. GuideGoldObtained picks the target; from then on the turn, menu and selection events
 * point the hand, and GuideItemActivation ends the guidance. No step counter is kept: the next tap
 * follows from the panel that is on, the target and its pending flag, so the player may open,
 * switch and close in his own order.
 */
#include "match/tutorial/TutorialShopGuide.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/Round_Manager.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Null when the tutorial manager or its hand is absent; the callers test for it.
HandHelper* ShopHand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}

SubMenuPanel* Shop() {
    return SubMenuPanel::instance.get();
}

// The computer plays PLAYER_1. With no round manager the answer is false, which makes the callers
// hide the hand.
bool ComputersTurn() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->player_turn == PLAYER_ID::PLAYER_1;
}

// The panel is on (`inScene`: also through its parents).
bool PanelOn(const engine::Ref<engine::GameObject>& panel, bool inScene) {
    // A panel switched on under a parent that is off passes activeSelf but fails
    // activeInHierarchy.
    const engine::GameObject* object = panel.get();
    return object != nullptr && (inScene ? object->activeInHierarchy() : object->activeSelf());
}

bool OpponentPanelOn(bool inScene) {
    const SubMenuPanel* shop = Shop();
    return shop != nullptr && PanelOn(shop->opponentItemUI, inScene);
}

bool PlayerPanelOn(bool inScene) {
    const SubMenuPanel* shop = Shop();
    return shop != nullptr && PanelOn(shop->playerItemUI, inScene);
}

}  // namespace

void TutorialShopGuide::HideHand() {
    if (HandHelper* hand = ShopHand()) {
        hand->Hide();
    }
}

bool TutorialShopGuide::TargetPending() const {
    const MenuItem_Item* item = targetItem.get();
    return item != nullptr && item->isActivationPending;
}

// With no object to point at, a guide built with hideWhenMissing hides the hand; otherwise the
// hand keeps doing what it did before.
void TutorialShopGuide::PointAt(engine::GameObject* object, float offset) const {
    HandHelper* hand = ShopHand();
    if (hand == nullptr) {
        return;
    }
    if (object == nullptr) {
        if (hideWhenMissing) {
            hand->Hide();
        }
        return;
    }
    hand->AnimateClickAtPosition(object, HAND_PRESS_SECONDS, HAND_RELEASE_SECONDS, true, offset,
                                 offset);
}

void TutorialShopGuide::PointAtShopButton() const {
    const SubMenuPanel* shop = Shop();
    PointAt(shop != nullptr ? shop->buttonMenu.get() : nullptr, SHOP_BUTTON_OFFSET);
}

void TutorialShopGuide::PointAtSwitchButton() const {
    const SubMenuPanel* shop = Shop();
    const engine::Button* button = shop != nullptr ? shop->buttonSwitchPlayerUI.get() : nullptr;
    PointAt(button != nullptr ? button->gameObject() : nullptr, 0.0f);
}

void TutorialShopGuide::PointAtTarget() const {
    MenuItem_Item* item = targetItem.get();
    PointAt(item != nullptr ? item->gameObject() : nullptr, 0.0f);
}

// The opponent's panel is tested first: from there the player must switch to his own powers before
// the target can be tapped. With neither panel on, the shop has to be opened, unless the target is
// already pending, in which case the hand is left alone.
void TutorialShopGuide::PointAtNext(bool inScene) {
    if (OpponentPanelOn(inScene)) {
        PointAtSwitchButton();
    } else if (PlayerPanelOn(inScene)) {
        if (targetItem && !TargetPending()) {
            PointAtTarget();
        } else {
            HideHand();
        }
    } else if (!TargetPending()) {
        PointAtShopButton();
    }
}

void TutorialShopGuide::GuideGoldObtained(int32_t newGoldBalance) {
    const SubMenuPanel* shop = Shop();
    if (firstItemUsed || targetItem || shop == nullptr) {
        return;
    }
    for (const engine::Ref<MenuItem_Item>& entry : shop->itemsByCost) {
        MenuItem_Item* item = entry.get();
        // The cost must be strictly below the balance: with 50 gold a power costing 50 is passed
        // over, with 51 it is taken. The first fitting entry in list order wins, and one with a
        // negative client id is skipped.
        if (item != nullptr && item->item_clientID >= 0 && item->item_cost < newGoldBalance) {
            enoughtGoldToBuyItem = true;
            targetItem = item;
            return;
        }
    }
}

void TutorialShopGuide::GuideLaunchRound(PLAYER_ID player) {
    if (player != PLAYER_ID::PLAYER_1 || !Wanted() || (hideWhenMissing && Shop() == nullptr)) {
        HideHand();
        return;
    }
    PointAtNext(true);
}

void TutorialShopGuide::GuideShowMenuItem() {
    if (!Wanted() || !ComputersTurn() || (hideWhenMissing && Shop() == nullptr)) {
        HideHand();
        return;
    }
    PointAtNext(false);
}

void TutorialShopGuide::GuideSetMenuItemVisibility() {
    if (!Wanted() || !ComputersTurn() || (hideWhenMissing && Shop() == nullptr)) {
        HideHand();
        return;
    }
    // The target waiting for its activation leaves the hand where it is.
    const bool pending = TargetPending();
    if (OpponentPanelOn(false) && !pending) {
        PointAtSwitchButton();
    } else if (PlayerPanelOn(false) && !pending) {
        if (targetItem) {
            PointAtTarget();
        } else {
            HideHand();
        }
    } else if (!pending) {
        PointAtShopButton();
    }
}

void TutorialShopGuide::GuideHideMenuItem() {
    if (firstItemUsed) {
        return;
    }
    // The shop was closed with the target still to be activated, so the hand shows the button that
    // opens it again.
    if (enoughtGoldToBuyItem && ComputersTurn() && targetItem && !TargetPending()) {
        PointAtShopButton();
    } else {
        HideHand();
    }
}

void TutorialShopGuide::GuideSelectedItem() {
    if (!firstItemUsed) {
        HideHand();
    }
}

void TutorialShopGuide::GuideUnselectedItem() {
    if (firstItemUsed) {
        return;
    }
    // Gives back the hint that GuideSelectedItem took away when the item was selected.
    if (enoughtGoldToBuyItem && targetItem) {
        PointAtTarget();
    } else {
        HideHand();
    }
}

void TutorialShopGuide::GuideItemActivation() {
    // Stays set, so Wanted is false from now on and later round and menu events merely hide the
    // hand.
    firstItemUsed = true;
    HideHand();
}
