#include "match/tutorial/TutorialProGameStep6.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

HandHelper* ShopHand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}

SubMenuPanel* Shop() {
    return SubMenuPanel::instance.get();
}

bool ComputersTurn() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->player_turn == PLAYER_ID::PLAYER_1;
}

// A panel of the shop is shown (its own flag) or active through its parents too.
bool PanelShown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
}
bool PanelActive(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

void TutorialProGameStep6::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    SetMatchSwitches(*hub, true, true, true);
    hub->SetBlueTowersActives(true, false);
    hub->SetBluePortalsActives(true);
    hub->SetRedPortalsActives(true, false);
    hub->SetRedTowersActives(true, false);
    hub->SetObstaclesEnabled(true);
    hub->SetBushsEnabled(true);
    hub->SetBoostersEnabled(true);
    hub->SetRiverActives(false);
    if (CoreScript* enemyCore = control->corePlayer1.get()) {
        enemyCore->gameObject()->SetActive(true);
    }
    SetJungles(true, true);
    if (CoreScript* core = control->PlayerCoreScript(PLAYER_ID::PLAYER_1)) {
        core->SetLife(ENEMY_CORE_LIFE);
    }
    EnableHeroes(*hub, *control);
    ShowLinksAndShields();
    StartScript(RoutineTutorial());
}

void TutorialProGameStep6::OnRoundManagerInit() {
    TutorialComputerMatchStep::OnRoundManagerInit();
    ShowBars();
}

engine::Routine TutorialProGameStep6::RoutineTutorial() {
    co_await ArriveFromLoadingScreen();
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetSize(500, 200);
    popup->SetDefaultPosition({311.0f, -236.0f});
    popup->SetClickToHide(true);
    popup->SetIconVisible(true);
    popup->SetText(
        TextManager::Tr("_TUTORIAL_STEP_6_TXT_1", " Extracting what this world had to offer..."));
    popup->Show();
    co_await WaitUntilPopupHidden();
    popup->SetSize(500, 200);
    popup->SetDefaultPosition({311.0f, -236.0f});
    popup->SetIconVisible(true);
    popup->SetClickToHide(true);
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_6_TXT_2", "We created powerful Spells"));
    popup->Show();
    co_await WaitUntilPopupHidden();
    popup->SetDefaultSize(popup->GetDefaultSize());
    popup->SetSize(500, 300);
    popup->SetIconVisible(false);
    popup->SetDefaultPosition({-600.0f, -300.0f});
    popup->SetClickToHide(true);
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_6_TXT_3",
                                   "[ On Enemy turn, open Spells if you have enough Flasks! ]"));
    popup->Show();
    co_await WaitUntilPopupHidden();
}

// ---- The shop hints ----

bool TutorialProGameStep6::HintsWanted() const {
    return !firstItemUsed && enoughtGoldToBuyItem;
}

bool TutorialProGameStep6::TargetPending() const {
    const MenuItem_Item* item = targetItem.get();
    return item != nullptr && item->isActivationPending;
}

void TutorialProGameStep6::PointAt(engine::GameObject* target, float offset) {
    HandHelper* hand = ShopHand();
    if (hand == nullptr) {
        return;
    }
    if (target == nullptr) {
        hand->Hide();
        return;
    }
    hand->AnimateClickAtPosition(target, HAND_PRESS_SECONDS, HAND_RELEASE_SECONDS, true, offset,
                                 offset);
}

void TutorialProGameStep6::PointAtShopButton() {
    const SubMenuPanel* shop = Shop();
    PointAt(shop != nullptr ? shop->buttonMenu.get() : nullptr, SHOP_BUTTON_OFFSET);
}

void TutorialProGameStep6::PointAtSwitchButton() {
    const SubMenuPanel* shop = Shop();
    const engine::Button* button = shop != nullptr ? shop->buttonSwitchPlayerUI.get() : nullptr;
    PointAt(button != nullptr ? button->gameObject() : nullptr, 0.0f);
}

void TutorialProGameStep6::PointAtTarget() {
    MenuItem_Item* item = targetItem.get();
    PointAt(item != nullptr ? item->gameObject() : nullptr, 0.0f);
}

void TutorialProGameStep6::HideHand() {
    if (HandHelper* hand = ShopHand()) {
        hand->Hide();
    }
}

void TutorialProGameStep6::OnGoldObtained(int32_t newGoldBalance) {
    TutorialComputerMatchStep::OnGoldObtained(newGoldBalance);
    if (firstItemUsed || targetItem) {
        return;
    }
    const SubMenuPanel* shop = Shop();
    if (shop == nullptr) {
        return;
    }
    for (const engine::Ref<MenuItem_Item>& entry : shop->itemsByCost) {
        MenuItem_Item* item = entry.get();
        if (item != nullptr && item->item_clientID >= 0 && item->item_cost < newGoldBalance) {
            targetItem = item;
            enoughtGoldToBuyItem = true;
            return;
        }
    }
}

void TutorialProGameStep6::OnLaunchRound(PLAYER_ID player, int32_t turn) {
    TutorialComputerMatchStep::OnLaunchRound(player, turn);
    const SubMenuPanel* shop = Shop();
    if (player != PLAYER_ID::PLAYER_1 || !HintsWanted() || shop == nullptr) {
        HideHand();
        return;
    }
    if (PanelActive(shop->opponentItemUI)) {
        PointAtSwitchButton();
    } else if (PanelActive(shop->playerItemUI)) {
        if (targetItem && !TargetPending()) {
            PointAtTarget();
        } else {
            HideHand();
        }
    } else if (!TargetPending()) {
        PointAtShopButton();
    }
}

void TutorialProGameStep6::OnShowMenuItem() {
    TutorialComputerMatchStep::OnShowMenuItem();
    const SubMenuPanel* shop = Shop();
    if (!HintsWanted() || !ComputersTurn() || shop == nullptr) {
        HideHand();
        return;
    }
    if (PanelShown(shop->opponentItemUI)) {
        PointAtSwitchButton();
    } else if (PanelShown(shop->playerItemUI)) {
        if (targetItem && !TargetPending()) {
            PointAtTarget();
        } else {
            HideHand();
        }
    } else if (!TargetPending()) {
        PointAtShopButton();
    }
}

void TutorialProGameStep6::OnSetMenuItemVisibility(PLAYER_ID player) {
    TutorialComputerMatchStep::OnSetMenuItemVisibility(player);
    const SubMenuPanel* shop = Shop();
    if (!HintsWanted() || !ComputersTurn() || shop == nullptr) {
        HideHand();
        return;
    }
    if (PanelShown(shop->opponentItemUI) && !TargetPending()) {
        PointAtSwitchButton();
    } else if (PanelShown(shop->playerItemUI) && !TargetPending()) {
        if (targetItem) {
            PointAtTarget();
        } else {
            HideHand();
        }
    } else if (!TargetPending()) {
        PointAtShopButton();
    }
}

void TutorialProGameStep6::OnHideMenuItem() {
    TutorialComputerMatchStep::OnHideMenuItem();
    if (firstItemUsed) {
        return;
    }
    if (enoughtGoldToBuyItem && ComputersTurn() && targetItem && !TargetPending()) {
        PointAtShopButton();
    } else {
        HideHand();
    }
}

void TutorialProGameStep6::OnSelectedItem(MenuItem_Item* item) {
    TutorialComputerMatchStep::OnSelectedItem(item);
    if (!firstItemUsed) {
        HideHand();
    }
}

void TutorialProGameStep6::OnUnselectedItem(MenuItem_Item* item) {
    TutorialComputerMatchStep::OnUnselectedItem(item);
    if (firstItemUsed) {
        return;
    }
    if (enoughtGoldToBuyItem && targetItem) {
        PointAtTarget();
    } else {
        HideHand();
    }
}

void TutorialProGameStep6::OnItemActivation(MenuItem_Item* item) {
    TutorialComputerMatchStep::OnItemActivation(item);
    if (!firstItemUsed) {
        LogEvent("FIRST_ITEM_USED");
    }
    firstItemUsed = true;
    HideHand();
}

void TutorialProGameStep6::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep6>("TutorialProGameStep6");
}
