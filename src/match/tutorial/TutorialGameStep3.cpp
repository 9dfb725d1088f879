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

TutorialGameStep3::TutorialGameStep3()
    : startGameListener([] { match::LaunchMatch(match::OPPONENT_HEROES); }),
      scenes([this](int32_t index, const std::string& name) {
          if (IsRunning()) {
              OnLevelLoaded(index, name);
          }
      }) {}

// ---- The lobby ----

void TutorialGameStep3::Run() {
    TutorialStep::Run();
    scenes.Watch();
    // Run in the match scene (the previous match was just won), the play button is taken over
    // once the lobby has loaded.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialGameStep3::StartTutorial() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    match::SetTopLock(true);
    startGameListener.Attach(hub != nullptr ? hub->playerButton.get() : nullptr);
    started = true;
}

void TutorialGameStep3::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    StartTutorial();
}

void TutorialGameStep3::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    match::LockTabs(toggle, state);
}

void TutorialGameStep3::Stop() {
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

void TutorialGameStep3::OnLevelLoaded(int32_t index, const std::string& name) {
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

engine::Routine TutorialGameStep3::SetUpWhenReady() {
    co_await match::WaitForArena(setUpHub);
    setUpRoutine = {};
    if (match::ArenaReady(setUpHub)) {
        TutorialGame::Hub()->RegisterListener(this);
        InitMatch();
    }
}

void TutorialGameStep3::InitMatch() {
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
        // The turn timer waits until the introduction has been read.
        switches->timerActive = false;
    }
    match::SetTimerWidgets(true);
    if (switches != nullptr) {
        switches->resourceActives = false;
    }
    hub->SetObstacleLv1Enabled(true);
    hub->SetObstacleLv2Enabled(true);
    hub->SetBushsEnabled(false);
    hub->SetBoosterLv3Enabled(true);
    hub->SetRiverActives(false);
    match::SetEnemyCore(ENEMY_CORE_LIFE);
    if (switches != nullptr) {
        switches->SetJunglesActives(false);
        switches->portalBuffsActivated = false;
    }
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = match::Hero(id)) {
            hub->SetHeroDisabled(hero, id == ABSENT_HERO);
        }
    }
    match::SetOpponentLife();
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

void TutorialGameStep3::StopRoutines() {
    // A script cut short takes its text down with it.
    if (routineScript) {
        StopCoroutine(routineScript);
        if (TutorialPopup* popup = GetPopup()) {
            popup->Hide();
        }
    }
    routineScript = {};
    match::HideHand();
}

void TutorialGameStep3::OnLaunchGame(Game* game) {
    TutorialStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialGameStep3::OnRoundManagerInit() {
    TutorialStep::OnRoundManagerInit();
    match::StartFirstRound();
}

engine::Routine TutorialGameStep3::ShowIntroLine(std::shared_ptr<engine::Sprite> icon,
                                                 const char* key, const char* english) {
    if (TutorialPopup* popup = GetPopup()) {
        match::SetText(*popup, key, english);
        popup->SetDefaultPosition({0.0f, -160.0f});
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

    popup->SetDefaultSize(popup->GetDefaultSize());
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->timerActive = true;
    }
    match::FreePlayerHeroes();
    match::SetOpponentLife();

    co_await match::CheerQuickTimes(nbQTEDones, 500);
    routineScript = {};
}

// ---- Coaching ----

void TutorialGameStep3::OnQTEShow(SpellBase* spell) {
    TutorialStep::OnQTEShow(spell);
    match::TapOnQuickTime(spell, nbQTEDones);
}

void TutorialGameStep3::OnQTESuccess(SpellBase* spell) {
    TutorialStep::OnQTESuccess(spell);
    ++nbQTEDones;
    match::HideHand();
}

void TutorialGameStep3::OnQTEFailed(SpellBase* spell) {
    TutorialStep::OnQTEFailed(spell);
    match::HideHand();
}

void TutorialGameStep3::OnEndTurnButtonClick() {
    if (!firstEndTurnClick) {
        LogEvent("FIRST_SKIP_TURN");
        firstEndTurnClick = true;
    }
}

bool TutorialGameStep3::OnCoreDestroyed(CoreScript* core) {
    const bool answer = TutorialStep::OnCoreDestroyed(core);
    match::EndOfMatch(core);
    return answer;
}

void TutorialGameStep3::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep3>("TutorialGameStep3")
        .Member("Narrator", &TutorialGameStep3::Narrator)
        .Member("aQTE", &TutorialGameStep3::aQTE);
}
