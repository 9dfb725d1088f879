#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tutorial/TutorialListenerSet.h"
#include "tutorial/api/TutorialMainMenuListener.h"

namespace engine {
class Button;
}  // namespace engine
class HeroDetails;
class TutorialGameProgress;

// The tutorial's hub in the lobby scene: the lobby's screens report their events here (through
// TutorialLobbyHooks, only while the tutorial runs and the hub exists) and the hub passes each
// one on to the registered steps. It also gives the steps the lobby objects they work with.
class TutorialMainMenu : public engine::Behaviour, public TutorialMainMenuListener {
public:
    TutorialMainMenu();
    ~TutorialMainMenu() override;

    // The hub of the loaded lobby scene, or null.
    static engine::Ref<TutorialMainMenu> instance;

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

    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) override;
    void OnUnselectCardInBuild(BuildEntity* entity) override;
    void OnEndTurnButtonClick() override;
    void OnUnlockChest(MapChestItem* chest) override;
    void OnOpenChest(MapChestItem* chest) override;
    void OnAvailableChest(MapChestItem* chest) override;
    void OnShowChestPopup(MapChestItem* chest, PopupPack* popup) override;
    void OnCloseChestPopup(MapChestItem* chest) override;
    void OnShowEntityInfo(BuildEntity* entity) override;
    void OnCardUpgrade() override;
    void OnCloseHeroInfo() override;
    void OnChestOpened() override;

    static void Register();

private:
    TutorialListenerSet<TutorialMainMenuListener> listeners;
    bool started = false;
};
