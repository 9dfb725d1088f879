/*
 * Guides the player to open a marked chest and then upgrade one deck card, as a state machine
 * driven by lobby events. Run picks the starting state through MustBeExecuted, and Init pauses the
 * manager, sets the overlays and aims the hand. The event handlers then move currentState forward,
 * from idle through progress to available, the upgrade and Done, and aim the hand again at each
 * turn; a start may also enter midway. The hand, overlays, buttons and event system belong to the
 * lobby, so Stop has to give them back.
 */
#include "tutorial/TutorialFirstChest.h"

#include "app/shell/App.h"
#include "collection/BuildEntity.h"
#include "collection/BuildMenu.h"
#include "collection/HeroDetails.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "economy/MapChest.h"
#include "economy/PopupPack.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using State = TutorialFirstChest::State;

// A null object, or one without a Button, is passed over, so popup fields can be handed in
// unchecked.
void SetButton(engine::GameObject* object, bool interactable) {
    if (object == nullptr) {
        return;
    }
    if (engine::Button* button = object->GetComponent<engine::Button>()) {
        button->SetInteractable(interactable);
    }
}

void SetButton(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.get()) {
        b->SetInteractable(interactable);
    }
}

HandHelper* Hand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}

// CoroutineAnimShowBuildMenu switches it off for its hold; Stop switches it on as well, so a step
// ended during the hold does not leave input off.
void SetEventSystem(bool enabled) {
    TutorialManager* manager = TutorialManager::_instance.get();
    if (manager != nullptr && manager->eventSystem) {
        manager->eventSystem->SetEnabled(enabled);
    }
}

// The overlays and the play button while the step guides.
void Lock(bool content, bool top) {
    // The flags choose the overlays only: playerButton goes off on either setting, and in this
    // class only Stop turns it on again.
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        ui::SetShown(hub->backgroundContentPaneLock, content);
        ui::SetShown(hub->backgroundContentPaneLockTop, top);
        SetButton(hub->playerButton, false);
    }
}

// A null `except` leaves no chest out, which is how Stop switches them all back on.
void SetOtherChests(const MapChestItem* except, bool interactable) {
    if (MapChest* map = MapChest::instance.get()) {
        for (const auto& [slot, ref] : map->GetChests()) {
            (void)slot;
            if (MapChestItem* chest = ref.get(); chest != nullptr && chest != except) {
                SetButton(chest->gameObject(), interactable);
            }
        }
    }
}

bool CanReachNextLevel(const BuildEntity& card, bool onlyFirstLevels, bool& aboveFirst) {
    const auto owned = EntityCollectionDatas::instance().GetEntityCollection(card.entityID);
    const auto entity = EntityDatas::instance().GetEntity(card.entityID);
    if (!owned || !entity) {
        return false;
    }
    // aboveFirst is only ever set here, not cleared, so one card above tier 1 marks the caller's
    // whole scan.
    if (onlyFirstLevels && owned->tier > 1) {
        aboveFirst = true;
        return false;
    }
    // A card at tier 1 whose tier 2 requires 10 passes with a quantity of 10 and fails with 9; at
    // its top tier it fails whatever the quantity.
    const EntityDatas::EntityTier* next = entity->tiers.Find(owned->tier + 1);
    return entity->GetMaxTier() >= owned->tier + 1 && next != nullptr &&
           owned->quantity >= next->quantityRequired;
}

}  // namespace

TutorialFirstChest::TutorialFirstChest() {
    mustListenerGameEvents = false;
}

// The count is derived from the progression, not from chests: 3 gives 1, and both 6 and 7 give 4.
// Anything outside 3 to 7 gives 0, which closes the upgrade path in MustBeExecuted.
int32_t TutorialFirstChest::GetNbChestObtained() {
    switch (TutorialManager::instance().GetProgression()) {
        case 3:
            return 1;
        case 4:
            return 2;
        case 5:
            return 3;
        case 6:
        case 7:
            return 4;
        default:
            return 0;
    }
}

// When there is nothing to guide yet, currentState is left alone; as long as it is Idle,
// OnChestOpened asks the same question again.
void TutorialFirstChest::Run() {
    TutorialStep::Run();
    if (MustBeExecuted(GetNbChestObtained())) {
        Init();
    }
}

// Returns the first fitting card in child order. With onlyFirstLevels, a single deck card above
// tier 1 voids the result: tiers 1, 1 and 3 give null even when the first card could be upgraded.
BuildEntity* TutorialFirstChest::FindUpgradableCard(bool onlyFirstLevels) const {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || !menu->battleDeckContents) {
        return nullptr;
    }
    BuildEntity* found = nullptr;
    bool aboveFirst = false;
    for (BuildEntity* card : menu->battleDeckContents->GetComponentsInChildren<BuildEntity>(true)) {
        if (card->entityID == 0) {
            continue;
        }
        // The check must stand before `found == nullptr`: it also reports aboveFirst, so it has to
        // run for the cards after the first match too.
        if (CanReachNextLevel(*card, onlyFirstLevels, aboveFirst) && found == nullptr) {
            found = card;
        }
    }
    return aboveFirst ? nullptr : found;
}

// More than a question: on true it has also set currentState and the chest or card to guide to,
// which Init reads. Call it only when the step may really start.
bool TutorialFirstChest::MustBeExecuted(int32_t nbChestObtained) {
    MapChest* map = MapChest::instance.get();
    if (map == nullptr || map->GetChests().empty()) {
        return false;
    }
    // A full map is decided here for good: without the special chest the answer is no, and the
    // upgrade path below is not tried.
    if (map->GetChests().size() == static_cast<size_t>(MapChest::kSlots)) {
        for (const auto& [slot, ref] : map->GetChests()) {
            (void)slot;
            if (MapChestItem* chest = ref.get();
                chest != nullptr && chest->IsTutorialSpecialChest()) {
                targetChestToOpen = chest;
                // A chest that is already available needs no unlocking, so the idle and progress
                // states are skipped.
                currentState = chest->GetState() == MapChestItem::State::Available
                                   ? State::WaitFirstChestAvailable
                                   : State::WaitFirstChestIdle;
                return true;
            }
        }
        return false;
    }
    if (nbChestObtained < 1) {
        return false;
    }
    // The strict search: once a deck card is above tier 1, the first upgrade is taken as made and
    // the step does not start for it.
    targetCard = FindUpgradableCard(true);
    if (!targetCard) {
        return false;
    }
    currentState = State::ProcessFirstUpgrade;
    return true;
}

// Needs the state and target MustBeExecuted has set. The Pause here is paired with the Resume at
// the end of Stop.
void TutorialFirstChest::Init() {
    if (TutorialManager* manager = TutorialManager::_instance.get()) {
        manager->Pause();
    }
    // The application leaves its loading screen up while the tutorial starts (its first step
    // opens on a match); the lobby this step guides must be seen.
    if (const engine::Ref<App> app = App::Instance; app && IsGuiding()) {
        app->ShowScene();
    }
    switch (currentState) {
        case State::WaitFirstChestIdle:
        case State::WaitFirstChestAvailable:
            // Both states have a chest to press, then share the locks below with the progress
            // state, in which there is nothing to press.
            TapAt(targetChestToOpen ? targetChestToOpen->gameObject() : nullptr);
            [[fallthrough]];
        case State::WaitFirstChestProgress:
            SetOtherChests(targetChestToOpen.get(), false);
            Lock(false, true);
            break;
        case State::ProcessFirstUpgrade:
            if (TutorialMainMenu* hub = TutorialMainMenu::instance.get(); hub && hub->buildToggle) {
                TapOn(hub->buildToggle->gameObject());
            }
            // Both overlays stay up until the build tab opens; OnNavBarToggleChanged then takes
            // the content one down.
            Lock(true, true);
            break;
        default:
            break;
    }
}

// The tap loops until another gesture replaces it or the hand is hidden. A null target changes
// nothing: the hand goes on with what it was doing.
void TutorialFirstChest::TapOn(engine::GameObject* target) {
    if (HandHelper* hand = Hand(); hand != nullptr && target != nullptr) {
        hand->AnimateClickAtPosition(target, TAP_UP_SECONDS, TAP_DOWN_SECONDS, true, 0.0f, 0.0f);
    }
}

// The chest is followed rather than tapped at the point it had when the gesture started: at the
// tutorial's start the chest map is not laid out yet, and a point taken then is off the chest.
void TutorialFirstChest::TapAt(engine::GameObject* target) {
    TapOn(target);
}

void TutorialFirstChest::HideHand() {
    if (HandHelper* hand = Hand()) {
        hand->Hide();
    }
}

// ---- The chest ----

void TutorialFirstChest::OnShowChestPopup(MapChestItem* chest, PopupPack* popup) {
    // While the chest is still locked the next press is the popup's timer button, so the hand
    // moves there from the chest.
    TutorialStep::OnShowChestPopup(chest, popup);
    if (currentState == State::WaitFirstChestIdle && popup != nullptr &&
        popup->panelTimer != nullptr) {
        TapOn(popup->panelTimer->gameObject());
    }
}

// Closed without unlocking, the popup gives the hand back to the chest. If the unlock came first,
// the state is already WaitFirstChestProgress and the hand is hidden.
void TutorialFirstChest::OnCloseChestPopup(MapChestItem* chest) {
    TutorialStep::OnCloseChestPopup(chest);
    if (currentState == State::WaitFirstChestIdle ||
        currentState == State::WaitFirstChestAvailable) {
        TapOn(targetChestToOpen ? targetChestToOpen->gameObject() : nullptr);
    } else {
        HideHand();
    }
}

void TutorialFirstChest::OnUnlockChest(MapChestItem* chest) {
    TutorialStep::OnUnlockChest(chest);
    if (currentState == State::WaitFirstChestIdle) {
        // The chest really unlocked becomes the target, whichever one was picked at the start,
        // since OnOpenChest compares against it.
        targetChestToOpen = chest;
        currentState = State::WaitFirstChestProgress;
        HideHand();
    }
}

void TutorialFirstChest::OnAvailableChest(MapChestItem* chest) {
    TutorialStep::OnAvailableChest(chest);
    // OnUnlockChest hid the hand for the wait; now there is something to press again.
    if (currentState == State::WaitFirstChestProgress) {
        currentState = State::WaitFirstChestAvailable;
        TapAt(targetChestToOpen ? targetChestToOpen->gameObject() : nullptr);
    }
}

// Only the hand goes. The state must stay WaitFirstChestAvailable, because OnChestOpened moves on
// to the upgrade from that state alone.
void TutorialFirstChest::OnOpenChest(MapChestItem* chest) {
    TutorialStep::OnOpenChest(chest);
    if (currentState == State::WaitFirstChestAvailable && chest != nullptr &&
        chest == targetChestToOpen.get()) {
        HideHand();
    }
}

void TutorialFirstChest::OnChestOpened() {
    TutorialStep::OnChestOpened();
    // A step that had nothing to do at Run gets another chance, as the opened chest may have
    // changed the map or the cards.
    if (currentState == State::Idle) {
        if (MustBeExecuted(GetNbChestObtained())) {
            Init();
        }
        return;
    }
    if (currentState != State::WaitFirstChestAvailable) {
        return;
    }
    // Unlike at the start, higher tiers count here: a tier 3 card with enough copies for tier 4
    // will do.
    targetCard = FindUpgradableCard(false);
    if (!targetCard) {
        // No card to point at: the upgrade could never be reached, so the lobby is given back
        // at once rather than left locked.
        currentState = State::Done;
        Stop();
        return;
    }
    currentState = State::ProcessFirstUpgrade;
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get(); hub && hub->buildToggle) {
        TapOn(hub->buildToggle->gameObject());
    }
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        // The reverse of the chest phase: the content is covered and the top overlay is off while
        // the hand points at the build toggle.
        ui::SetShown(hub->backgroundContentPaneLock, true);
        ui::SetShown(hub->backgroundContentPaneLockTop, false);
    }
}

// Keeps the hand and overlays in step with the open tab. In the chest phase only baseToggle
// counts; in the upgrade phase any event but the build toggle turning on leads back to that
// toggle, so its "on" has to arrive after the other toggle's "off".
void TutorialFirstChest::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr || toggle == nullptr) {
        return;
    }
    const bool chestPhase = currentState == State::WaitFirstChestIdle ||
                            currentState == State::WaitFirstChestProgress ||
                            currentState == State::WaitFirstChestAvailable;
    if (chestPhase) {
        if (toggle != hub->baseToggle.get()) {
            return;
        }
        // Leaving the base tab (state false) covers the content, clears the top overlay and puts
        // the hand on the toggle that leads back; returning swaps them again.
        ui::SetShown(hub->backgroundContentPaneLock, !state);
        ui::SetShown(hub->backgroundContentPaneLockTop, state);
        if (!state) {
            TapOn(toggle->gameObject());
        } else if (currentState == State::WaitFirstChestProgress) {
            HideHand();
        } else {
            TapOn(targetChestToOpen ? targetChestToOpen->gameObject() : nullptr);
        }
        return;
    }
    if (currentState != State::ProcessFirstUpgrade) {
        return;
    }
    if (toggle == hub->buildToggle.get() && state) {
        ui::SetShown(hub->backgroundContentPaneLock, false);
        ui::SetShown(hub->backgroundContentPaneLockTop, true);
        // The opening hold runs once. A return during it only hides the hand, which the coroutine
        // places at its end; later returns pick up from the current selection.
        if (!buildAnimStarted) {
            buildAnimStarted = true;
            StartCoroutine(CoroutineAnimShowBuildMenu());
        } else if (!buildAnimDone) {
            HideHand();
        } else {
            TapDeckCardOrUpgrade();
        }
        return;
    }
    ui::SetShown(hub->backgroundContentPaneLock, true);
    ui::SetShown(hub->backgroundContentPaneLockTop, false);
    if (hub->buildToggle) {
        TapOn(hub->buildToggle->gameObject());
    }
}

// Resumes the guidance from what is selected: nothing leads to the target card, and the target
// leads to its upgrade button. Another card hides the hand until OnUnselectCardInBuild brings it
// back.
void TutorialFirstChest::TapDeckCardOrUpgrade() {
    BuildEntity* target = targetCard.get();
    BuildEntity* selected = selectedCard.get();
    if (selected == nullptr) {
        TapOn(target != nullptr ? target->gameObject() : nullptr);
    } else if (selected == target) {
        TutorialMainMenu* hub = TutorialMainMenu::instance.get();
        HeroDetails* details = hub != nullptr ? hub->heroDetailsPanel.get() : nullptr;
        // An open details panel goes before the selection popup; the panel object can exist while
        // closed, hence the activity check.
        if (details != nullptr && details->gameObject()->activeInHierarchy() &&
            details->btnUpgrade) {
            TapOn(details->btnUpgrade->gameObject());
        } else if (BuildEntity* popup = selectionPopupCard.get()) {
            TapOn(popup->btnUpgrade.get());
        }
    } else {
        HideHand();
    }
}

// Holds the build list at one scroll position with input off, so that the target card is not
// scrolled away before the hand points at it.
engine::Routine TutorialFirstChest::CoroutineAnimShowBuildMenu() {
    SetEventSystem(false);
    HideHand();
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu != nullptr && menu->buildListScroll) {
        menu->buildListScroll->SetVerticalNormalizedPosition(1.0f);
    }
    co_await engine::NextFrame();
    float counter = 0.0f;
    while (counter < DECK_HOLD_SECONDS) {
        // The menu is looked up again on each pass, since it may have gone while the coroutine was
        // suspended.
        if (BuildMenu* m = BuildMenu::instance.get(); m != nullptr && m->buildListScroll) {
            m->buildListScroll->SetVerticalNormalizedPosition(1.0f);
        }
        co_await engine::NextFrame();
        // Whole frames are counted, so the hold can overrun: a hold of 0.25 s with frames of 0.1 s
        // would end at 0.3 s.
        counter += engine::Time::deltaTime();
    }
    SetEventSystem(true);
    buildAnimDone = true;
    TapOn(targetCard ? targetCard->gameObject() : nullptr);
}

// ---- The upgrade ----

void TutorialFirstChest::OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) {
    TutorialStep::OnSelectCardInBuild(entity, entityPopup);
    // Recorded in every state, before the check below: later handlers compare the selection, and
    // Stop needs the popup to restore its buttons.
    selectedCard = entity;
    selectionPopupCard = entityPopup;
    if (currentState == State::Idle || currentState == State::Done || entityPopup == nullptr) {
        return;
    }
    // The null test keeps an empty selection from matching an unset targetCard. For any card but
    // the target all three popup buttons are locked.
    const bool target = entity != nullptr && entity == targetCard.get();
    if (target) {
        TapOn(entityPopup->btnUpgrade.get());
    }
    SetButton(entityPopup->btnUpgrade.get(), target);
    SetButton(entityPopup->btnInfo.get(), false);
    SetButton(entityPopup->btnMove.get(), false);
}

void TutorialFirstChest::OnUnselectCardInBuild(BuildEntity* entity) {
    TutorialStep::OnUnselectCardInBuild(entity);
    // selectionPopupCard is kept on purpose: Stop still has to switch that popup's buttons on.
    selectedCard = nullptr;
    if (currentState == State::ProcessFirstUpgrade) {
        TapOn(targetCard ? targetCard->gameObject() : nullptr);
    }
}

// The selection, not `entity`, decides whether the hand goes to the panel's upgrade button. btnUse
// is locked for whichever card is shown, until Stop.
void TutorialFirstChest::OnShowEntityInfo(BuildEntity* entity) {
    TutorialStep::OnShowEntityInfo(entity);
    if (currentState != State::ProcessFirstUpgrade) {
        return;
    }
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    HeroDetails* details = hub != nullptr ? hub->heroDetailsPanel.get() : nullptr;
    if (targetCard && selectedCard.get() == targetCard.get() && details != nullptr &&
        details->btnUpgrade) {
        TapOn(details->btnUpgrade->gameObject());
    } else {
        HideHand();
    }
    if (details != nullptr) {
        SetButton(details->btnUse, false);
    }
}

void TutorialFirstChest::OnCloseHeroInfo() {
    TutorialStep::OnCloseHeroInfo();
    if (currentState != State::ProcessFirstUpgrade) {
        return;
    }
    // With the target still selected, its popup offers the upgrade again; otherwise the player has
    // to select the card first.
    if (targetCard && selectedCard.get() == targetCard.get() && selectionPopupCard) {
        TapOn(selectionPopupCard->btnUpgrade.get());
    } else {
        TapOn(targetCard ? targetCard->gameObject() : nullptr);
    }
}

void TutorialFirstChest::OnCardUpgrade() {
    TutorialStep::OnCardUpgrade();
    if (currentState == State::ProcessFirstUpgrade && targetCard &&
        selectedCard.get() == targetCard.get()) {
        // Done keeps OnSelectCardInBuild from locking popup buttons again after Stop has released
        // them.
        currentState = State::Done;
        Stop();
    }
}

// Undoes what the guidance locked, whichever state it ended in. With the manager gone it returns
// before any of that.
void TutorialFirstChest::Stop() {
    TutorialStep::Stop();
    TutorialManager* manager = TutorialManager::_instance.get();
    if (manager == nullptr) {
        return;
    }
    SetEventSystem(true);
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        SetButton(hub->playerButton, true);
        ui::SetShown(hub->backgroundContentPaneLock, false);
        ui::SetShown(hub->backgroundContentPaneLockTop, false);
        if (HeroDetails* details = hub->heroDetailsPanel.get()) {
            SetButton(details->btnUpgrade, true);
            SetButton(details->btnUse, true);
        }
    }
    if (BuildEntity* popup = selectionPopupCard.get()) {
        SetButton(popup->btnMove.get(), true);
        SetButton(popup->btnInfo.get(), true);
        SetButton(popup->btnUpgrade.get(), true);
    }
    HideHand();
    SetOtherChests(nullptr, true);
    // Comes last, so that whatever the manager goes on with finds the hand free and the buttons
    // on.
    manager->Resume();
}

// No members are registered: the step reaches its chest, card and panels at run time through the
// lobby's instances and events.
void TutorialFirstChest::Register() {
    engine::ComponentRegistry::Register<TutorialFirstChest>("TutorialFirstChest");
}
