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

TutorialGameStep2::TutorialGameStep2()
    : startGameListener([] { match::LaunchMatch(match::OPPONENT_HEROES); }),
      scenes([this](int32_t index, const std::string& name) {
          if (IsRunning()) {
              OnLevelLoaded(index, name);
          }
      }) {}

// ---- The lobby ----

void TutorialGameStep2::Run() {
    TutorialStep::Run();
    scenes.Watch();
    // Run in the match scene (the previous match was just won), the play button is taken over
    // once the lobby has loaded.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialGameStep2::StartTutorial() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    match::SetTopLock(true);
    startGameListener.Attach(hub != nullptr ? hub->playerButton.get() : nullptr);
    started = true;
}

void TutorialGameStep2::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

void TutorialGameStep2::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    match::LockTabs(toggle, state);
}

void TutorialGameStep2::Stop() {
    TutorialStep::Stop();
    started = false;
    startGameListener.Detach();
    match::ReleaseLobby();
    StopRoutines();
    if (setUpRoutine) {
        StopCoroutine(setUpRoutine);
    }
    setUpRoutine = {};
    scenes.Unwatch();
}

void TutorialGameStep2::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    if (!IsRunning()) {
        return;
    }
    if (name == "MainMenu") {
        started = false;
        match::SetTopLock(true);
        if (MatchEntry::IsBotActive()) {
            TutorialManager::instance().Stop();
        } else {
            StartTutorial();
        }
    } else if (name == "Game") {
        // Heard from the application and from the scene manager: one set-up per match scene,
        // once the arena has registered its heroes.
        if (!setUpRoutine) {
            setUpRoutine = StartCoroutine(SetUpWhenReady());
        }
    }
}

// ---- The match ----

engine::Routine TutorialGameStep2::SetUpWhenReady() {
    co_await match::WaitForArena(setUpHub);
    setUpRoutine = {};
    if (match::ArenaReady(setUpHub)) {
        TutorialGame::Hub()->RegisterListener(this);
        InitMatch();
    }
}

void TutorialGameStep2::InitMatch() {
    TutorialGame* hub = TutorialGame::Hub();
    setUpHub = hub;
    nbQTEDones = 0;
    nbEndMoves = 0;
    started = true;
    if (engine::GameObject* shop = hub->btnShop.get()) {
        shop->SetActive(false);
    }
    GameFunctionsController* switches = GameFunctionsController::instance.get();
    if (switches != nullptr) {
        switches->SetHeroTooltipsActives(true);
        switches->SetTowerTooltipsActives(true);
        switches->SetTowerStatsActives(true);
        switches->SetCoreTooltipsActives(true);
        switches->SetCoreSurrenderPopupActives(false);
        switches->SetOctopusActive(false);
        switches->timerActive = true;
    }
    match::SetTimerWidgets(true);
    if (switches != nullptr) {
        switches->resourceActives = false;
    }
    hub->SetObstacleLv1Enabled(false);
    hub->SetObstacleLv2Enabled(false);
    hub->SetBushsEnabled(false);
    hub->SetBoosterLv3Enabled(false);
    hub->SetRiverActives(false);
    match::SetEnemyCore(ENEMY_CORE_LIFE);
    if (switches != nullptr) {
        switches->SetJunglesActives(false);
        switches->portalBuffsActivated = false;
    }
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = match::Hero(id)) {
            hub->SetHeroDisabled(hero, false);
        }
    }
    match::SetEnemyStructuresLife(ENEMY_STRUCTURE_LIFE);
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowTowerLink();
        rounds->ShowCoreShield(true, true);
        rounds->ShowPlayerPortalShield(true, true);
    }
    // A script left waiting by an earlier match of this step would talk over this one.
    StopRoutines();
    routineScript = StartCoroutine(RoutineTutorial());
}

void TutorialGameStep2::StopRoutines() {
    // A script cut short takes its text down with it.
    if (routineScript) {
        StopCoroutine(routineScript);
        if (TutorialPopup* popup = GetPopup()) {
            popup->Hide();
        }
    }
    routineScript = {};
    if (routineSkip) {
        StopCoroutine(routineSkip);
    }
    routineSkip = {};
    match::HideHand();
}

void TutorialGameStep2::OnLaunchGame(Game* game) {
    TutorialStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialGameStep2::OnRoundManagerInit() {
    TutorialStep::OnRoundManagerInit();
    match::StartFirstRound();
}

engine::Routine TutorialGameStep2::RoutineTutorial() {
    co_await match::Opening();
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    match::SetText(*popup, "_TUTORIAL_STEP_3_TXT_1", "We all have special attacks...");
    popup->SetSize(500, 200);
    popup->SetDefaultPosition({311.0f, -236.0f});
    popup->SetIconVisible(true);
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();

    match::SetText(*popup, "_TUTORIAL_STEP_3_TXT_2", "They ALL appear after an IMPACT");
    popup->SetSize(500, 200);
    popup->SetDefaultPosition({311.0f, -236.0f});
    popup->SetIconVisible(true);
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();

    match::SetText(*popup, "_TUTORIAL_STEP_3_TXT_3",
                   "[ HIT enemies and TAP to trigger your special attack! ]");
    popup->SetSize(500, 200);
    popup->SetIconVisible(false);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();

    popup->SetDefaultSize(popup->GetDefaultSize());
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->timerActive = true;
    }
    match::FreePlayerHeroes();
    match::SetOpponentLife();

    co_await match::CheerQuickTimes(nbQTEDones, 400);
    routineScript = {};
}

// ---- Coaching ----

void TutorialGameStep2::OnQTEShow(SpellBase* spell) {
    TutorialStep::OnQTEShow(spell);
    match::TapOnQuickTime(spell, nbQTEDones);
}

void TutorialGameStep2::OnQTESuccess(SpellBase* spell) {
    TutorialStep::OnQTESuccess(spell);
    ++nbQTEDones;
    match::HideHand();
}

void TutorialGameStep2::OnQTEFailed(SpellBase* spell) {
    TutorialStep::OnQTEFailed(spell);
    match::HideHand();
}

void TutorialGameStep2::OnHeroEndMove() {
    TutorialStep::OnHeroEndMove();
    if (engine::Coroutine run = StartCoroutine(RoutineShowSkip())) {
        routineSkip = run;
    }
}

engine::Routine TutorialGameStep2::RoutineShowSkip() {
    if (!started) {
        co_return;
    }
    ++nbEndMoves;
    if (nbEndMoves != SKIP_PROMPT_STOP) {
        co_return;
    }
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetPosition({700.0f, 400.0f});
    match::SetText(*popup, "_TUTORIAL_STEP_3_TXT_SKIP",
                   "Click this button to start the enemies' turn");
    popup->SetDefaultDelayBeforeHide(0.0f);
    popup->SetIconVisible(false);
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();
}

void TutorialGameStep2::OnEndTurnButtonClick() {
    if (!firstEndTurnClick) {
        LogEvent("FIRST_SKIP_TURN");
        firstEndTurnClick = true;
    }
}

bool TutorialGameStep2::OnCoreDestroyed(CoreScript* core) {
    const bool answer = TutorialStep::OnCoreDestroyed(core);
    match::EndOfMatch(core);
    return answer;
}

void TutorialGameStep2::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep2>("TutorialGameStep2");
}
