/*
 * Runs a match lesson on buying and using powers, from the lobby to the fall of the core.
 * SetUpMatch prepares the arena and starts RoutineTutorial, which shows three lines and then the
 * bars. From there the match's events drive the lesson: each handler calls the step's base class
 * first and then the matching method of TutorialShopGuide, which leads the hand. The guide's
 * firstItemUsed finally decides in OnCoreDestroyed whether the condition of the lesson is met.
 */
#include "match/tutorial/TutorialGameStep6.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace match = TutorialComputerMatch;

void TutorialGameStep6::Run() {
    TutorialBeginnerComputerStep::Run();
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialGameStep6::Stop() {
    started = false;
    TutorialBeginnerComputerStep::Stop();
}

void TutorialGameStep6::OnShowStartScene() {
    TutorialBeginnerComputerStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

// The started flag does not hold back a repeat here: Run and a later OnShowStartScene each attach
// the full action again.
void TutorialGameStep6::StartTutorial() {
    match::SetTopLock(true);
    AttachAction(Action::Full);
    started = true;
}

void TutorialGameStep6::OnLobbyLoaded() {
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    AttachAction(Action::LaunchOnly);
}

void TutorialGameStep6::SetUpRosters() {
    match::SetRosters(OPPONENT_HEROES);
}

// The opponents must be set before the base class launches, because the launch uses the rosters
// held at that moment.
void TutorialGameStep6::LaunchOnly() {
    match::SetOpponentHeroes(OPPONENT_HEROES);
    TutorialBeginnerComputerStep::LaunchOnly();
}

void TutorialGameStep6::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialBeginnerComputerStep::OnNavBarToggleChanged(toggle, state);
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    // The chest step may not exist; upgrading is then false and the content pane stays unlocked.
    const TutorialFirstChest* chest = TutorialManager::instance().tutorialFirstChest.get();
    const bool upgrading =
        chest != nullptr && chest->currentState == TutorialFirstChest::State::ProcessFirstUpgrade;
    // All three conditions are needed. Opening the base tab during the first upgrade locks the
    // content; switching that tab off, or opening another one, unlocks it again. The top lock goes
    // on and the message lock goes off in either case.
    const bool locked = state && hub->IsBaseToggle(toggle) && upgrading;
    if (engine::GameObject* top = hub->backgroundContentPaneLockTop.get()) {
        top->SetActive(true);
    }
    if (engine::GameObject* content = hub->backgroundContentPaneLock.get()) {
        content->SetActive(locked);
    }
    if (engine::GameObject* messages = hub->messagePanelLockUntilEndOfTtuto.get()) {
        messages->SetActive(false);
    }
}

void TutorialGameStep6::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    if (hub == nullptr) {
        return;
    }
    match::SetMatchSwitches(*hub, true, true, true);
    hub->SetObstaclesEnabled(true);
    hub->SetBushsEnabled(false);
    hub->SetBoostersEnabled(false);
    hub->SetRiverActives(false);
    match::SetJungles(true, true);
    match::SetEnemyCore(ENEMY_CORE_LIFE);
    match::EnableAllHeroes(*hub);
    match::WoundOpponents();
    match::ShowLinksAndShields();
    // The bars are not requested here: the script does that after its lines, so that the player
    // can read them first.
    StartScript(RoutineTutorial());
}

engine::Routine TutorialGameStep6::RoutineTutorial() {
    co_await Opening(0.0f);
    struct Line {
        const char* key;
        const char* english;
        bool flask;
        float x;
        float y;
    };
    static constexpr Line kLines[] = {
        {"_TUTORIAL_STEPNEW_6_TXT_2", "Destroy enemies and buildings to collect FLASKS", true, 0.0f,
         0.0f},
        {"_TUTORIAL_STEPNEW_6_TXT_1", "Enough FLASKS and you can create SPELLS!!!", false, 50.0f,
         -160.0f},
        {"_TUTORIAL_STEPNEW_6_TXT_3",
         "[ During ENEMY TURN, open SPELLS (Left down corner button) with enough FLASKS! ]", true,
         0.0f, 0.0f},
    };
    // The table's order counts, not the numbers in the keys: text 2 on collecting flasks comes
    // before text 1 on what they buy. The flask flag chooses the picture, and both sprites stay
    // with the step for a replay.
    for (const Line& line : kLines) {
        TutorialPopup* popup = GetPopup();
        if (popup == nullptr) {
            co_return;
        }
        popup->SetIconVisible(true);
        popup->SetIcon(line.flask ? aFlask : Narrator);
        popup->SetDefaultPosition({line.x, line.y});
        popup->SetText(TextManager::Tr(line.key, line.english));
        popup->SetClickToHide(true);
        popup->Show();
        // Waits frame by frame until the line is closed. The fresh lookup avoids holding a pointer
        // to a pop-up that went away in between.
        while ((popup = GetPopup()) != nullptr && popup->IsVisible()) {
            co_await engine::NextFrame();
        }
    }
    // The match begins once the player has read the three lines.
    ShowBars();
}

// ---- The power coaching ----

void TutorialGameStep6::OnGoldObtained(int32_t newGoldBalance) {
    TutorialBeginnerComputerStep::OnGoldObtained(newGoldBalance);
    GuideGoldObtained(newGoldBalance);
}

// The guide is told whose round begins, since it leads the hand in the computer's turns; the turn
// number is of no use to it.
void TutorialGameStep6::OnLaunchRound(PLAYER_ID player, int32_t turn) {
    TutorialBeginnerComputerStep::OnLaunchRound(player, turn);
    GuideLaunchRound(player);
}

void TutorialGameStep6::OnShowMenuItem() {
    TutorialBeginnerComputerStep::OnShowMenuItem();
    GuideShowMenuItem();
}

void TutorialGameStep6::OnSetMenuItemVisibility(PLAYER_ID player) {
    TutorialBeginnerComputerStep::OnSetMenuItemVisibility(player);
    GuideSetMenuItemVisibility();
}

void TutorialGameStep6::OnHideMenuItem() {
    TutorialBeginnerComputerStep::OnHideMenuItem();
    GuideHideMenuItem();
}

void TutorialGameStep6::OnSelectedItem(MenuItem_Item* item) {
    TutorialBeginnerComputerStep::OnSelectedItem(item);
    GuideSelectedItem();
}

void TutorialGameStep6::OnUnselectedItem(MenuItem_Item* item) {
    TutorialBeginnerComputerStep::OnUnselectedItem(item);
    GuideUnselectedItem();
}

void TutorialGameStep6::OnItemActivation(MenuItem_Item* item) {
    TutorialBeginnerComputerStep::OnItemActivation(item);
    // The flag is read before the guide hears of this activation, so the event is logged while no
    // earlier use is on record. This class reads the flag but does not set it.
    if (!firstItemUsed) {
        LogEvent("FIRST_ITEM_USED");
    }
    GuideItemActivation();
}

bool TutorialGameStep6::OnCoreDestroyed(CoreScript* core) {
    // The hand may still be pointing at the shop when the core falls, so it is hidden before the
    // end is handled.
    HideHand();
    TutorialBeginnerComputerStep::OnCoreDestroyed(core);
    // If a power was used in a lost match, the flag is still true in the replay, and winning that
    // one completes the step even without a new purchase. With the flag false, the same win does
    // not.
    return EndByCore(core, firstItemUsed);
}

void TutorialGameStep6::Register() {
    // The strings are the names the registry knows the two pictures by. Renaming a field in the
    // class does not change them.
    engine::ComponentRegistry::Register<TutorialGameStep6>("TutorialGameStep6")
        .Member("aFlask", &TutorialGameStep6::aFlask)
        .Member("Narrator", &TutorialGameStep6::Narrator);
}
