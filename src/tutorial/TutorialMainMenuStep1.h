#pragma once

#include "engine/Ref.h"
#include "tutorial/TutorialStep.h"

class MapChestItem;

// The lobby step that teaches opening a chest: the hand points at the chest the server marked
// as the tutorial's special one, at the unlock control of its pop-up, and back at the home
// tab when the player wanders off, until the special chest is opened. A lobby without a
// special chest completes the step at once.
class TutorialMainMenuStep1 : public TutorialStep {
public:
    // The hand's looping tap: 0.5 s raised, 1 s pressing.
    static constexpr float TAP_UP_SECONDS = 0.5f;
    static constexpr float TAP_DOWN_SECONDS = 1.0f;

    engine::Ref<MapChestItem> specialChest;

    void Run() override;
    void Stop() override;
    void OnShowStartScene() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;

    void OnShowChestPopup(MapChestItem* chest, PopupPack* popup) override;
    void OnCloseChestPopup(MapChestItem* chest) override;
    void OnUnlockChest(MapChestItem* chest) override;
    void OnOpenChest(MapChestItem* chest) override;
    // The special chest became ready: the hand points at it again.
    void OnAvailableChest(MapChestItem* chest) override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;

    static void Register();

private:
    // At every entry into the lobby: lock the lobby around the first special chest, or
    // complete the step when there is none.
    void StartInLobby();
    // The guided chest. The map makes new chest items whenever its list changes (the unlock's
    // reply brings one), so a guided item that went is found again in the map.
    MapChestItem* SpecialChest();
    void PointAt(engine::GameObject* target);
    void PointAtSpecialChest();
    void HideHand();
};
