/*
 * Prepares the full map and tells the jungle's story in three popup lines, each held until the
 * popup is hidden. SetUpMatch sets the arena and starts RoutineTutorial, which runs as a coroutine
 * while the match is played. Apart from it, OnHeroTakeJungle watches the camps being taken and
 * uses firstJungleTaken to log one event at most.
 */
#include "match/tutorial/TutorialProGameStep5.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// Needs both the hub and the player control, though only the hub is passed on; if one is absent,
// no map is set up and no story is told.
void TutorialProGameStep5::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    SetUpWholeMap(*hub, false, ENEMY_CORE_LIFE);
    StartScript(RoutineTutorial());
}

void TutorialProGameStep5::OnRoundManagerInit() {
    TutorialComputerMatchStep::OnRoundManagerInit();
    ShowBars();
}

engine::Routine TutorialProGameStep5::RoutineTutorial() {
    co_await ArriveFromLoadingScreen();
    co_await engine::WaitForSeconds(2.0f);
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    TutorialComputerMatch::ShowStoryLine(*popup, "_TUTORIAL_STEP_5_TXT_1",
                                         "Deep Jungles grew where we could hide...");
    // The three lines share one popup, so one has to be hidden before the next is written; without
    // this wait the second would replace the first at once.
    co_await WaitUntilPopupHidden();
    TutorialComputerMatch::ShowStoryLine(*popup, "_TUTORIAL_STEP_5_TXT_2",
                                         " where mystical, powerful creatures lived");
    co_await WaitUntilPopupHidden();
    popup->SetSize(550, 300);
    popup->SetIconVisible(false);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(true);
    popup->SetText(
        TextManager::Tr("_TUTORIAL_STEP_5_TXT_3",
                        "[ Get Jungle Monsters when they appear and use their Powers! ]"));
    popup->Show();
    co_await WaitUntilPopupHidden();
    popup->SetDefaultSize(popup->GetDefaultSize());
}

void TutorialProGameStep5::OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) {
    TutorialComputerMatchStep::OnHeroTakeJungle(hero, jungle);
    const Round_Manager* rounds = Round_Manager::instance.get();
    // A camp taken by a PLAYER_1 hero, or during PLAYER_1's turn, leaves the flag clear, so a
    // later camp can still be the one that is logged.
    if (hero == nullptr || firstJungleTaken || rounds == nullptr ||
        hero->GetOwner() != PLAYER_ID::PLAYER_2 || rounds->player_turn != PLAYER_ID::PLAYER_2) {
        return;
    }
    LogEvent("FIRST_JUNGLE_TAKEN");
    firstJungleTaken = true;
}

void TutorialProGameStep5::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep5>("TutorialProGameStep5");
}
