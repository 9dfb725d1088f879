/*
 * Runs a match lesson on special skills. InitMatch sets up the arena with the timer held and
 * starts RoutineTutorial, which awaits three picture lines through ShowIntroLine, then shows a
 * last instruction and passes the same pop-up to PlayQuickTimes. The two sprites come from the
 * registered members and are shared with the pop-up.
 */
#include "match/tutorial/TutorialGameStep3.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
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

TutorialGameStep3::TutorialGameStep3() = default;

// ---- The lobby ----

void TutorialGameStep3::OnShowStartScene() {
    // Taken over with the bot client too, which the other beginner matches leave alone here.
    TutorialStep::OnShowStartScene();
    StartTutorial();
}

// ---- The match ----

void TutorialGameStep3::InitMatch() {
    ResetCounts();
    match::ArenaLesson lesson;
    lesson.coreLife = ENEMY_CORE_LIFE;
    lesson.structureLife = ENEMY_STRUCTURE_LIFE;
    // The turn timer waits until the introduction has been read.
    lesson.timerRunning = false;
    lesson.obstacles = true;
    // The computer's heroes are numbered 0 to 3, so naming 3 as absent leaves 0, 1 and 2 to play.
    lesson.absentHero = ABSENT_HERO;
    lesson.woundOpponents = true;
    match::PrepareArena(*TutorialGame::Hub(), lesson);
    StartScript(RoutineTutorial());
}

// The script uses the hand to point at prompts, so the hand is hidden once the routines have been
// stopped and can no longer do it.
void TutorialGameStep3::StopRoutines() {
    TutorialBeginnerMatchStep::StopRoutines();
    match::HideHand();
}

// Shows one line and finishes when the player has closed it, so the caller's lines follow each
// other. With no pop-up it finishes without waiting.
engine::Routine TutorialGameStep3::ShowIntroLine(std::shared_ptr<engine::Sprite> icon,
                                                 const char* key, const char* english) {
    if (TutorialPopup* popup = GetPopup()) {
        match::SetText(*popup, key, english);
        popup->SetDefaultPosition({0.0f, -160.0f});
        // This moves the routine's own copy of the pointer. The member it was copied from keeps
        // its picture, which lets Narrator serve two lines and later matches.
        popup->SetIcon(std::move(icon));
        popup->SetIconVisible(true);
        popup->SetClickToHide(true);
        popup->Show();
        co_await match::WaitHidden();
    }
}

engine::Routine TutorialGameStep3::RoutineTutorial() {
    co_await match::Opening();
    co_await ShowIntroLine(Narrator, "_TUTORIAL_STEPNEW_3_TXT_1",
                           "We have SPECIAL SKILLS tiggered under the RIGHT conditions");
    co_await ShowIntroLine(aQTE, "_TUTORIAL_STEPNEW_3_TXT_2",
                           "When this symbol appears, TAP to trigger your SPECIAL SKILL");
    // The order of the calls sets the order on screen, not the number in the key: text 4 comes
    // before text 3.
    co_await ShowIntroLine(
        Narrator, "_TUTORIAL_STEPNEW_3_TXT_4",
        "You can OBSERVE or READ about your Mercenary's SKILLS by looking at your deck");
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    match::SetText(*popup, "_TUTORIAL_STEPNEW_3_TXT_3",
                   "[ TAP to trigger your SPECIAL SKILL when available! ]");
    popup->SetIconVisible(false);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();

    co_await PlayQuickTimes(*popup, 500);
}

// ---- Coaching ----

void TutorialGameStep3::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep3>("TutorialGameStep3")
        .Member("Narrator", &TutorialGameStep3::Narrator)
        .Member("aQTE", &TutorialGameStep3::aQTE);
}
