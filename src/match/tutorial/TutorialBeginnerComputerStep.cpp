/*
 * Leads a beginner from the lobby into a match against the computer and sets that match up. While
 * the step runs, a loaded "MainMenu" locks the top and goes to OnLobbyLoaded, and a loaded "Game"
 * goes to sceneSetUp, which calls SetUpMatch when the arena is ready. AttachAction hangs one of
 * two start actions on the lobby's play button. The pair attachedButton and attached records what
 * hangs where, and has to stay true for RemoveFrom to take off the right one. At most one script
 * routine is held at a time, in routineScript.
 */
#include "match/tutorial/TutorialBeginnerComputerStep.h"

#include "core/Rect.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace match = TutorialComputerMatch;

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

TutorialBeginnerComputerStep::TutorialBeginnerComputerStep()
    : scenes([this](int32_t index, const std::string& name) {
          // The way back to the lobby after a lost match loads its scene directly too: the
          // play button of that lobby must start the match again.
          if (IsRunning() && (name == "Game" || name == "MainMenu")) {
              OnLevelLoaded(index, name);
          }
      }),
      sceneSetUp(*this, [this] { SetUpMatch(); }) {}

void TutorialBeginnerComputerStep::Run() {
    // Without this, a step run again in the same match scene would find its hub marked and skip
    // the set-up.
    sceneSetUp.Forget();
    TutorialStep::Run();
    scenes.Watch();
}

// The scene watch and the pending set-up end first, so neither can start new work while the rest
// is taken down.
void TutorialBeginnerComputerStep::Stop() {
    scenes.Unwatch();
    sceneSetUp.Stop();
    StopScript();
    TutorialStep::Stop();
    DetachAction();
    startGameListener = {};
    match::ReleaseLobby();
}

void TutorialBeginnerComputerStep::OnDestroy() {
    TutorialStep::OnDestroy();
    scenes.Unwatch();
    RemoveFrom(attachedButton.get(), attached);
    attachedButton = {};
    attached = Action::None;
}

void TutorialBeginnerComputerStep::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    // Asked after the base handler, so a step that is not running by then leaves the scene alone.
    if (!IsRunning()) {
        return;
    }
    if (name == "MainMenu") {
        match::SetTopLock(true);
        OnLobbyLoaded();
        return;
    }
    if (name == "Game") {
        sceneSetUp.Heard();
    }
}

void TutorialBeginnerComputerStep::OnLaunchGame(Game* game) {
    TutorialStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialBeginnerComputerStep::OnTutorialConfig(const core::Value& param) {
    TutorialStep::OnTutorialConfig(param);
    // The presence of "win" is enough; its value is not read.
    if (!param.IsTable() || !param.AsTable()->Contains("win")) {
        return;
    }
    if (Base_Manager* manager = Base_Manager::instance.get()) {
        manager->EndGame(PLAYER_ID::PLAYER_2, false, false, false, false);
    }
}

void TutorialBeginnerComputerStep::LaunchOnly() {
    match::StartComputerMatch();
}

void TutorialBeginnerComputerStep::StartFull() {
    SetUpRosters();
    match::StartComputerMatch();
}

void TutorialBeginnerComputerStep::StartLaunchOnly() {
    LaunchOnly();
}

void TutorialBeginnerComputerStep::RemoveFrom(engine::Button* button, Action action) {
    if (button == nullptr) {
        return;
    }
    button->onClick.RemoveListener(action == Action::Full ? fullAction : launchOnlyAction);
}

void TutorialBeginnerComputerStep::AttachAction(Action action) {
    // Made once and kept, so RemoveFrom gives RemoveListener the same callback that AddListener
    // got.
    if (!fullAction) {
        fullAction = core::Callback<>([this] { StartFull(); });
        launchOnlyAction = core::Callback<>([this] { StartLaunchOnly(); });
    }
    // Kept even when there is no lobby or button to attach to, since this comes before the early
    // return.
    if (action == Action::Full) {
        startGameListener = fullAction;
    }
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    engine::Button* button = hub != nullptr ? hub->playerButton.get() : nullptr;
    if (button == nullptr || action == Action::None) {
        return;
    }
    PointAtPlay();
    if (button == attachedButton.get()) {
        // On the same button the full action outranks the launch-only one: asking for launch-only
        // after full changes nothing. Going from launch-only to full takes the old listener off
        // first, so a click does not start the match twice.
        if (attached == action || attached == Action::Full) {
            return;
        }
        RemoveFrom(button, attached);
    } else {
        // The previous lobby's button goes with its scene; one still there gives the action up.
        RemoveFrom(attachedButton.get(), attached);
    }
    button->onClick.AddListener(action == Action::Full ? fullAction : launchOnlyAction);
    attachedButton = button;
    attached = action;
}

// The listener is taken off only while a lobby exists, but the record is cleared either way, so
// the next AttachAction starts afresh.
void TutorialBeginnerComputerStep::DetachAction() {
    if (TutorialMainMenu::instance.get() != nullptr) {
        RemoveFrom(attachedButton.get(), attached);
    }
    attachedButton = {};
    attached = Action::None;
}

// The fade runs once per loading screen: the reference is cleared below, so a second Opening goes
// straight to waitAfter. With a loading screen and waitAfter 1 the whole takes 3 seconds; a
// waitAfter of 0 or less adds no wait.
engine::Routine TutorialBeginnerComputerStep::Opening(float waitAfter) {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds != nullptr && rounds->loadingScreen) {
        rounds->loadingScreen->SetActive(false);
        engine::Object::Destroy(rounds->loadingScreen.get());
        rounds->loadingScreen = {};
        ui::SetShown(rounds->fadeOut, true);
        co_await engine::WaitForSeconds(2.0f);
        // Looked up again because the scene, and the manager with it, may have gone during the two
        // seconds; the earlier pointer must not be used after the wait.
        if (Round_Manager* still = Round_Manager::instance.get()) {
            ui::SetShown(still->fadeOut, false);
        }
    }
    if (waitAfter > 0.0f) {
        co_await engine::WaitForSeconds(waitAfter);
    }
}

void TutorialBeginnerComputerStep::ShowBars() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return;
    }
    engine::GameObject* bar = rounds->topBar.get();
    engine::Transform* container = bar != nullptr ? bar->transform()->parent() : nullptr;
    if (engine::RectTransform* canvas = rounds->uicanvas.get();
        canvas != nullptr && container != nullptr) {
        const core::Rect area = engine::RectTransformUtility::GetRect(*canvas);
        // Puts the bar's parent at the middle of the canvas's top edge. A 1920 x 1080 rect centred
        // on 0 gives (0, 540, 0), which the canvas's transform then converts.
        container->SetPosition(
            canvas->TransformVector(core::Vector3(area.center().x, area.yMax(), 0.0f)));
    }
    // The turn manager's own showing: the bar's opening starts the first round (at once
    // without one), and a round asked for before the launch waits for it.
    rounds->ShowBars();
}

// With advance the match's own ending takes over; without it only the end button appears. Either
// way the answer is true.
bool TutorialBeginnerComputerStep::EndByCore(CoreScript* core, bool advance) {
    if (advance) {
        match::EndOfMatch(core);
    } else {
        TutorialMatchStep::ShowEndButton();
    }
    return true;
}

// The caller owns the flag, and it is set only when the event is really logged. A hero of PLAYER_2
// seen during the other side's turn leaves it open for a later one.
void TutorialBeginnerComputerStep::LogFirstOwnJungle(const HeroScript* hero, bool& logged) {
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (!logged && hero != nullptr && rounds != nullptr &&
        hero->GetOwner() == PLAYER_ID::PLAYER_2 && rounds->player_turn == PLAYER_ID::PLAYER_2) {
        LogEvent("FIRST_JUNGLE_TAKEN");
        logged = true;
    }
}

// Stops the script before it, so two scripts never drive the lesson together.
void TutorialBeginnerComputerStep::StartScript(engine::Routine routine) {
    StopScript();
    routineScript = StartCoroutine(std::move(routine));
}

void TutorialBeginnerComputerStep::StopScript() {
    if (routineScript) {
        StopCoroutine(routineScript);
    }
    routineScript = {};
}
