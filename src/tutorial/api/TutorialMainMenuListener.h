#pragma once

class BuildEntity;
class MapChestItem;
class NavBarToggle;
class PopupPack;

// The lobby's events as the tutorial's steps hear them. The lobby scene's hub
// (TutorialMainMenu) raises each one. Every operation is to be answered by the listener (the
// shipped one is TutorialStep, whose steps override what their script needs).
class TutorialMainMenuListener {
public:
    virtual ~TutorialMainMenuListener() = default;

    virtual void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) = 0;
    virtual void OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) = 0;
    virtual void OnUnselectCardInBuild(BuildEntity* entity) = 0;
    virtual void OnEndTurnButtonClick() = 0;
    virtual void OnUnlockChest(MapChestItem* chest) = 0;
    virtual void OnOpenChest(MapChestItem* chest) = 0;
    virtual void OnAvailableChest(MapChestItem* chest) = 0;
    virtual void OnShowChestPopup(MapChestItem* chest, PopupPack* popup) = 0;
    virtual void OnCloseChestPopup(MapChestItem* chest) = 0;
    virtual void OnShowEntityInfo(BuildEntity* entity) = 0;
    virtual void OnCardUpgrade() = 0;
    virtual void OnCloseHeroInfo() = 0;
    virtual void OnChestOpened() = 0;
};
