/*
 * Runs a match lesson on jungle camps, from the lobby's play button to the fall of the core. Run
 * and OnShowStartScene both lead to StartTutorial, which attaches the full start action once;
 * OnLobbyLoaded attaches the launch alone. In the match, SetUpMatch prepares the arena and starts
 * RoutineTutorial, while the other handlers show the bars, log the first camp and decide the end.
 */
#include "match/tutorial/TutorialGameStep5.h"

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace match = TutorialComputerMatch;

void TutorialGameStep5::Run() {
    TutorialBeginnerComputerStep::Run();
    // If the lobby already exists, the step takes it over now; otherwise OnShowStartScene does so
    // later. When both happen, the started flag makes the second call do nothing.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialGameStep5::Stop() {
    // Cleared so that a later Run can attach the action again. The flag firstJungleTaken is left
    // as it is.
    started = false;
    TutorialBeginnerComputerStep::Stop();
}

void TutorialGameStep5::OnShowStartScene() {
    TutorialBeginnerComputerStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

void TutorialGameStep5::StartTutorial() {
    if (started) {
        return;
    }
    started = true;
    match::SetTopLock(true);
    AttachAction(Action::Full);
}

void TutorialGameStep5::OnLobbyLoaded() {
    // With the bot client active the whole tutorial is stopped instead of putting an action on the
    // play button.
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    AttachAction(Action::LaunchOnly);
}

void TutorialGameStep5::SetUpRosters() {
    match::SetRosters(OPPONENT_HEROES);
}

void TutorialGameStep5::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialBeginnerComputerStep::OnNavBarToggleChanged(toggle, state);
    match::LockTabs(toggle, state);
}

void TutorialGameStep5::SetUpMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    if (hub == nullptr) {
        return;
    }
    match::SetMatchSwitches(*hub, false, true, false);
    hub->SetObstacleLv1Enabled(true);
    hub->SetObstacleLv2Enabled(true);
    hub->SetBushsEnabled(true);
    hub->SetBoosterLv3Enabled(true);
    hub->SetRiverActives(false);
    match::SetEnemyCore(ENEMY_CORE_LIFE);
    match::EnableAllHeroes(*hub);
    match::SetJungles(true, false);
    match::ShowLinksAndShields();
    // The script starts last, when the arena it talks about is in place. Without a hub the method
    // has already returned, so no script runs either.
    StartScript(RoutineTutorial());
}

void TutorialGameStep5::OnRoundManagerInit() {
    TutorialBeginnerComputerStep::OnRoundManagerInit();
    // The bars are asked for as soon as the round manager is ready, without waiting for the
    // narrator's lines.
    ShowBars();
}

void TutorialGameStep5::OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) {
    TutorialBeginnerComputerStep::OnHeroTakeJungle(hero, jungle);
    LogFirstOwnJungle(hero, firstJungleTaken);
}

bool TutorialGameStep5::OnCoreDestroyed(CoreScript* core) {
    TutorialBeginnerComputerStep::OnCoreDestroyed(core);
    // The base class's result is dropped and EndByCore gives the answer. The constant true means
    // this lesson sets no further condition on completing the step.
    return EndByCore(core, true);
}

engine::Routine TutorialGameStep5::RoutineTutorial() {
    co_await Opening(2.0f);
    struct Line {
        const char* key;
        const char* english;
        bool narrator;
    };
    static constexpr Line kLines[] = {
        {"_TUTORIAL_STEP_5_TXT_1", "Deep Jungles grew where we could hide...", true},
        {"_TUTORIAL_STEP_5_TXT_2", " where mystical, powerful creatures lived", true},
        {"_TUTORIAL_STEP_5_TXT_3", "[ Get Jungle Monsters when they appear and use their Powers! ]",
         false},
    };
    for (const Line& line : kLines) {
        TutorialPopup* popup = GetPopup();
        if (popup == nullptr) {
            co_return;
        }
        // The first two lines use the narrator's layout with the icon; the third is an instruction
        // in a larger, centred box without it.
        if (line.narrator) {
            popup->SetSize(500, 200);
            popup->SetDefaultPosition({311.0f, -236.0f});
            popup->SetIconVisible(true);
        } else {
            popup->SetSize(550, 300);
            popup->SetIconVisible(false);
            popup->SetPosition({0.0f, 0.0f});
        }
        popup->SetText(TextManager::Tr(line.key, line.english));
        popup->SetClickToHide(true);
        popup->Show();
        // The pop-up is looked up again each frame, as it may go during the wait. A null ends this
        // loop, and the next lookup then ends the script or skips the final resizing.
        while ((popup = GetPopup()) != nullptr && popup->IsVisible()) {
            co_await engine::NextFrame();
        }
    }
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetDefaultSize(popup->GetDefaultSize());
    }
}

void TutorialGameStep5::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep5>("TutorialGameStep5");
}
