/*
 * Waits in the lobby for a press on the play button, launches a match against the computer and has
 * the match scene set up once it is loaded. Run or OnShowStartScene leads to StartTutorial, which
 * arms the button; the press chooses the sides if needed and launches. Scene loads then meet in
 * OnLevelLoaded, where "Game" wakes the set-up and "MainMenu" arms the button again. A derived
 * step supplies SetUpMatch and can run one coroutine script at a time through StartScript. The
 * `started` flag, the listener kind and the armed button carry the state between these calls, and
 * Stop clears them.
 */
#include "match/tutorial/TutorialComputerMatchStep.h"

#include "app/texts/TextManager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/computer/GameAI.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialLobbyLocks.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// A load can be reported both here and by the application's loader, so OnLevelLoaded may run twice
// for one scene. What it calls must bear that: ArmPlayButton returns when the wanted listener is
// already on, and the match set-up runs once per scene. SetUpMatch is wrapped in a lambda so that
// the call reaches the derived step's version.
TutorialComputerMatchStep::TutorialComputerMatchStep()
    : scenes([this](int32_t index, const std::string& name) {
          // The way back to the lobby after a lost match loads its scene directly too: the
          // play button of that lobby must start the match again.
          if (IsRunning() && (name == "Game" || name == "MainMenu")) {
              OnLevelLoaded(index, name);
          }
      }),
      sceneSetUp(*this, [this] { SetUpMatch(); }) {}

// ---- Sides and start ----

void TutorialComputerMatchStep::SelectOwnHero(int32_t slot) {
    TutorialComputerMatch::SetOwnDeckHero(slot);
}

void TutorialComputerMatchStep::ChooseSides() {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnHero(slot);
    }
    for (int32_t slot = 1; slot <= 4; ++slot) {
        // Slots count from 1 and the array from 0: slot 1 takes hero 148 and slot 4 takes hero
        // 150. The last argument is the tier.
        GameAI::SetHero(PLAYER_ID::PLAYER_1, slot, OPPONENT_HEROES[slot - 1], 1);
    }
    for (int32_t slot = 1; slot <= PlayerEntityDeck::ITEM_COUNT; ++slot) {
        GameAI::ChooseOwnItem(slot);
    }
}

void TutorialComputerMatchStep::LaunchComputerMatch() {
    TutorialComputerMatch::StartComputerMatch();
}

// The sides must be chosen before the launch, which takes none as arguments and uses those already
// set.
void TutorialComputerMatchStep::OnPlaySetUp() {
    ChooseSides();
    LaunchComputerMatch();
}

void TutorialComputerMatchStep::OnPlayStart() {
    LaunchComputerMatch();
}

// Adding and removing both build their callback here, so RemoveListener is given the same object
// and method that AddListener received. A new kind of listener needs its case here, or it could
// not be taken off again.
core::Callback<> TutorialComputerMatchStep::PlayCallback(PlayListener kind) {
    return kind == PlayListener::SetUp
               ? core::Callback<>(this, &TutorialComputerMatchStep::OnPlaySetUp)
               : core::Callback<>(this, &TutorialComputerMatchStep::OnPlayStart);
}

// With no listener, the wanted one is added. Start alone followed by set-up swaps them; set-up
// followed by start alone changes nothing. Without a lobby or a button the method leaves its state
// untouched.
void TutorialComputerMatchStep::ArmPlayButton(bool withSetUp) {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    engine::Button* play = hub != nullptr ? hub->playerButton.get() : nullptr;
    if (play == nullptr) {
        return;
    }
    // The pointing comes before the tests on the listener, so the button is pointed at again even
    // when its listener stays as it is.
    PointAtPlay();
    // A button of a lobby since unloaded took its listener with it.
    if (armedButton.get() != play) {
        playListener = PlayListener::None;
    }
    const PlayListener wanted = withSetUp ? PlayListener::SetUp : PlayListener::StartOnly;
    if (playListener == wanted || playListener == PlayListener::SetUp) {
        return;
    }
    // The one listener that can still be on at this point is the start alone, about to give way to
    // the set-up. Left in place, it would launch a second match on the same press.
    if (playListener != PlayListener::None) {
        play->onClick.RemoveListener(PlayCallback(playListener));
    }
    play->onClick.AddListener(PlayCallback(wanted));
    playListener = wanted;
    armedButton = play;
}

// The fields are reset even when the button has gone with its lobby, so the next ArmPlayButton
// begins from no listener. A second call does nothing more.
void TutorialComputerMatchStep::DisarmPlayButton() {
    if (engine::Button* play = armedButton.get();
        play != nullptr && playListener != PlayListener::None) {
        play->onClick.RemoveListener(PlayCallback(playListener));
    }
    playListener = PlayListener::None;
    armedButton = {};
}

void TutorialComputerMatchStep::ShowTopLock() {
    TutorialLobbyLocks::ShowTop();
}

// Run and OnShowStartScene can both arrive here for the same lobby; the flag makes the second call
// do nothing.
void TutorialComputerMatchStep::ArmOnceWithSetUp() {
    if (started) {
        return;
    }
    started = true;
    ShowTopLock();
    ArmPlayButton(true);
}

void TutorialComputerMatchStep::RearmInLoadedLobby() {
    ShowTopLock();
    if (MatchEntry::IsBotActive()) {
        TutorialManager::instance().Stop();
        return;
    }
    // A press starts the match with the sides as last set; a set-up listener already on this
    // button does that too and stays alone.
    ArmPlayButton(false);
}

// ---- Lifecycle ----

void TutorialComputerMatchStep::Run() {
    TutorialStep::Run();
    scenes.Watch();
    // The lobby's hub tells whether the lobby is already there. If it is not, the start is left to
    // OnShowStartScene.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialComputerMatchStep::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

void TutorialComputerMatchStep::StartTutorial() {
    ArmOnceWithSetUp();
}

void TutorialComputerMatchStep::OnLobbyLoaded() {
    RearmInLoadedLobby();
}

// Clearing `started` lets a later Run arm the button again. The set-up is stopped as well as the
// script, so that a match scene still being waited for is not set up for a step that has ended.
void TutorialComputerMatchStep::Stop() {
    TutorialStep::Stop();
    scenes.Unwatch();
    started = false;
    DisarmPlayButton();
    TutorialLobbyLocks::HideAll();
    sceneSetUp.Stop();
    StopScript();
}

void TutorialComputerMatchStep::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    // Tested after the base call, so that nothing is armed or set up for a step that is no longer
    // running.
    if (!IsRunning()) {
        return;
    }
    if (name == "MainMenu") {
        OnLobbyLoaded();
        return;
    }
    if (name == "Game") {
        sceneSetUp.Heard();
    }
}

// ---- Lobby and match hooks ----

void TutorialComputerMatchStep::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    TutorialLobbyLocks::OnTabChanged(toggle, state);
}

void TutorialComputerMatchStep::OnLaunchGame(Game* game) {
    TutorialStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialComputerMatchStep::OnTutorialConfig(const core::Value& param) {
    TutorialStep::OnTutorialConfig(param);
    // The presence of the key is what counts; its value is not read, so "win" set to false ends
    // the match too.
    if (!param.IsTable() || !param.AsTable()->Contains("win")) {
        return;
    }
    // The computer's core falls as in a real victory: that completes the step (through
    // OnCoreDestroyed) and ends the match with the player as winner. The end of match alone
    // would leave the core standing and the step waiting.
    PlayerControl* control = PlayerControl::Instance();
    CoreScript* core =
        control != nullptr ? control->PlayerCoreScript(PLAYER_ID::PLAYER_1) : nullptr;
    // With no standing core to bring down, or once the match has ended, the result goes straight
    // to EndGame, with the player's side as winner.
    if (core != nullptr && !core->IsDestroyed() && !Base_Manager::IsGameEnded()) {
        core->DestroyCore();
    } else if (Base_Manager* match = Base_Manager::instance.get()) {
        match->EndGame(PLAYER_ID::PLAYER_2, false, false, false, false);
    }
}

// TutorialGame::OnCoreDestroyed hands the answer of its first listener back to its caller, so when
// this step is that listener, this true decides how the match goes on.
bool TutorialComputerMatchStep::OnCoreDestroyed(CoreScript* core) {
    TutorialStep::OnCoreDestroyed(core);
    TutorialComputerMatch::EndOfMatch(core);
    return true;
}

void TutorialComputerMatchStep::ShowBars() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return;
    }
    // A missing bar or canvas skips the placing alone. The call to the turn manager at the end
    // must still be made, as the first round depends on it.
    engine::GameObject* bar = rounds->topBar.get();
    engine::Transform* holder = bar != nullptr ? bar->transform()->parent() : nullptr;
    if (engine::RectTransform* canvas = rounds->uicanvas.get();
        canvas != nullptr && holder != nullptr) {
        // The point is the middle of the top edge: an area from -960 to 960 across and -540 to 540
        // up gives (0, 540).
        const core::Rect area = engine::RectTransformUtility::GetRect(*canvas);
        holder->SetPosition(canvas->TransformVector({area.center().x, area.yMax(), 0.0f}));
    }
    // The turn manager's own showing: the bar's opening starts the first round (at once
    // without one).
    rounds->ShowBars();
}

// ---- Script helpers ----

engine::Routine TutorialComputerMatchStep::ArriveFromLoadingScreen() {
    Round_Manager* rounds = Round_Manager::instance.get();
    // No loading screen means the arrival is already done, so the routine ends without the
    // two-second wait.
    if (rounds == nullptr || !rounds->loadingScreen) {
        co_return;
    }
    // Deactivating hides the screen whenever the destruction takes effect, and clearing the
    // reference makes a later call return at the test above.
    rounds->loadingScreen->SetActive(false);
    engine::Object::Destroy(rounds->loadingScreen.get());
    rounds->loadingScreen = {};
    if (engine::GameObject* fade = rounds->fadeOut.get()) {
        fade->SetActive(true);
    }
    co_await engine::WaitForSeconds(2.0f);
    // The match may have been left during the wait, so the turn manager is looked up again instead
    // of using the earlier pointer.
    if (Round_Manager* still = Round_Manager::instance.get()) {
        if (engine::GameObject* cover = still->fadeOut.get()) {
            cover->SetActive(false);
        }
    }
}

engine::Routine TutorialComputerMatchStep::WaitUntilPopupHidden() {
    while (TutorialPopup* popup = GetPopup()) {
        if (!popup->IsVisible()) {
            break;
        }
        co_await engine::NextFrame();
    }
}

// The running script is stopped first: once its handle is overwritten, StopScript could no longer
// reach it.
void TutorialComputerMatchStep::StartScript(engine::Routine script) {
    StopScript();
    routineScript = StartCoroutine(std::move(script));
}

void TutorialComputerMatchStep::StopScript() {
    if (routineScript) {
        StopCoroutine(routineScript);
    }
    routineScript = {};
}

// The test is for equality, so ends 1 to 4 return, the fifth shows the hint and the sixth returns
// again. Ends before the start are not counted. If the pop-up is missing at the fifth, the hint is
// not tried again at the next one.
void TutorialComputerMatchStep::CountEndMoveForSkipHint() {
    if (!started) {
        return;
    }
    if (++nbEndMoves != SKIP_HINT_END_MOVE) {
        return;
    }
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        return;
    }
    popup->SetText(TextManager::Tr("_TUTORIAL_STEP_3_TXT_SKIP",
                                   "Click this button to start the enemies' turn"));
    // No size is set here, so the placing works from the size the pop-up already has.
    TutorialComputerMatch::PlaceOverEndTurn(*popup);
    popup->SetDefaultDelayBeforeHide(0.0f);
    popup->delayBeforeHide = 0.0f;
    popup->SetIconVisible(false);
    popup->SetClickToHide(true);
    popup->Show();
}

void TutorialComputerMatchStep::LogFirstEndTurnClick() {
    if (firstEndTurnClick) {
        return;
    }
    LogEvent("FIRST_SKIP_TURN");
    firstEndTurnClick = true;
}

// `shop` feeds two of the match switches and the second argument of SetJungles; the first is fixed
// at true, so the camps are on either way.
void TutorialComputerMatchStep::SetUpWholeMap(TutorialGame& hub, bool shop, int32_t coreLife) {
    TutorialComputerMatch::SetMatchSwitches(hub, shop, true, shop);
    TutorialComputerMatch::ShowLanes(hub);
    hub.SetObstaclesEnabled(true);
    hub.SetBushsEnabled(true);
    hub.SetBoostersEnabled(true);
    hub.SetRiverActives(false);
    TutorialComputerMatch::SetEnemyCore(coreLife);
    TutorialComputerMatch::SetJungles(true, shop);
    TutorialComputerMatch::EnableAllHeroes(hub);
    TutorialComputerMatch::ShowLinksAndShields();
}

void TutorialComputerMatchStep::SetUpLaneGround(TutorialGame& hub) {
    hub.SetObstaclesEnabled(true);
    hub.SetBushsEnabled(false);
    hub.SetBoostersEnabled(true);
    hub.SetRiverActives(false);
    // Only the object is switched on here. Its life is left alone, unlike in SetUpWholeMap, and
    // SetCoresLife can set it.
    if (PlayerControl* control = PlayerControl::Instance()) {
        if (CoreScript* enemyCore = control->corePlayer1.get()) {
            enemyCore->gameObject()->SetActive(true);
        }
    }
    TutorialComputerMatch::SetJungles(false, false);
}

void TutorialComputerMatchStep::SetCoresLife(int32_t life) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        if (CoreScript* core = control->PlayerCoreScript(side)) {
            core->SetLife(life);
        }
    }
}

// After a lobby is unloaded, the kind can still name a listener until the next arming or
// disarming, so the button itself is tested as well.
bool TutorialComputerMatchStep::HasPlayListener() const {
    return playListener != PlayListener::None && armedButton;
}

bool TutorialComputerMatchStep::IsSetUp() const {
    return sceneSetUp.IsSetUpForCurrentScene();
}
