#pragma once

class BuildEntity;
class MapChestItem;
class NavBarToggle;
class PopupPack;

// The lobby's events as the tutorial's steps hear them. The lobby scene's hub
// (TutorialMainMenu) raises each one; a step overrides the ones its script needs. Every
// operation does nothing by default.
class TutorialMainMenuListener {
public:
    virtual ~TutorialMainMenuListener() = default;

    virtual void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
        (void)toggle;
        (void)state;
    }
    virtual void OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) {
        (void)entity;
        (void)entityPopup;
    }
    virtual void OnUnselectCardInBuild(BuildEntity* entity) { (void)entity; }
    virtual void OnEndTurnButtonClick() {}
    virtual void OnUnlockChest(MapChestItem* chest) { (void)chest; }
    virtual void OnOpenChest(MapChestItem* chest) { (void)chest; }
    virtual void OnAvailableChest(MapChestItem* chest) { (void)chest; }
    virtual void OnShowChestPopup(MapChestItem* chest, PopupPack* popup) {
        (void)chest;
        (void)popup;
    }
    virtual void OnCloseChestPopup(MapChestItem* chest) { (void)chest; }
    virtual void OnShowEntityInfo(BuildEntity* entity) { (void)entity; }
    virtual void OnCardUpgrade() {}
    virtual void OnCloseHeroInfo() {}
    virtual void OnChestOpened() {}
};
