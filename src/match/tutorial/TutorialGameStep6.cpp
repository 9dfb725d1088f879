#include "match/tutorial/TutorialGameStep6.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

HandHelper* GuideHand() {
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

// The panel is on (`inScene`: also through its parents).
bool PanelOn(const engine::Ref<engine::GameObject>& panel, bool inScene) {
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

void TutorialGameStep6::Run() {
    TutorialBeginnerComputerStep::Run();
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialGameStep6::Stop() {
    started = false;
    TutorialBeginnerComputerStep::Stop();
}

void TutorialGameStep6::OnShowStartScene() {
    TutorialBeginnerComputerStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

void TutorialGameStep6::StartTutorial() {
    LockTop();
    AttachAction(Action::Full);
    started = true;
}

void TutorialGameStep6::OnLobbyLoaded() {
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    AttachAction(Action::LaunchOnly);
}

void TutorialGameStep6::SetUpRosters() {
    SetComputerRosters(OPPONENT_HEROES);
}

void TutorialGameStep6::LaunchOnly() {
    SetOpponentHeroes(OPPONENT_HEROES);
    TutorialBeginnerComputerStep::LaunchOnly();
}

void TutorialGameStep6::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialBeginnerComputerStep::OnNavBarToggleChanged(toggle, state);
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    const TutorialFirstChest* chest = TutorialManager::instance().tutorialFirstChest.get();
    const bool upgrading =
        chest != nullptr && chest->currentState == TutorialFirstChest::State::ProcessFirstUpgrade;
    const bool locked = state && hub->IsBaseToggle(toggle) && upgrading;
    if (engine::GameObject* top = hub->backgroundContentPaneLockTop.get()) {
        top->SetActive(true);
    }
    if (engine::GameObject* content = hub->backgroundContentPaneLock.get()) {
        content->SetActive(locked);
    }
    if (engine::GameObject* messages = hub->messagePanelLockUntilEndOfTtuto.get()) {
        messages->SetActive(false);
    }
}

void TutorialGameStep6::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    if (hub == nullptr) {
        return;
    }
    if (engine::GameObject* shop = hub->btnShop.get()) {
        shop->SetActive(true);
    }
    GameFunctionsController* switches = GameFunctionsController::instance.get();
    if (switches != nullptr) {
        switches->SetHeroTooltipsActives(true);
        switches->SetTowerTooltipsActives(true);
        switches->SetTowerStatsActives(true);
        switches->SetCoreTooltipsActives(true);
        switches->SetCoreSurrenderPopupActives(false);
        switches->SetOctopusActive(false);
        switches->timerActive = true;
    }
    for (const auto& part : {hub->timerBar, hub->timerBorder}) {
        if (engine::GameObject* object = part.get()) {
            object->SetActive(true);
        }
    }
    if (switches != nullptr) {
        switches->resourceActives = true;
    }
    hub->SetObstaclesEnabled(true);
    hub->SetBushsEnabled(false);
    hub->SetBoostersEnabled(false);
    hub->SetRiverActives(false);
    if (switches != nullptr) {
        switches->SetJunglesActives(true);
        switches->portalBuffsActivated = true;
    }
    SetOpponentCore(ENEMY_CORE_LIFE);
    SetAllHeroesEnabled(*hub);
    SetOpponentLifeShares(OPPONENT_LIFE_SHARES);
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowTowerLink();
        rounds->ShowCoreShield(true, true);
        rounds->ShowPlayerPortalShield(true, true);
    }
    StartScript(RoutineTutorial());
}

engine::Routine TutorialGameStep6::RoutineTutorial() {
    co_await Opening(0.0f);
    struct Line {
        const char* key;
        const char* english;
        bool flask;
        float x;
        float y;
    };
    static constexpr Line kLines[] = {
        {"_TUTORIAL_STEPNEW_6_TXT_2", "Destroy enemies and buildings to collect FLASKS", true, 0.0f,
         0.0f},
        {"_TUTORIAL_STEPNEW_6_TXT_1", "Enough FLASKS and you can create SPELLS!!!", false, 50.0f,
         -160.0f},
        {"_TUTORIAL_STEPNEW_6_TXT_3",
         "[ During ENEMY TURN, open SPELLS (Left down corner button) with enough FLASKS! ]", true,
         0.0f, 0.0f},
    };
    for (const Line& line : kLines) {
        TutorialPopup* popup = GetPopup();
        if (popup == nullptr) {
            co_return;
        }
        popup->SetIconVisible(true);
        popup->SetIcon(line.flask ? aFlask : Narrator);
        popup->SetDefaultPosition({line.x, line.y});
        popup->SetText(TextManager::Tr(line.key, line.english));
        popup->SetClickToHide(true);
        popup->Show();
        while ((popup = GetPopup()) != nullptr && popup->IsVisible()) {
            co_await engine::NextFrame();
        }
    }
    // The match begins once the player has read the three lines.
    ShowBars();
}

// ---- The power coaching ----

void TutorialGameStep6::OnGoldObtained(int32_t newGoldBalance) {
    TutorialBeginnerComputerStep::OnGoldObtained(newGoldBalance);
    SubMenuPanel* shop = Shop();
    if (firstItemUsed || targetItem || shop == nullptr) {
        return;
    }
    for (const auto& entry : shop->itemsByCost) {
        MenuItem_Item* item = entry.get();
        if (item != nullptr && item->item_clientID >= 0 && item->item_cost < newGoldBalance) {
            enoughtGoldToBuyItem = true;
            targetItem = item;
            return;
        }
    }
}

bool TutorialGameStep6::Guiding() const {
    return !firstItemUsed && enoughtGoldToBuyItem && ComputersTurn();
}

bool TutorialGameStep6::TargetPending() const {
    const MenuItem_Item* target = targetItem.get();
    return target != nullptr && target->isActivationPending;
}

void TutorialGameStep6::TapOn(engine::GameObject* object, float offset) {
    HandHelper* hand = GuideHand();
    if (hand == nullptr || object == nullptr) {
        return;
    }
    hand->AnimateClickAtPosition(object, TAP_UP_SECONDS, TAP_DOWN_SECONDS, true, offset, offset);
}

void TutorialGameStep6::TapOnShopButton() {
    if (const SubMenuPanel* shop = Shop()) {
        TapOn(shop->buttonMenu.get(), SHOP_BUTTON_OFFSET);
    }
}

void TutorialGameStep6::TapOnSwitchButton() {
    const SubMenuPanel* shop = Shop();
    if (shop != nullptr && shop->buttonSwitchPlayerUI) {
        TapOn(shop->buttonSwitchPlayerUI->gameObject(), 0.0f);
    }
}

void TutorialGameStep6::TapOnTarget() const {
    if (MenuItem_Item* target = targetItem.get()) {
        TapOn(target->gameObject(), 0.0f);
    }
}

void TutorialGameStep6::HideHand() {
    if (HandHelper* hand = GuideHand()) {
        hand->Hide();
    }
}

void TutorialGameStep6::OnLaunchRound(PLAYER_ID player, int32_t turn) {
    TutorialBeginnerComputerStep::OnLaunchRound(player, turn);
    if (player != PLAYER_ID::PLAYER_1 || firstItemUsed || !enoughtGoldToBuyItem) {
        HideHand();
        return;
    }
    if (OpponentPanelOn(true)) {
        TapOnSwitchButton();
    } else if (!PlayerPanelOn(true)) {
        if (!TargetPending()) {
            TapOnShopButton();
        }
    } else if (targetItem && !TargetPending()) {
        TapOnTarget();
    } else {
        HideHand();
    }
}

void TutorialGameStep6::OnShowMenuItem() {
    TutorialBeginnerComputerStep::OnShowMenuItem();
    if (!Guiding()) {
        HideHand();
        return;
    }
    if (OpponentPanelOn(false)) {
        TapOnSwitchButton();
    } else if (!PlayerPanelOn(false)) {
        if (!TargetPending()) {
            TapOnShopButton();
        }
    } else if (targetItem && !TargetPending()) {
        TapOnTarget();
    } else {
        HideHand();
    }
}

void TutorialGameStep6::OnSetMenuItemVisibility(PLAYER_ID player) {
    TutorialBeginnerComputerStep::OnSetMenuItemVisibility(player);
    if (!Guiding()) {
        HideHand();
        return;
    }
    const bool pending = TargetPending();
    if (OpponentPanelOn(false) && !pending) {
        TapOnSwitchButton();
    } else if (!PlayerPanelOn(false) || pending) {
        if (!pending) {
            TapOnShopButton();
        }
    } else if (targetItem) {
        TapOnTarget();
    } else {
        HideHand();
    }
}

void TutorialGameStep6::OnHideMenuItem() {
    TutorialBeginnerComputerStep::OnHideMenuItem();
    if (firstItemUsed) {
        return;
    }
    if (enoughtGoldToBuyItem && ComputersTurn() && targetItem && !TargetPending()) {
        TapOnShopButton();
    } else {
        HideHand();
    }
}

void TutorialGameStep6::OnSelectedItem(MenuItem_Item* item) {
    TutorialBeginnerComputerStep::OnSelectedItem(item);
    if (!firstItemUsed) {
        HideHand();
    }
}

void TutorialGameStep6::OnUnselectedItem(MenuItem_Item* item) {
    TutorialBeginnerComputerStep::OnUnselectedItem(item);
    if (firstItemUsed) {
        return;
    }
    if (enoughtGoldToBuyItem && targetItem) {
        TapOnTarget();
    } else {
        HideHand();
    }
}

void TutorialGameStep6::OnItemActivation(MenuItem_Item* item) {
    TutorialBeginnerComputerStep::OnItemActivation(item);
    if (!firstItemUsed) {
        LogEvent("FIRST_ITEM_USED");
    }
    firstItemUsed = true;
    HideHand();
}

bool TutorialGameStep6::OnCoreDestroyed(CoreScript* core) {
    HideHand();
    TutorialBeginnerComputerStep::OnCoreDestroyed(core);
    return EndByCore(core, firstItemUsed);
}

void TutorialGameStep6::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep6>("TutorialGameStep6")
        .Member("aFlask", &TutorialGameStep6::aFlask)
        .Member("Narrator", &TutorialGameStep6::Narrator);
}
