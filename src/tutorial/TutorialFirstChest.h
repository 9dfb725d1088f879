#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "tutorial/TutorialStep.h"

class BuildEntity;
class MapChestItem;

// The tutorial's side step in the lobby, run once next to the current step. When the map shows
// the tutorial's special chest, it guides its unlock and its opening; then, or when a deck card
// can reach its first upgrade, it guides that upgrade. While it guides, the current step is
// paused and the rest of the lobby is locked; when it ends it puts the lobby back and the
// current step runs again. It hears only the lobby's hub.
class TutorialFirstChest : public TutorialStep {
public:
    enum class State : int32_t {
        Idle = 0,
        WaitFirstChestIdle = 1,
        WaitFirstChestProgress = 2,
        WaitFirstChestAvailable = 3,
        ProcessFirstUpgrade = 4,
        Done = 5,
    };
    // Taps: 0.5 s raised, 1 s pressing. The deck tab's first show holds the list at its top
    // with input off for this long.
    static constexpr float TAP_UP_SECONDS = 0.5f;
    static constexpr float TAP_DOWN_SECONDS = 1.0f;
    static constexpr float DECK_HOLD_SECONDS = 1.5f;

    TutorialFirstChest();

    State currentState = State::Idle;
    bool buildAnimStarted = false;
    bool buildAnimDone = false;
    engine::Ref<MapChestItem> targetChestToOpen;
    engine::Ref<BuildEntity> targetCard;
    engine::Ref<BuildEntity> selectedCard;
    engine::Ref<BuildEntity> selectionPopupCard;

    void Run() override;
    void Stop() override;
    // Guiding the chest or the upgrade: the lobby is its until it ends.
    bool IsGuiding() const { return currentState != State::Idle && currentState != State::Done; }

    // The chests the tutorial has handed out by the current step number.
    static int32_t GetNbChestObtained();
    bool MustBeExecuted(int32_t nbChestObtained);
    void Init();

    void OnShowChestPopup(MapChestItem* chest, PopupPack* popup) override;
    void OnCloseChestPopup(MapChestItem* chest) override;
    void OnUnlockChest(MapChestItem* chest) override;
    void OnAvailableChest(MapChestItem* chest) override;
    void OnOpenChest(MapChestItem* chest) override;
    void OnChestOpened() override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) override;
    void OnUnselectCardInBuild(BuildEntity* entity) override;
    void OnShowEntityInfo(BuildEntity* entity) override;
    void OnCloseHeroInfo() override;
    void OnCardUpgrade() override;

    static void Register();

private:
    engine::Routine CoroutineAnimShowBuildMenu();
    // The first deck card that can reach its next level; with onlyFirstLevels, none when any
    // deck card is above level 1.
    BuildEntity* FindUpgradableCard(bool onlyFirstLevels) const;
    void TapOn(engine::GameObject* target);
    void TapAt(engine::GameObject* target);
    void HideHand();
    void TapDeckCardOrUpgrade();
};
