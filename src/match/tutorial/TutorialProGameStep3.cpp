/*
 * Teaches the tap-triggered special attacks in a match launched from the lobby's play button. The
 * lobby hooks arm that button, SetUpMatch prepares the arena and starts RoutineTutorial, and
 * OnRoundManagerInit opens the player's round. The routine first shows its explanations, then
 * unlocks the heroes and waits on nbQTEDones. That counter is the link between the two halves:
 * OnQTESuccess raises it and the routine polls it, while the QTE hooks also show and hide the
 * pointing hand.
 */
#include "match/tutorial/TutorialProGameStep3.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"
#include "ui/widgets/WidgetSteps.h"

namespace match = TutorialComputerMatch;

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Null when there is no manager or it has no hand, so callers test the result before use.
HandHelper* ProStep3Hand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}

void ShowTimerBar(bool shown) {
    if (TutorialGame* hub = TutorialGame::Hub()) {
        ui::SetShown(hub->timerBar, shown);
        ui::SetShown(hub->timerBorder, shown);
    }
}

}  // namespace

void TutorialProGameStep3::OnShowStartScene() {
    // Not the advanced matches' own start, which leaves the bot client alone here.
    TutorialStep::OnShowStartScene();
    StartTutorial();
}

// Coming back to the lobby has two outcomes. If the bot client is active the whole tutorial is
// stopped, with `started` left false; otherwise the play button is armed again and `started`
// returns to true.
void TutorialProGameStep3::OnLobbyLoaded() {
    started = false;
    ShowTopLock();
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
    } else {
        StartTutorial();
    }
}

// Launches no match itself: it locks the top of the lobby and arms the play button, and the lesson
// goes on in SetUpMatch once a match is there.
void TutorialProGameStep3::StartTutorial() {
    ShowTopLock();
    ArmPlayButton(true);
    started = true;
}

void TutorialProGameStep3::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    // The counters restart with each match, so a replay begins at the first success again. They
    // must be zero before the script starts, as its waits compare against them.
    nbQTEDones = 0;
    nbEndMoves = 0;
    started = true;
    match::SetMatchSwitches(*hub, false, false, false);
    match::ShowLanes(*hub);
    SetUpLaneGround(*hub);
    SetCoresLife(CORE_LIFE);
    match::EnableAllHeroes(*hub);
    // Both sides' towers get the same life, unlike in step 2, where only the opponent's are
    // changed.
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (TowerScript* tower : control->PlayerTowersList(side)) {
            tower->SetHP(STRUCTURE_LIFE);
        }
    }
    match::ShowLinksAndShields();
    StartScript(RoutineTutorial());
}

void TutorialProGameStep3::OnRoundManagerInit() {
    TutorialComputerMatchStep::OnRoundManagerInit();
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return;
    }
    // PLAYER_2 is the player's side, so the lesson opens on the player's turn.
    rounds->StartTutorialRound(PLAYER_ID::PLAYER_2);
    if (engine::GameObject* bar = rounds->topBar.get()) {
        bar->SetActive(true);
        if (engine::Animator* animator = bar->GetComponent<engine::Animator>()) {
            animator->Play("END");
        }
    }
    ShowTimerBar(false);
}

// Finishes only when the popup is hidden, so awaiting it plays the lines one after the other at
// the player's own pace. The strings are taken by value so that the coroutine owns them across the
// wait. With no popup it ends at once and the script moves straight on.
engine::Routine TutorialProGameStep3::ShowLine(float width, float height, float x, float y,
                                               bool asDefault, bool icon, std::string key,
                                               std::string english) {
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // A default position is stored for later use, while SetPosition places only this line.
    if (asDefault) {
        popup->SetDefaultPosition({x, y});
    } else {
        popup->SetPosition({x, y});
    }
    popup->SetIconVisible(icon);
    popup->SetText(TextManager::Tr(key, english));
    popup->SetClickToHide(true);
    popup->Show();
    co_await WaitUntilPopupHidden();
}

// Two phases: six lines that the player taps away, then free play with a message at the first,
// second and third success. The heroes are unlocked between the two, so the explanations are over
// before the player can act.
engine::Routine TutorialProGameStep3::RoutineTutorial() {
    co_await ArriveFromLoadingScreen();
    co_await engine::WaitForSeconds(2.0f);
    co_await ShowLine(500, 200, -311, -236, true, true, "_TUTORIAL_STEP_3_TXT_1",
                      "We all have special attacks...");
    co_await ShowLine(500, 200, -211, -236, true, true, "_TUTORIAL_STEP_3_TXT_2",
                      "They ALL appear after an IMPACT!");
    co_await ShowLine(
        500, 300, -111, -236, true, true, "_TUTORIAL_STEP_3_TXT_12",
        "Scan enemies with your arrow, a tooltip will hint you of a possible SPECIAL attack");
    co_await ShowLine(500, 300, 0, -236, true, true, "_TUTORIAL_STEP_3_TXT_16",
                      "Two types of attack: Passive (Green Circle)");
    co_await ShowLine(500, 300, 111, -236, true, true, "_TUTORIAL_STEP_3_TXT_17",
                      "And Active (Rainbow Circle) and you can tap if you want to trigger it");
    // Centred without changing the default, which stays at (111, -236) from the line before.
    co_await ShowLine(500, 200, 0, 0, false, false, "_TUTORIAL_STEP_3_TXT_13",
                      "[ RAINBOW CIRCLE and TAP to trigger your special attack! ]");

    if (TutorialPopup* popup = GetPopup()) {
        popup->ResetSizeToDefault();
    }
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->timerActive = true;
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        for (int32_t id = 4; id < 8; ++id) {
            // An id that is missing from the match is skipped rather than looked up.
            if (control->heroesIDsDict.count(id) != 0) {
                control->hero(id)->set_canBeActivated(true);
            }
        }
        // The turn's move count follows the heroes that may move now.
        control->CheckPossibleAction();
    }
    match::WoundOpponents();

    // The waits test for "fewer than", not for an exact count. If two successes arrive within one
    // frame and the count jumps from 1 to 3, both remaining waits pass together and the last
    // message replaces the second at once.
    while (nbQTEDones < 1) {
        co_await engine::NextFrame();
    }
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetSize(400, 200);
        popup->SetPosition({0.0f, 0.0f});
        popup->SetIconVisible(false);
        popup->SetText(TextManager::Tr("_TUTORIAL_STEP_3_TXT_QTE_DONE_1", "[ Yes! Keep going! ]"));
        // This line hides by itself after 2 s, so that play is not interrupted; the next one can
        // be tapped away.
        popup->delayBeforeHide = 2.0f;
        popup->Show();
    }
    while (nbQTEDones < 2) {
        co_await engine::NextFrame();
    }
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetSize(500, 300);
        popup->SetIconVisible(false);
        popup->SetPosition({0.0f, 0.0f});
        popup->SetText(
            TextManager::Tr("_TUTORIAL_STEP_3_TXT_15",
                            "More about Mercs? It's a real MOBA. Check the Mercs and Items Menu"));
        popup->SetClickToHide(true);
        popup->Show();
    }
    while (nbQTEDones < 3) {
        co_await engine::NextFrame();
    }
    // The position is not set here: the line stays at the centre where the one before was put.
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetSize(400, 200);
        popup->SetIconVisible(false);
        popup->SetText(TextManager::Tr("_TUTORIAL_STEP_3_TXT_QTE_DONE_3", "[ Well done! ]"));
        popup->Show();
    }
    // Leaves the last message up for 4 s. Unlike steps 1 and 2, the routine does not terminate the
    // step when it ends.
    co_await engine::WaitForSeconds(4.0f);
    if (TutorialPopup* popup = GetPopup()) {
        popup->Hide();
    }
}

void TutorialProGameStep3::OnHeroEndMove() {
    TutorialComputerMatchStep::OnHeroEndMove();
    CountEndMoveForSkipHint();
}

// Points the hand at the hero whose spell is waiting for a tap. Once QTE_LESSON_SUCCESSES is
// reached the hand no longer appears, and a spell that is null or has lost its owner shows none
// either.
void TutorialProGameStep3::OnQTEShow(SpellBase* spell) {
    TutorialComputerMatchStep::OnQTEShow(spell);
    if (nbQTEDones >= QTE_LESSON_SUCCESSES || spell == nullptr) {
        return;
    }
    HandHelper* hand = ProStep3Hand();
    HeroScript* caster = spell->heroOwner.get();
    if (hand != nullptr && caster != nullptr) {
        hand->AnimateClickAtPosition(caster->transform()->position(), QTE_TAP_SECONDS,
                                     QTE_TAP_SECONDS, true);
    }
}

// The count goes up even without a hand to hide, and it keeps rising past 3, which the routine's
// waits tolerate.
void TutorialProGameStep3::OnQTESuccess(SpellBase* spell) {
    TutorialComputerMatchStep::OnQTESuccess(spell);
    ++nbQTEDones;
    if (HandHelper* hand = ProStep3Hand()) {
        hand->Hide();
    }
}

// A miss leaves the count as it is, so the routine keeps waiting and the next QTE shows the hand
// again.
void TutorialProGameStep3::OnQTEFailed(SpellBase* spell) {
    TutorialComputerMatchStep::OnQTEFailed(spell);
    if (HandHelper* hand = ProStep3Hand()) {
        hand->Hide();
    }
}

// The base class's handler is not called, unlike in the match hooks above: the click is only
// logged.
void TutorialProGameStep3::OnEndTurnButtonClick() {
    LogFirstEndTurnClick();
}

void TutorialProGameStep3::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep3>("TutorialProGameStep3");
}
