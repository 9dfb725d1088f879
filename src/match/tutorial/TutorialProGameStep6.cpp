/*
 * Prepares the map with its shop and runs two things side by side: a popup story told by
 * RoutineTutorial, and the hand's shop guidance inherited from TutorialShopGuide. The shop hooks
 * pass an event first to the match step base, then to the matching Guide method, which decides
 * where the hand points. The guidance state lives in the guide base, and its firstItemUsed also
 * decides here whether an activation is logged.
 */
#include "match/tutorial/TutorialProGameStep6.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// Without the hub or the player control neither the map nor the story is started; the shop hooks
// below test for neither of them.
void TutorialProGameStep6::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    SetUpWholeMap(*hub, true, ENEMY_CORE_LIFE);
    StartScript(RoutineTutorial());
}

void TutorialProGameStep6::OnRoundManagerInit() {
    TutorialComputerMatchStep::OnRoundManagerInit();
    ShowBars();
}

engine::Routine TutorialProGameStep6::RoutineTutorial() {
    co_await ArriveFromLoadingScreen();
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    TutorialComputerMatch::ShowStoryLine(*popup, "_TUTORIAL_STEP_6_TXT_1",
                                         " Extracting what this world had to offer...");
    // The next line reuses this popup, so it is held back until the player has seen this one go.
    co_await WaitUntilPopupHidden();
    TutorialComputerMatch::ShowStoryLine(*popup, "_TUTORIAL_STEP_6_TXT_2",
                                         "We created powerful Spells");
    co_await WaitUntilPopupHidden();
    popup->SetDefaultSize(popup->GetDefaultSize());
    popup->SetSize(500, 300);
    popup->SetIconVisible(false);
    popup->SetDefaultPosition({-600.0f, -300.0f});
    popup->SetClickToHide(true);
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_6_TXT_3",
                                   "[ On Enemy turn, open Spells if you have enough Flasks! ]"));
    popup->Show();
    co_await WaitUntilPopupHidden();
}

// ---- The shop hints ----

void TutorialProGameStep6::OnGoldObtained(int32_t newGoldBalance) {
    TutorialComputerMatchStep::OnGoldObtained(newGoldBalance);
    GuideGoldObtained(newGoldBalance);
}

// Only the player is passed on: the guide needs to know whose turn begins, not its number.
void TutorialProGameStep6::OnLaunchRound(PLAYER_ID player, int32_t turn) {
    TutorialComputerMatchStep::OnLaunchRound(player, turn);
    GuideLaunchRound(player);
}

void TutorialProGameStep6::OnShowMenuItem() {
    TutorialComputerMatchStep::OnShowMenuItem();
    GuideShowMenuItem();
}

void TutorialProGameStep6::OnSetMenuItemVisibility(PLAYER_ID player) {
    TutorialComputerMatchStep::OnSetMenuItemVisibility(player);
    GuideSetMenuItemVisibility();
}

void TutorialProGameStep6::OnHideMenuItem() {
    TutorialComputerMatchStep::OnHideMenuItem();
    GuideHideMenuItem();
}

void TutorialProGameStep6::OnSelectedItem(MenuItem_Item* item) {
    TutorialComputerMatchStep::OnSelectedItem(item);
    GuideSelectedItem();
}

void TutorialProGameStep6::OnUnselectedItem(MenuItem_Item* item) {
    TutorialComputerMatchStep::OnUnselectedItem(item);
    GuideUnselectedItem();
}

void TutorialProGameStep6::OnItemActivation(MenuItem_Item* item) {
    TutorialComputerMatchStep::OnItemActivation(item);
    // Has to be read before GuideItemActivation, which sets firstItemUsed: the first activation
    // finds it false and logs, the second finds it true and does not. With the two swapped, the
    // event would never be logged.
    if (!firstItemUsed) {
        LogEvent("FIRST_ITEM_USED");
    }
    GuideItemActivation();
}

void TutorialProGameStep6::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep6>("TutorialProGameStep6");
}
