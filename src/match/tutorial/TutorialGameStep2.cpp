/*
 * Runs a match lesson on special attacks. InitMatch prepares the arena and starts RoutineTutorial,
 * which shows three pop-ups in turn and then hands over to PlayQuickTimes. Beside that script, a
 * hero's stop starts the short RoutineShowSkip, which counts stops and may show a prompt of its
 * own. StopRoutines ends both strands.
 */
#include "match/tutorial/TutorialGameStep2.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "match/api/MatchEntry.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace match = TutorialComputerMatch;

TutorialGameStep2::TutorialGameStep2() = default;

// ---- The match ----

void TutorialGameStep2::InitMatch() {
    ResetCounts();
    match::ArenaLesson lesson;
    lesson.coreLife = ENEMY_CORE_LIFE;
    lesson.structureLife = ENEMY_STRUCTURE_LIFE;
    match::PrepareArena(*TutorialGame::Hub(), lesson);
    StartScript(RoutineTutorial());
}

// The skip prompt is a coroutine started outside the script, so it is stopped through its own
// handle. Clearing the handle means a second call finds nothing to stop.
void TutorialGameStep2::StopRoutines() {
    TutorialBeginnerMatchStep::StopRoutines();
    if (routineSkip) {
        StopCoroutine(routineSkip);
    }
    routineSkip = {};
    match::HideHand();
}

engine::Routine TutorialGameStep2::RoutineTutorial() {
    co_await match::Opening();
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    match::ShowStoryLine(*popup, "_TUTORIAL_STEP_3_TXT_1", "We all have special attacks...");
    co_await match::WaitHidden();

    match::ShowStoryLine(*popup, "_TUTORIAL_STEP_3_TXT_2", "They ALL appear after an IMPACT");
    co_await match::WaitHidden();

    match::SetText(*popup, "_TUTORIAL_STEP_3_TXT_3",
                   "[ HIT enemies and TAP to trigger your special attack! ]");
    popup->SetSize(500, 200);
    popup->SetIconVisible(false);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();

    co_await PlayQuickTimes(*popup, 400);
}

// ---- Coaching ----

void TutorialGameStep2::OnHeroEndMove() {
    TutorialStep::OnHeroEndMove();
    // An empty handle is not stored, so it cannot overwrite that of a prompt still waiting, which
    // StopRoutines needs.
    if (engine::Coroutine run = StartCoroutine(RoutineShowSkip())) {
        routineSkip = run;
    }
}

engine::Routine TutorialGameStep2::RoutineShowSkip() {
    if (!started) {
        co_return;
    }
    ++nbEndMoves;
    // The test is for equality, after the increment: stops 1 to 4 return here, stop 5 goes on to
    // the prompt, and stop 6 and later return again.
    if (nbEndMoves != SKIP_PROMPT_STOP) {
        co_return;
    }
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    match::SetText(*popup, "_TUTORIAL_STEP_3_TXT_SKIP",
                   "Click this button to start the enemies' turn");
    match::PlaceOverEndTurn(*popup);
    popup->SetDefaultDelayBeforeHide(0.0f);
    popup->SetIconVisible(false);
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();
}

void TutorialGameStep2::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep2>("TutorialGameStep2");
}
