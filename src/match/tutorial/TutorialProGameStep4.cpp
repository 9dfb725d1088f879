/*
 * Launches a match against the computer from the lobby, prepares its arena and talks the player
 * through it. OnLobbyLoaded clears started and calls StartTutorial, which sets it and launches;
 * SetUpMatch later changes the arena and starts RoutineTutorial, a coroutine that runs beside the
 * match while the hooks answer to bumpers, moves and the end-turn button. The routine and the
 * bumper hook write to the same popup, so neither can count on the text or settings it left there.
 */
#include "match/tutorial/TutorialProGameStep4.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace match = TutorialComputerMatch;

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// The lock is put up before the bot test, so it shows in both cases. With the bot active the
// tutorial is stopped and no match is launched from here.
void TutorialProGameStep4::OnLobbyLoaded() {
    ShowTopLock();
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    // Back in the lobby the match launched before is over (lost, or left): launch it again,
    // otherwise the step would wait for ever and block the lobby's own play path.
    started = false;
    // Works only because started was cleared just above: with the flag still true, StartTutorial
    // would return at once and launch nothing.
    StartTutorial();
}

void TutorialProGameStep4::StartTutorial() {
    if (started) {
        return;
    }
    // Set before the launch, so a second call made while the match is being launched or played
    // stops at the test above.
    started = true;
    ChooseSides();
    LaunchComputerMatch();
}

// Both the hub and the player control are needed: without either one the arena stays as it was and
// the narrator's script is not started.
void TutorialProGameStep4::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    match::SetMatchSwitches(*hub, false, true, false);
    hub->SetBluePortalsActives(true);
    hub->SetRedPortalsActives(true, false);
    hub->SetRedTowersActives(true, false);
    SetUpLaneGround(*hub);
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (TowerScript* tower : control->PlayerTowersList(side)) {
            tower->Activate(false);
            tower->SetHP(STRUCTURE_LIFE);
        }
    }
    SetCoresLife(CORE_LIFE);
    match::EnableAllHeroes(*hub);
    match::WoundOpponents();
    match::ShowLinksAndShields();
    StartScript(RoutineTutorial());
}

void TutorialProGameStep4::OnRoundManagerInit() {
    TutorialComputerMatchStep::OnRoundManagerInit();
    ShowBars();
}

// Mixes timed and clicked lines. The opening ones take 1 + 1 + 2 + 2 + 2 = 8 s of waiting; later,
// a line with click-to-hide on holds the script until the popup is hidden. Without a popup the
// script ends here and the match goes on with no narrator.
engine::Routine TutorialProGameStep4::RoutineTutorial() {
    co_await ArriveFromLoadingScreen();
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    const std::string lanes = TextManager::Tr("_TUTORIAL_STEP_1_TXT_1", "3 LANES");
    popup->SetDefaultPosition({0.0f, 400.0f});
    popup->SetText(lanes);
    popup->Show();
    co_await engine::WaitForSeconds(1.0f);
    popup->SetDefaultPosition({0.0f, 0.0f});
    popup->SetText(lanes);
    popup->Show();
    co_await engine::WaitForSeconds(1.0f);
    popup->SetDefaultPosition({0.0f, -400.0f});
    popup->SetText(lanes);
    popup->Show();
    co_await engine::WaitForSeconds(2.0f);
    popup->SetDefaultPosition({-400.0f, -400.0f});
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_1_TXT_2", "YOUR CAMP THIS TIME"));
    popup->Show();
    co_await engine::WaitForSeconds(2.0f);
    popup->SetDefaultPosition({800.0f, 400.0f});
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_1_TXT_3", "THE ENEMY CORE"));
    popup->Show();
    co_await engine::WaitForSeconds(2.0f);

    popup->SetSize(500, 200);
    popup->SetIconVisible(false);
    popup->SetPosition({400.0f, 400.0f});
    // Click-to-hide has to be on here, since the script now waits for the popup to be hidden
    // instead of counting seconds.
    popup->SetClickToHide(true);
    popup->SetText(
        TextManager::Tr("_TUTORIAL_STEP_2_TXT_5", "[ Hit a Tower, destroy the Shield! ]"));
    popup->Show();
    co_await WaitUntilPopupHidden();

    popup->SetSize(500, 200);
    popup->SetClickToHide(false);
    popup->SetDefaultPosition({-400.0f, -400.0f});
    popup->SetText(
        TextManager::Tr("_TUTORIAL_STEP_2_TXT_61", "4 Mercs: Tank Carry Jungler Support "));
    popup->Show();
    co_await engine::WaitForSeconds(3.0f);
    popup->SetDefaultPosition({-400.0f, -400.0f});
    popup->SetClickToHide(false);
    popup->SetText(TextManager::Tr("_TUTORIAL_PRO_STEP_4_TXT_6", "SLIDE YOUR MERCS!"));
    popup->Show();
    co_await engine::WaitForSeconds(2.0f);
    // Click-to-hide is off for the two lines before, so the script itself takes the popup away;
    // otherwise the last line would stay up into the 40 s that follow.
    popup->Hide();
    co_await engine::WaitForSeconds(ALONE_SECONDS);

    popup->SetSize(500, 200);
    popup->SetDefaultPosition({-311.0f, -236.0f});
    popup->SetIconVisible(true);
    popup->SetClickToHide(true);
    popup->SetText(
        TextManager::Tr("_TUTORIAL_STEP_1_TXT_111", "Always watch your enemies. ALWAYS."));
    popup->Show();
    co_await WaitUntilPopupHidden();
    popup->SetSize(500, 200);
    popup->SetDefaultPosition({-211.0f, -236.0f});
    popup->SetIconVisible(true);
    popup->SetClickToHide(true);
    popup->SetText(
        TextManager::Tr("_TUTORIAL_STEP_3_TXT_112", "Use the enemy's turn to strategize"));
    popup->Show();
    co_await WaitUntilPopupHidden();
    popup->SetSize(550, 300);
    popup->SetIconVisible(false);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(true);
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_5_TXT_33",
                                   "Come back to learn a lot more about MERCENARIES"));
    popup->Show();
    co_await WaitUntilPopupHidden();
}

// A null hero and the computer's heroes get the base's handling only; the player's side is
// PLAYER_2.
void TutorialProGameStep4::OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) {
    TutorialComputerMatchStep::OnHeroUseBumper(hero, bumper);
    if (hero == nullptr || hero->GetOwner() != PLAYER_ID::PLAYER_2) {
        return;
    }
    TutorialPopup* popup = GetPopup();
    // Holds the count before this pass: on the third pass it is 2 and nbBump becomes 3. Counting
    // comes before the popup test, so a pass counts even when there is no popup to cheer on.
    const int32_t passes = nbBump++;
    if (popup == nullptr) {
        return;
    }
    if (passes == 0) {
        popup->SetText(TextManager::Tr("_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_1", "Bumper hit!"));
        LogEvent("FIRST_BUMPER_USE");
    } else if (passes == 1) {
        popup->SetText(TextManager::Tr("_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_2", "Speed up!"));
    } else if (passes == 2) {
        popup->SetText(TextManager::Tr("_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3", "Well done"));
    }
    popup->SetIconVisible(false);
    popup->SetSize(400, 200);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(false);
    // A click does not close the cheer, so this delay of 2 s is what takes it away.
    popup->delayBeforeHide = BUMPER_LINE_SECONDS;
    popup->Show();
}

void TutorialProGameStep4::OnHeroEndMove() {
    TutorialComputerMatchStep::OnHeroEndMove();
    CountEndMoveForSkipHint();
}

void TutorialProGameStep4::OnEndTurnButtonClick() {
    LogFirstEndTurnClick();
}

void TutorialProGameStep4::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep4>("TutorialProGameStep4");
}
