/*
 * Moves the tutorial's hand around the lobby until a flagged chest is opened. Run, the start-scene
 * event and the MainMenu load lead to StartInLobby, which picks the chest and disables the play
 * button and the unflagged chests. From then on chest and tab events decide, mostly from the
 * chest's state, whether the hand points or hides. Completion goes through the manager's
 * terminateCurrentStep, which calls back into Stop, where the buttons are enabled again.
 */
#include "tutorial/TutorialMainMenuStep1.h"

#include "economy/MapChest.h"
#include "economy/PopupPack.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

void SetChestInteractable(MapChestItem& chest, bool interactable) {
    if (engine::Button* button = chest.gameObject()->GetComponent<engine::Button>()) {
        button->SetInteractable(interactable);
    }
}

HandHelper* Hand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}

// The map's first chest that carries the special-chest key, in the map's order.
MapChestItem* FirstSpecialChest() {
    if (MapChest* map = MapChest::instance.get()) {
        for (const auto& [slot, ref] : map->GetChests()) {
            (void)slot;
            if (MapChestItem* chest = ref.get();
                chest != nullptr && chest->IsTutorialSpecialChest()) {
                return chest;
            }
        }
    }
    return nullptr;
}

}  // namespace

// A live reference is returned as it is. The map is searched only when the reference is empty and
// the step runs, so a step that is not running adopts no new chest.
MapChestItem* TutorialMainMenuStep1::SpecialChest() {
    if (specialChest.get() == nullptr && IsRunning()) {
        specialChest = FirstSpecialChest();
    }
    return specialChest.get();
}

void TutorialMainMenuStep1::PointAt(engine::GameObject* target) {
    if (HandHelper* hand = Hand(); hand != nullptr && target != nullptr) {
        hand->AnimateClickAtPosition(target, TAP_UP_SECONDS, TAP_DOWN_SECONDS, true, 0.0f, 0.0f);
    }
}

void TutorialMainMenuStep1::PointAtSpecialChest() {
    if (MapChestItem* chest = SpecialChest()) {
        PointAt(chest->gameObject());
    }
}

void TutorialMainMenuStep1::HideHand() {
    if (HandHelper* hand = Hand()) {
        hand->Hide();
    }
}

// Without a hub nothing is locked yet; OnShowStartScene or OnLevelLoaded does that on arrival in
// the lobby.
void TutorialMainMenuStep1::Run() {
    TutorialStep::Run();
    if (TutorialMainMenu::instance) {
        StartInLobby();
    }
}

void TutorialMainMenuStep1::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    if (IsRunning()) {
        StartInLobby();
    }
}

void TutorialMainMenuStep1::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    if (name == "MainMenu" && IsRunning()) {
        StartInLobby();
    }
}

void TutorialMainMenuStep1::StartInLobby() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    MapChest* map = MapChest::instance.get();
    MapChestItem* found = FirstSpecialChest();
    if (found == nullptr) {
        // Stop comes before the manager is asked, because terminateCurrentStep returns early on
        // the bot client without stopping the step, and the manager may be gone.
        Stop();
        if (TutorialManager* manager = TutorialManager::_instance.get()) {
            manager->terminateCurrentStep();
        }
        return;
    }
    if (hub != nullptr) {
        if (engine::Button* play = hub->playerButton.get()) {
            play->SetInteractable(false);
        }
        ui::SetShown(hub->backgroundContentPaneLock, false);
        ui::SetShown(hub->backgroundContentPaneLockTop, true);
    }
    // Must be stored before pointing: PointAtSpecialChest goes through SpecialChest, which would
    // otherwise return a chest kept from an earlier visit while it still lives.
    specialChest = found;
    PointAtSpecialChest();
    // The map needs no null check, because the chest was found through the same instance. The test
    // is on the flag, not on the chosen item, so with two flagged chests neither is disabled.
    for (const auto& [slot, ref] : map->GetChests()) {
        (void)slot;
        if (MapChestItem* chest = ref.get(); chest != nullptr && !chest->IsTutorialSpecialChest()) {
            SetChestInteractable(*chest, false);
        }
    }
}

// Enables every chest that has a button, not just those StartInLobby disabled, so no record of
// them is needed and a second call changes nothing more on the buttons.
void TutorialMainMenuStep1::Stop() {
    TutorialStep::Stop();
    HideHand();
    if (MapChest* map = MapChest::instance.get()) {
        for (const auto& [slot, ref] : map->GetChests()) {
            (void)slot;
            if (MapChestItem* chest = ref.get()) {
                SetChestInteractable(*chest, true);
            }
        }
    }
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        if (engine::Button* play = hub->playerButton.get()) {
            play->SetInteractable(true);
        }
    }
}

void TutorialMainMenuStep1::OnShowChestPopup(MapChestItem* chest, PopupPack* popup) {
    TutorialStep::OnShowChestPopup(chest, popup);
    MapChestItem* special = SpecialChest();
    // The hand goes to the pop-up's timer panel only for the guided chest while it is Iddle;
    // another chest, another state or a missing panel hides it.
    if (chest != nullptr && chest == special && chest->GetState() == MapChestItem::State::Iddle &&
        popup != nullptr && popup->panelTimer != nullptr) {
        PointAt(popup->panelTimer->gameObject());
    } else {
        HideHand();
    }
}

void TutorialMainMenuStep1::OnCloseChestPopup(MapChestItem* chest) {
    TutorialStep::OnCloseChestPopup(chest);
    MapChestItem* special = SpecialChest();
    if (special == nullptr) {
        return;
    }
    // InProgress keeps the hand away; a pop-up closed while the chest is still Iddle brings it
    // back to the chest.
    if (special->GetState() == MapChestItem::State::InProgress) {
        HideHand();
    } else {
        PointAtSpecialChest();
    }
}

void TutorialMainMenuStep1::OnUnlockChest(MapChestItem* chest) {
    TutorialStep::OnUnlockChest(chest);
    HideHand();
}

void TutorialMainMenuStep1::OnOpenChest(MapChestItem* chest) {
    TutorialStep::OnOpenChest(chest);
    // Matched by the flag and not against specialChest, since the map may have replaced the item
    // in the meantime.
    if (chest != nullptr && chest->IsTutorialSpecialChest()) {
        if (TutorialManager* manager = TutorialManager::_instance.get()) {
            manager->terminateCurrentStep();
        }
    }
}

void TutorialMainMenuStep1::OnAvailableChest(MapChestItem* chest) {
    TutorialStep::OnAvailableChest(chest);
    if (chest != nullptr && chest == SpecialChest()) {
        PointAtSpecialChest();
    }
}

void TutorialMainMenuStep1::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr || toggle == nullptr || toggle != hub->baseToggle.get()) {
        return;
    }
    if (state) {
        ui::SetShown(hub->backgroundContentPaneLock, false);
        ui::SetShown(hub->backgroundContentPaneLockTop, true);
        MapChestItem* special = SpecialChest();
        if (special != nullptr && special->GetState() == MapChestItem::State::InProgress) {
            HideHand();
        } else {
            PointAtSpecialChest();
        }
    } else {
        // The two panes swap: the top one goes with the base tab, the other with leaving it, when
        // the hand points back at that tab's toggle.
        ui::SetShown(hub->backgroundContentPaneLock, true);
        ui::SetShown(hub->backgroundContentPaneLockTop, false);
        PointAt(toggle->gameObject());
    }
}

void TutorialMainMenuStep1::Register() {
    engine::ComponentRegistry::Register<TutorialMainMenuStep1>("TutorialMainMenuStep1");
}
