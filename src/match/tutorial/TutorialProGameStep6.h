#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatchStep.h"

class MenuItem_Item;
namespace engine {
class GameObject;
}

// The last match of the advanced sequence, which brings in the in-match shop: the full map
// against the computer with the shop button, match resources, portal buffs and every jungle
// camp on, and a computer core of 1500 life. The narrator tells two lines and explains that
// spells are bought in the enemy's turn; once the player's gold is above an item's cost, the
// hand leads him through the shop during the computer's turns until his first item is
// activated.
//
// The step waits on the lobby's play button. Its victory ends the advanced tutorial.
class TutorialProGameStep6 : public TutorialComputerMatchStep {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 1500;
    static constexpr float HAND_PRESS_SECONDS = 0.5f;
    static constexpr float HAND_RELEASE_SECONDS = 1.0f;
    static constexpr float SHOP_BUTTON_OFFSET = 50.0f;

    // The gold has once been above an item's cost (set with targetItem).
    bool enoughtGoldToBuyItem = false;
    // The player's first item has been activated: no more shop hints.
    bool firstItemUsed = false;
    // The shop entry the hand points at; chosen once (an entry of a match since left counts
    // as none).
    engine::Ref<MenuItem_Item> targetItem;

    void OnRoundManagerInit() override;
    void OnGoldObtained(int32_t newGoldBalance) override;
    void OnLaunchRound(PLAYER_ID player, int32_t turn) override;
    void OnShowMenuItem() override;
    void OnSetMenuItemVisibility(PLAYER_ID player) override;
    void OnHideMenuItem() override;
    void OnSelectedItem(MenuItem_Item* item) override;
    void OnUnselectedItem(MenuItem_Item* item) override;
    void OnItemActivation(MenuItem_Item* item) override;

    static void Register();

protected:
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
    // The hints run while no item was used, a target was chosen and (checked by the caller
    // where the hook asks for it) the computer plays.
    bool HintsWanted() const;
    bool TargetPending() const;
    void PointAt(engine::GameObject* target, float offset);
    void PointAtShopButton();
    void PointAtSwitchButton();
    void PointAtTarget();
    void HideHand();
};
