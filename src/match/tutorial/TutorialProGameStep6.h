#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatchStep.h"
#include "match/tutorial/TutorialShopGuide.h"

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
// A missing shop, button or target hides the hand.
class TutorialProGameStep6 : public TutorialComputerMatchStep, public TutorialShopGuide {
public:
    static constexpr int32_t ENEMY_CORE_LIFE = 1500;

    TutorialProGameStep6() : TutorialShopGuide(true) {}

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
};
