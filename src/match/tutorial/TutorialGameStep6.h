#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/tutorial/TutorialBeginnerComputerStep.h"
#include "match/tutorial/TutorialShopGuide.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class MenuItem_Item;

// The sixth match of the beginner sequence teaches the deck powers bought with match gold: the
// narrator tells that destroyed enemies and buildings give flasks and that flasks buy spells in
// the enemy's turn. Once the player's gold exceeds the cost of a power of his shop, the hand
// leads him, in the computer's turns, through opening the shop, switching it to his own powers
// and buying the power. The match completes the step only when the player used a power (in
// this match or an earlier one of this step) before the computer's core fell; otherwise he
// plays it again from the lobby.
//
// The player is PLAYER_2 (heroes 4 to 7), the computer PLAYER_1 (heroes 0 to 3).
// A missing shop, button or target leaves the hand as it is.
class TutorialGameStep6 : public TutorialBeginnerComputerStep, public TutorialShopGuide {
public:
    // The computer's heroes, slots 1 to 4, all at tier 1.
    static constexpr int32_t OPPONENT_HEROES[4] = {144, 147, 150, 145};
    static constexpr int32_t ENEMY_CORE_LIFE = 600;
    // The hand's tap: raised, then pressed, looping; offset on the shop button.
    static constexpr float TAP_UP_SECONDS = HAND_PRESS_SECONDS;
    static constexpr float TAP_DOWN_SECONDS = HAND_RELEASE_SECONDS;

    TutorialGameStep6() : TutorialShopGuide(false) {}

    // Pictures of the narrator's lines; set in the scene.
    std::shared_ptr<engine::Sprite> aFlask;
    std::shared_ptr<engine::Sprite> Narrator;

    // The guide's enoughtGoldToBuyItem and firstItemUsed are kept for the step object's life;
    // its targetItem goes with the match whose shop held it.
    bool started = false;

    void Run() override;
    void Stop() override;
    void OnShowStartScene() override;
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnGoldObtained(int32_t newGoldBalance) override;
    void OnLaunchRound(PLAYER_ID player, int32_t turn) override;
    void OnShowMenuItem() override;
    void OnHideMenuItem() override;
    void OnSetMenuItemVisibility(PLAYER_ID player) override;
    void OnSelectedItem(MenuItem_Item* item) override;
    void OnUnselectedItem(MenuItem_Item* item) override;
    void OnItemActivation(MenuItem_Item* item) override;
    bool OnCoreDestroyed(CoreScript* core) override;

    void StartTutorial();

    static void Register();

protected:
    void SetUpRosters() override;
    // The rosters held come from the previous step's match, whose opponents are not this
    // step's: the computer's heroes are put back before the launch (the deck is not read).
    void LaunchOnly() override;
    void OnLobbyLoaded() override;
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
};
