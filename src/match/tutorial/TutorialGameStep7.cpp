/*
 * Runs a tutorial match against the computer whose lesson is told before play begins. In the
 * lobby, StartTutorial locks the top area and attaches the start action; the overrides
 * SetUpRosters and SetUpMatch then supply the opponents and the arena. SetUpMatch finishes by
 * starting RoutineTutorial, which plays its narrator lines one after another through ShowLine and
 * only then brings up the bars. The script looks the hub, the popup and the round manager up again
 * after its waits, since the scene can go away while a line is on screen.
 */
#include "match/tutorial/TutorialGameStep7.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"
#include "ui/widgets/WidgetSteps.h"

namespace match = TutorialComputerMatch;

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Changes the display only. Whether the timer runs is the separate switch behind SetTimerActive:
// the script ends with the bar shown and the switch off.
void SetTimerShown(TutorialGame& hub, bool shown) {
    ui::SetShown(hub.timerBar, shown);
    ui::SetShown(hub.timerBorder, shown);
}

void SetTimerActive(bool active) {
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->timerActive = active;
    }
}

}  // namespace

void TutorialGameStep7::SelectOwnHero(int32_t slot) {
    TutorialComputerMatch::SetOwnDeckHero(slot);
}

void TutorialGameStep7::Run() {
    TutorialBeginnerComputerStep::Run();
    // Without a lobby there is no play button to prepare, so the work is left to OnShowStartScene
    // or OnLobbyLoaded, which both reach StartTutorial later.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialGameStep7::OnShowStartScene() {
    TutorialBeginnerComputerStep::OnShowStartScene();
    StartTutorial();
}

void TutorialGameStep7::StartTutorial() {
    match::SetTopLock(true);
    AttachAction(Action::Full);
}

void TutorialGameStep7::OnLobbyLoaded() {
    // With a bot match active the tutorial is stopped instead, and the early return keeps the
    // start action from being attached.
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    StartTutorial();
}

void TutorialGameStep7::SetUpRosters() {
    match::SetRosters(OPPONENT_HEROES);
}

void TutorialGameStep7::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialBeginnerComputerStep::OnNavBarToggleChanged(toggle, state);
    match::LockTabs(toggle, state);
}

// Needs the hub: without one it returns before the script is started, so no narrator line is shown
// either.
void TutorialGameStep7::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    if (hub == nullptr) {
        return;
    }
    if (engine::GameObject* shop = hub->btnShop.get()) {
        shop->SetActive(false);
    }
    match::SetLessonTooltips();
    SetTimerShown(*hub, false);
    SetTimerActive(false);
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->resourceActives = false;
    }
    match::ShowLanes(*hub);
    // The obstacles stand from the start here, whereas step 8 begins with them off and raises them
    // during its script.
    hub->SetObstaclesEnabled(true);
    hub->SetBushsEnabled(false);
    hub->SetBoostersEnabled(false);
    hub->SetRiverActives(false);
    match::SetEnemyCore(ENEMY_CORE_LIFE);
    match::EnableAllHeroes(*hub);
    match::WoundOpponents();
    match::SetEnemyStructuresLife(ENEMY_STRUCTURE_LIFE);
    match::SetJungles(false, false);
    match::ShowLinksAndShields();
    SetTimerActive(false);
    // Comes last so that the first line appears over an arena that is already set up.
    StartScript(RoutineTutorial());
}

// Shows one line and finishes when the popup is gone, so awaiting the calls in a row keeps the
// lines from overlapping. A null roleFile selects the narrator's picture; otherwise the role's
// picture is requested and PlaceRoleLine, called after the default position is set, has the later
// say on the placing.
engine::Routine TutorialGameStep7::ShowLine(float x, float y, const char* roleFile, const char* key,
                                            const char* english) {
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetDefaultPosition({x, y});
    if (roleFile == nullptr) {
        popup->SetIcon(Narrator);
    } else {
        match::PlaceRoleLine(*popup, roleFile);
        // The picture arrives from the cache later; until then the icon keeps its picture.
        popup->setIcon(ROLE_CATEGORY, roleFile, ROLE_VERSION, "png", "");
    }
    popup->SetText(TextManager::Tr(key, english));
    popup->delayBeforeHide = LINE_SECONDS;
    popup->SetClickToHide(true);
    popup->SetIconVisible(true);
    popup->Show();
    // The popup is fetched anew each frame, so the wait also ends if it disappears together with
    // its scene.
    while ((popup = GetPopup()) != nullptr && popup->IsVisible()) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialGameStep7::RoutineTutorial() {
    co_await Opening(2.0f);
    // Five lines of at most LINE_SECONDS each: with no taps the narrator talks for about 5 x 4 =
    // 20 seconds before the bars appear.
    co_await ShowLine(0.0f, -160.0f, nullptr, "_TUTORIAL_NEWSTEP_2_TXT_1",
                      "Each Mercenary has a special ROLE");
    co_await ShowLine(0.0f, 0.0f, "support_white.png", "_TUTORIAL_NEWSTEP_2_TXT_2",
                      " This symbol UNDER the MERCENARY means he works better with the TEAM");
    co_await ShowLine(0.0f, 0.0f, "carry_white.png", "_TUTORIAL_NEWSTEP_2_TXT_3",
                      " This symbol means he is made to KILL");
    co_await ShowLine(0.0f, 0.0f, "tank_white.png", "_TUTORIAL_NEWSTEP_2_TXT_4",
                      " This one means he should go FIRST in rough situations");
    co_await ShowLine(0.0f, -160.0f, nullptr, "_TUTORIAL_NEWSTEP_2_TXT_6",
                      "Make SURE you use them properly if you want to WIN");
    if (TutorialGame* hub = TutorialGame::Hub()) {
        SetTimerShown(*hub, true);
    }
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        if (engine::GameObject* bar = rounds->topBar.get()) {
            bar->SetActive(true);
        }
    }
    ShowBars();
    // Set once more after ShowBars, so the timer switch is off when play begins, whatever showing
    // the bars did to it.
    SetTimerActive(false);
}

void TutorialGameStep7::OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) {
    TutorialBeginnerComputerStep::OnHeroTakeJungle(hero, jungle);
    LogFirstOwnJungle(hero, firstJungleTaken);
}

bool TutorialGameStep7::OnCoreDestroyed(CoreScript* core) {
    TutorialBeginnerComputerStep::OnCoreDestroyed(core);
    // The base handler's result is dropped; the caller gets the answer of EndByCore.
    return EndByCore(core, true);
}

void TutorialGameStep7::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep7>("TutorialGameStep7")
        .Member("Narrator", &TutorialGameStep7::Narrator);
}
