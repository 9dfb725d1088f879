/*
 * Relays lobby events to the tutorial steps and ties the tutorial's own layer to the lobby scene.
 * The first hub constructed installs a getter for the lobby's hooks, Awake claims the shared
 * instance that the getter reads, and OnDestroy gives it up. Every event method hands its
 * arguments unchanged to the listener set, which calls the steps in the order they registered. The
 * set holds raw pointers, so a step must unregister before it is destroyed.
 */
#include "tutorial/TutorialMainMenu.h"

#include "collection/HeroDetails.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/api/TutorialLobbyHooks.h"

engine::Ref<TutorialMainMenu> TutorialMainMenu::instance;

TutorialMainMenu::TutorialMainMenu() {
    // The lobby's screens raise their events on the hub of the loaded lobby scene.
    static const bool installed = [] {
        // Installed once per process, however many hubs are built. The lambda reads the instance
        // at each call, so it yields null between two lobbies and the new hub after a reload,
        // without being installed again.
        TutorialLobbyHooks::SetHub([]() -> TutorialMainMenuListener* { return instance.get(); });
        return true;
    }();
    (void)installed;
}

TutorialMainMenu::~TutorialMainMenu() = default;

bool TutorialMainMenu::IsBaseOrBuildToggle(const NavBarToggle* toggle) const {
    // The null test comes first because an unset toggle reference also gives null, and no toggle
    // would then count as a match.
    return toggle != nullptr && (toggle == baseToggle.get() || toggle == buildToggle.get());
}

void TutorialMainMenu::Awake() {
    // A second hub removes its own object and leaves the first in place, so listeners already
    // registered there keep hearing events.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void TutorialMainMenu::Start() {
    // Set before the manager is looked up, so IsStarted turns true even when no tutorial manager
    // exists.
    started = true;
    // The lobby's canvases are drawn over the screen, not through its camera: the tutorial's
    // layer goes back among them (a match gave it the match camera); the hand is shown at twice
    // its size in the lobby.
    if (TutorialManager* manager = TutorialManager::_instance.get()) {
        if (engine::GameObject* layer = manager->tutorialCanvas.get()) {
            if (auto* canvas = layer->GetComponent<engine::Canvas>()) {
                canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
                canvas->worldCamera = {};
                // Called after both assignments, so that it works from the new mode and the
                // cleared camera.
                canvas->UpdateRootPlacement();
            }
        }
        if (HandHelper* hand = manager->hand.get()) {
            // An absolute scale, not a multiplication: entering the lobby again leaves the hand at
            // 2 instead of growing it to 4.
            hand->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
            hand->worldCamera = {};
        }
    }
}

void TutorialMainMenu::OnDestroy() {
    // A duplicate rejected in Awake is destroyed too, and must not clear the instance that belongs
    // to the first hub.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool TutorialMainMenu::IsBaseToggle(const NavBarToggle* toggle) const {
    return toggle != nullptr && toggle == baseToggle.get();
}

void TutorialMainMenu::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    // Capturing by reference is enough here and in the methods below, since Deliver makes all its
    // calls before it returns. Nothing is checked for null on the way, so a listener must expect
    // whatever the lobby passed.
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnNavBarToggleChanged(toggle, state); });
}

void TutorialMainMenu::OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) {
    listeners.Deliver(
        [&](TutorialMainMenuListener& l) { l.OnSelectCardInBuild(entity, entityPopup); });
}

void TutorialMainMenu::OnUnselectCardInBuild(BuildEntity* entity) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnUnselectCardInBuild(entity); });
}

void TutorialMainMenu::OnEndTurnButtonClick() {
    listeners.Deliver([](TutorialMainMenuListener& l) { l.OnEndTurnButtonClick(); });
}

void TutorialMainMenu::OnUnlockChest(MapChestItem* chest) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnUnlockChest(chest); });
}

void TutorialMainMenu::OnOpenChest(MapChestItem* chest) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnOpenChest(chest); });
}

void TutorialMainMenu::OnAvailableChest(MapChestItem* chest) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnAvailableChest(chest); });
}

void TutorialMainMenu::OnShowChestPopup(MapChestItem* chest, PopupPack* popup) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnShowChestPopup(chest, popup); });
}

void TutorialMainMenu::OnCloseChestPopup(MapChestItem* chest) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnCloseChestPopup(chest); });
}

void TutorialMainMenu::OnShowEntityInfo(BuildEntity* entity) {
    listeners.Deliver([&](TutorialMainMenuListener& l) { l.OnShowEntityInfo(entity); });
}

void TutorialMainMenu::OnCardUpgrade() {
    listeners.Deliver([](TutorialMainMenuListener& l) { l.OnCardUpgrade(); });
}

void TutorialMainMenu::OnCloseHeroInfo() {
    listeners.Deliver([](TutorialMainMenuListener& l) { l.OnCloseHeroInfo(); });
}

void TutorialMainMenu::OnChestOpened() {
    listeners.Deliver([](TutorialMainMenuListener& l) { l.OnChestOpened(); });
}

void TutorialMainMenu::Register() {
    // Only the references to lobby objects are registered; the listener set and the started flag
    // are runtime state that begins empty and false with each hub.
    engine::ComponentRegistry::Register<TutorialMainMenu>("TutorialMainMenu")
        .Member("buildToggle", &TutorialMainMenu::buildToggle)
        .Member("baseToggle", &TutorialMainMenu::baseToggle)
        .Member("playerButton", &TutorialMainMenu::playerButton)
        .Member("heroDetailsPanel", &TutorialMainMenu::heroDetailsPanel)
        .Member("backgroundContentPaneLock", &TutorialMainMenu::backgroundContentPaneLock)
        .Member("backgroundContentPaneLockTop", &TutorialMainMenu::backgroundContentPaneLockTop)
        .Member("messagePanelLockUntilEndOfTtuto",
                &TutorialMainMenu::messagePanelLockUntilEndOfTtuto)
        .Member("gameProgress", &TutorialMainMenu::gameProgress);
}
