#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tutorial/TutorialListenerSet.h"
#include "tutorial/TutorialMainMenuListener.h"

namespace engine {
class Button;
}  // namespace engine
class HeroDetails;
class TutorialGameProgress;

// The tutorial's hub in the lobby scene: lobby code reports its events here and the hub passes
// each one on to the registered steps. It also gives the steps the lobby objects they work
// with. Lobby code raises a hook only while the tutorial runs and the hub exists (Raise).
class TutorialMainMenu : public engine::Behaviour {
public:
    TutorialMainMenu();
    ~TutorialMainMenu() override;

    // The hub of the loaded lobby scene, or null.
    static engine::Ref<TutorialMainMenu> instance;

    // While the tutorial runs (GameConstants::isTutorial), the hub of the lobby, or null: what
    // lobby code calls its hooks on.
    static TutorialMainMenu* Raise();

    // ---- Scene-set ----
    engine::Ref<NavBarToggle> buildToggle;
    engine::Ref<NavBarToggle> baseToggle;
    engine::Ref<engine::Button> playerButton;
    engine::Ref<HeroDetails> heroDetailsPanel;
    engine::Ref<engine::GameObject> backgroundContentPaneLock;
    engine::Ref<engine::GameObject> backgroundContentPaneLockTop;
    engine::Ref<engine::GameObject> messagePanelLockUntilEndOfTtuto;
    engine::Ref<TutorialGameProgress> gameProgress;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RegisterListener(TutorialMainMenuListener* listener) { listeners.Add(listener); }
    void UnregisterListener(TutorialMainMenuListener* listener) { listeners.Remove(listener); }
    bool IsRegistered(const TutorialMainMenuListener* listener) const {
        return listeners.Contains(listener);
    }
    bool IsStarted() const { return started; }
    // The toggle is the base tab's or the deck-building tab's (the tabs a step waiting for its
    // match leaves open).
    bool IsBaseOrBuildToggle(const NavBarToggle* toggle) const;
    // The toggle is the base tab's (false for none).
    bool IsBaseToggle(const NavBarToggle* toggle) const;

    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state);
    void OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup);
    void OnUnselectCardInBuild(BuildEntity* entity);
    void OnEndTurnButtonClick();
    void OnUnlockChest(MapChestItem* chest);
    void OnOpenChest(MapChestItem* chest);
    void OnAvailableChest(MapChestItem* chest);
    void OnShowChestPopup(MapChestItem* chest, PopupPack* popup);
    void OnCloseChestPopup(MapChestItem* chest);
    void OnShowEntityInfo(BuildEntity* entity);
    void OnCardUpgrade();
    void OnCloseHeroInfo();
    void OnChestOpened();

    static void Register();

private:
    TutorialListenerSet<TutorialMainMenuListener> listeners;
    bool started = false;
};
