/*
 * Keeps the player's place in a sequence of tutorial steps and runs the step at that place. Start
 * waits for the application, OnApplicationReady decides whether anything runs, and SetStep
 * followed by RunCurrent starts a step. A step reports its end through terminateCurrentStep, which
 * stops it, sends the progress and leaves the next start to a delayed routine. Two values carry
 * the state: currentStep is the number and survives pauses, while currentStepScript is set just
 * while a step is current, so IsFinished reads the first and IsActive the second.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <exception>

#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/TutorialProgress.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialTextFade.h"

engine::Ref<TutorialManager> TutorialManager::_instance;
bool TutorialManager::enabledWhateverTheDefine = false;
int32_t TutorialManager::modeAskedFor = TutorialManager::MODE_BEGINNER;

namespace {

using HT = HashtableExtensions;

constexpr const char* kDomain = "tutorial";

// The detached manager that keeps the progress while no scene's manager exists.
std::shared_ptr<TutorialManager>& Detached() {
    // The initialiser runs once, at the first call, and registers the reset. The reset calls
    // Detached() itself, so it must not run during that registration: re-entering the
    // initialisation of a function-local static is undefined behaviour.
    static std::shared_ptr<TutorialManager> detached = [] {
        core::Statics::Register("TutorialManager", [] {
            Detached().reset();
            TutorialManager::_instance = nullptr;
            TutorialManager::enabledWhateverTheDefine = false;
            TutorialManager::modeAskedFor = TutorialManager::MODE_BEGINNER;
        });
        return std::shared_ptr<TutorialManager>();
    }();
    return detached;
}

}  // namespace

// ---- TutoAppListener ----

void TutorialManager::TutoAppListener::OnShowStartScene() {
    tutorialManager->OnShowStartScene();
}

// A match starting to load takes down what the hand pointed at in the lobby (the way to the play
// button): the match's steps show it again where they need it.
void TutorialManager::TutoAppListener::OnStartLoadLevel(int32_t, const std::string& sceneName) {
    if (sceneName != "Game") {
        return;
    }
    if (HandHelper* hand = tutorialManager != nullptr ? tutorialManager->hand.get() : nullptr) {
        hand->Hide();
    }
}

void TutorialManager::TutoAppListener::OnLevelLoaded(int32_t buildIndex,
                                                     const std::string& sceneName) {
    tutorialManager->OnLevelLoaded(buildIndex, sceneName);
}

// ---- The manager ----

TutorialManager::TutorialManager() : appListener(std::make_unique<TutoAppListener>(this)) {
    // The tables below the tutorial read its end through the data's progress: from the first
    // manager on, this one's (or the detached one's) answer.
    static const bool answering = [] {
        // The source asks instance() at each read instead of capturing this manager, so it follows
        // the change from the detached manager to the scene's one and holds no pointer to a
        // destroyed one.
        TutorialProgress::SetSource([] { return TutorialManager::instance().IsOver(); });
        return true;
    }();
    (void)answering;
}

// Catches the case where OnDestroy did not remove the listener, for instance because _instance was
// no longer this manager. The application would otherwise keep a pointer to a listener that dies
// with appListener.
TutorialManager::~TutorialManager() {
    if (listening) {
        if (const engine::Ref<App> app = App::Instance) {
            app->RemoveListener(appListener.get());
        }
    }
}

// The detached manager is made at the first request that finds no live one. Do not keep the
// returned reference: when the scene's manager wakes, the detached one is released and the
// reference dangles.
TutorialManager& TutorialManager::instance() {
    if (TutorialManager* live = _instance.get()) {
        return *live;
    }
    std::shared_ptr<TutorialManager>& detached = Detached();
    if (!detached) {
        detached = std::make_shared<TutorialManager>();
    }
    return *detached;
}

// Mode, step number and loaded flag move over; the game id and the replay fields do not. Without a
// detached manager this one keeps its own values, step -1 and not loaded by default.
void TutorialManager::AdoptDetachedProgress() {
    std::shared_ptr<TutorialManager>& detached = Detached();
    if (!detached) {
        return;
    }
    tutorialMode = detached->tutorialMode;
    currentStep = detached->currentStep;
    loaded = detached->loaded;
    detached.reset();
}

void TutorialManager::SetLayersActive(bool active) {
    for (const engine::Ref<engine::GameObject>& layer : {tutorialCanvas, tutorialHandCanvas}) {
        if (engine::GameObject* object = layer.get()) {
            object->SetActive(active);
        }
    }
}

void TutorialManager::Awake() {
    // A second manager removes its own object and touches nothing else, so the first one keeps its
    // progress and its place in _instance.
    if (_instance && _instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // From here instance() returns this manager. Progress that was loaded before the scene woke,
    // say mode 1 and step 3, is then taken over before anything can ask for it.
    _instance = this;
    AdoptDetachedProgress();
    SetLayersActive(false);
    if (gameObject()->transform()->parent() == nullptr) {
        engine::DontDestroyOnLoad(gameObject());
    }
    engine::Transform* layer = tutorialCanvas ? tutorialCanvas->transform() : nullptr;
    // A pop-up set in the scene wins over the template. Without a tutorialCanvas the layer is null
    // and the copy is made without a parent.
    if (!tutorialPopup && !tutorialPopupPrefab.empty()) {
        if (engine::GameObject* made = engine::Instantiate(tutorialPopupPrefab, layer, false)) {
            tutorialPopup = made->GetComponent<TutorialPopup>();
        }
    }
    if (!tutorialTextFade && !tutorialTextFadePrefab.empty()) {
        if (engine::GameObject* made = engine::Instantiate(tutorialTextFadePrefab, layer, false)) {
            tutorialTextFade = made->GetComponent<TutorialTextFade>();
        }
    }
    if (TutorialTextFade* fade = tutorialTextFade.get()) {
        // One fade is kept and handed out by GetTextFade, and nothing after Awake makes another,
        // so it has to outlast its first use.
        fade->SetAutoDestroyWhenFinished(false);
    }
}

void TutorialManager::Start() {
    StartCoroutine(StartRoutine());
}

void TutorialManager::OnDestroy() {
    // A duplicate destroyed in Awake comes through here as well; it must not clear the flag or the
    // instance that belong to the live manager.
    if (_instance.get() != this) {
        return;
    }
    if (listening) {
        if (const engine::Ref<App> app = App::Instance) {
            app->RemoveListener(appListener.get());
        }
        listening = false;
    }
    GameConstants::isTutorial = false;
    _instance = nullptr;
}

engine::Routine TutorialManager::StartRoutine() {
    if (const engine::Ref<App> app = App::Instance) {
        // The listener is added before the wait, so scene events that come during the start-up
        // already reach the manager.
        app->AddListener(appListener.get());
        listening = true;
    }
    co_await engine::WaitUntil([] {
        const engine::Ref<App> app = App::Instance;
        return app && app->IsReady();
    });
    OnApplicationReady();
}

void TutorialManager::OnApplicationReady() {
    // A player without loaded progress stops here, and so does one at step 8 of a sequence of 7.
    // Mode 0 is judged against the beginner's sequence, so step 1 with no mode yet passes and goes
    // on to the mode selection.
    if (MatchEntry::IsBotActive() || !loaded || IsFinished()) {
        core::Log::Info(kDomain, "no tutorial to run (step " + std::to_string(currentStep) + ")");
        return;
    }
    if (!IsEnabled()) {
        return;
    }
    core::Log::Info(kDomain, "step " + std::to_string(currentStep) + " of mode " +
                                 std::to_string(tutorialMode));
    if (tutorialMode <= MODE_NONE) {
        SelectTutorialMode(modeAskedFor);
    } else {
        ExecuteTutorial();
    }
}

void TutorialManager::LoadExternal(const core::Value& data) {
    if (data.IsNull()) {
        return;
    }
    // Both are read before either is kept, so a bad value changes nothing.
    const bool hasMode = HT::isSet(data, "mode");
    const bool hasStep = HT::isSet(data, "current_step");
    const int32_t newMode = hasMode ? HT::getInt(data, "mode") : tutorialMode;
    const int32_t newStep = hasStep ? HT::getInt(data, "current_step") : currentStep;
    tutorialMode = newMode;
    currentStep = newStep;
    if (hasStep) {
        loaded = true;
    }
}

// Any mode but the advanced one gives the beginner's sequence, mode 0 included, so IsFinished has
// a length to compare with before a mode is chosen. SetStep refuses mode 0 itself.
const std::vector<engine::Ref<TutorialStep>>& TutorialManager::StepsOfMode() const {
    return tutorialMode == MODE_ADVANCED ? stepsPro : stepsBeginner;
}

bool TutorialManager::IsFinished() const {
    // For a sequence of 7, the numbers 0 to 7 are not finished, while 8 and -1 are. The last step
    // is still to be played when currentStep equals the size, hence the strict comparison.
    return currentStep < 0 || currentStep > static_cast<int32_t>(StepsOfMode().size());
}

bool TutorialManager::IsEnabled() const {
    if (enabledWhateverTheDefine) {
        return true;
    }
    try {
        return GDDefines::GetBool("TUTORIAL_ENABLED");
    } catch (const std::exception& e) {
        // A server without the define has no tutorial.
        core::Log::Info(kDomain, std::string("no tutorial: ") + e.what());
        return false;
    }
}

bool TutorialManager::IsOver() const {
    // Before any progress is loaded currentStep is -1, which counts as finished, so this already
    // answers true then.
    return IsFinished() || !IsEnabled();
}

bool TutorialManager::IsActive() const {
    return currentStepScript.get() != nullptr;
}

// While the last step is being terminated the number is already past the end, so this gives null
// although currentStepScript is still set.
TutorialStep* TutorialManager::GetCurrentStep() const {
    return IsFinished() ? nullptr : currentStepScript.get();
}

TutorialPopup* TutorialManager::GetPopup() const {
    return tutorialPopup.get();
}

TutorialTextFade* TutorialManager::GetTextFade() const {
    return tutorialTextFade.get();
}

void TutorialManager::OnReceiveGameID(int32_t id) {
    // An id that arrives with no step running is dropped, so a match outside the tutorial is not
    // reported with a later step.
    if (IsActive()) {
        gameID = id;
    }
}

int32_t TutorialManager::GetGameProgression() const {
    // Each step counts one stage more than the one before it, the last as much as the one
    // before it (a sequence of 7 gives 1, 2, 3, 4, 5, 6, 6), so that the bar, which shows one
    // less, starts empty at the first step and is full at the last two.
    const int32_t length = static_cast<int32_t>(StepsOfMode().size());
    if (currentStep < 1 || currentStep > length) {
        return 0;
    }
    // With 7 steps, step 7 gives min(7, 6) = 6. The floor of 1 matters for a sequence of one step,
    // where length - 1 would give 0.
    return std::min(currentStep, std::max(1, length - 1));
}

int32_t TutorialManager::GetMaxProgressionVisible() const {
    return tutorialMode == MODE_ADVANCED ? maxProProgressionVisible : maxBeginnerProgressionVisible;
}

void TutorialManager::UpdateProgressBar() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    if (TutorialGameProgress* progress = hub->gameProgress.get()) {
        // With 7 steps and a total of 5, step 1 shows 0 of 5 and steps 6 and 7 both show 5 of 5.
        progress->SetProgression(GetGameProgression() - 1, GetMaxProgressionVisible());
    }
}

void TutorialManager::ShowProgressWidget() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr || !hub->gameProgress) {
        return;
    }
    hub->gameProgress->gameObject()->SetActive(true);
    UpdateProgressBar();
    hub->gameProgress->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
}

// ---- Running steps ----

void TutorialManager::ExecuteTutorial() {
    ShowProgressWidget();
    // The first-chest step has to run before the test below, which asks whether it is running and
    // guiding.
    if (TutorialFirstChest* firstChest = tutorialFirstChest.get()) {
        firstChest->Run();
    }
    // A first-chest step that took the lobby over keeps the current step paused: it runs the
    // step itself when it gives the lobby back (Resume).
    if (!FirstChestHoldsTheLobby() && SetStep(currentStep - 1) != nullptr) {
        RunCurrent();
    }
    // Set even when the current step was held back, because the tutorial is under way all the
    // same.
    GameConstants::isTutorial = true;
}

bool TutorialManager::FirstChestHoldsTheLobby() const {
    return tutorialFirstChest && tutorialFirstChest->IsRunning() && tutorialFirstChest->IsGuiding();
}

TutorialStep* TutorialManager::SetStep(int32_t index) {
    // Cleared first, so that each failing path leaves no current step and IsActive turns false.
    // The former step is not stopped here; a caller that may have one running must stop it
    // beforehand.
    currentStepScript = nullptr;
    if (tutorialMode != MODE_BEGINNER && tutorialMode != MODE_ADVANCED) {
        return nullptr;
    }
    const std::vector<engine::Ref<TutorialStep>>& steps = StepsOfMode();
    if (index < 0 || index >= static_cast<int32_t>(steps.size())) {
        return nullptr;
    }
    currentStepScript = steps[static_cast<size_t>(index)];
    return currentStepScript.get();
}

void TutorialManager::RunCurrent() {
    if (TutorialStep* step = currentStepScript.get()) {
        step->Run();
    }
}

void TutorialManager::terminateCurrentStep() {
    if (MatchEntry::IsBotActive()) {
        return;
    }
    // Tested before the count goes up: a replay runs as step 1, and without this branch its end
    // would be sent to the server as step 2 of the player's own progress.
    if (replaying) {
        EndReplay();
        return;
    }
    // The number advances before the update is built, so the server gets the new place: ending
    // step 7 of 7 sends step 8 with finished true.
    ++currentStep;
    QGAnalytics::LogActivity("Tuto_SwitchStep", core::Value(currentStep));
    SendProgress(ProgressUpdate{currentStep, IsFinished(), gameID}, ++progressSerial);
    // The id has been copied into the update; clearing it keeps the next step from reporting the
    // same match again.
    gameID = 0;
    if (TutorialStep* step = currentStepScript.get()) {
        step->Stop();
    }
    currentStepScript = nullptr;
    UpdateProgressBar();
    StartCoroutine(RunNextStepLater());
}

void TutorialManager::ReplayFirstMatch() {
    if (IsActive()) {
        return;
    }
    TutorialStep* first = stepsBeginner.empty() ? nullptr : stepsBeginner.front().get();
    if (first == nullptr) {
        core::Log::Error(kDomain, "the tutorial has no first match to play again");
        return;
    }
    // The replay state and the tutorial flag are set before RunCurrent, because a step may
    // complete inside its own Run and terminateCurrentStep must then see a replay. Setting step 1
    // of the beginner's mode also lets GetCurrentStep return the step for a player who had
    // finished.
    replaying = true;
    replayReturnStep = currentStep;
    replayReturnMode = tutorialMode;
    tutorialMode = MODE_BEGINNER;
    currentStep = 1;
    currentStepScript = first;
    GameConstants::isTutorial = true;
    RunCurrent();
}

void TutorialManager::EndReplay() {
    // The step stops while mode and number still describe the replay; the player's own values come
    // back afterwards.
    if (TutorialStep* step = currentStepScript.get()) {
        step->Stop();
    }
    currentStepScript = nullptr;
    currentStep = replayReturnStep;
    tutorialMode = replayReturnMode;
    replaying = false;
    gameID = 0;
    // As after a step of the tutorial: the end screen still reads the flag for a moment.
    StartCoroutine(LeaveTutorialFlagLater());
}

engine::Routine TutorialManager::LeaveTutorialFlagLater() {
    co_await engine::WaitForSeconds(NEXT_STEP_SECONDS);
    // A step started during the wait, such as a second replay, still needs the flag, so it is
    // cleared only when none is current.
    if (!IsActive()) {
        GameConstants::isTutorial = false;
    }
}

engine::Routine TutorialManager::RunNextStepLater() {
    ++pendingStepWaits;
    co_await engine::WaitForSeconds(NEXT_STEP_SECONDS);
    --pendingStepWaits;
    // State is read again after the wait, as it may have changed meanwhile. Past the end, the flag
    // goes off here. After Stop the number is 0, SetStep(-1) gives null and nothing runs; a step
    // that Resume or forceRunStep already started is not started twice.
    if (IsFinished()) {
        GameConstants::isTutorial = false;
    } else if (!IsActive() && !FirstChestHoldsTheLobby() && SetStep(currentStep - 1) != nullptr) {
        // A first-chest step that took the lobby over in the meantime (a chest opened just as
        // a step was completed) runs the step itself when it gives the lobby back.
        RunCurrent();
    }
}

// ---- Pause, stop ----

void TutorialManager::Pause() {
    if (TutorialStep* step = currentStepScript.get()) {
        step->Stop();
        // The number stays, so Resume runs the same step again through Run. Clearing the script is
        // what lets Resume pass its IsActive test.
        currentStepScript = nullptr;
    }
}

void TutorialManager::Resume() {
    if (IsFinished() || IsActive()) {
        return;
    }
    if (SetStep(currentStep - 1) != nullptr) {
        RunCurrent();
    }
}

void TutorialManager::Stop() {
    if (TutorialStep* step = currentStepScript.get()) {
        step->Stop();
    }
    currentStepScript = nullptr;
    // At 0 the tutorial is neither finished nor able to run a step, so a wait still pending from
    // terminateCurrentStep starts nothing.
    currentStep = 0;
    // A stopped tutorial (a skip, the bot client) gives the lobby back too.
    if (TutorialFirstChest* firstChest = tutorialFirstChest.get();
        firstChest != nullptr && firstChest->IsRunning()) {
        firstChest->Stop();
    }
    if (TutorialPopup* popup = tutorialPopup.get()) {
        popup->Hide(true);
    }
    if (HandHelper* helper = hand.get()) {
        helper->Hide();
    }
}

void TutorialManager::forceRunStep(int16_t step) {
    if (TutorialStep* running = currentStepScript.get()) {
        running->Stop();
    }
    currentStepScript = nullptr;
    // The number is stored before IsFinished reads it. One outside the sequence therefore ends
    // here, with the former step stopped and the number kept. No progress is sent for a forced
    // step.
    currentStep = step;
    if (IsFinished()) {
        return;
    }
    if (SetStep(currentStep - 1) != nullptr) {
        RunCurrent();
        GameConstants::isTutorial = true;
    }
}

void TutorialManager::OnClickCatched() {
    if (TutorialPopup* popup = tutorialPopup.get()) {
        popup->OnClickCatched();
    }
}

void TutorialManager::OnPopupClose(engine::PointerEventData& eventData) {
    // Hits are tried in the order RaycastAll gives them. An element with fewer than three levels
    // above it is passed over, and the first hero found ends the search, so one press reaches one
    // hero at most.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(eventData.position)) {
        engine::GameObject* object = hit.gameObject.get();
        engine::Transform* parent = object != nullptr ? object->transform()->parent() : nullptr;
        engine::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
        engine::Transform* ancestor = grandparent != nullptr ? grandparent->parent() : nullptr;
        if (ancestor != nullptr && TutorialMatchLinks::IsHero(ancestor->gameObject())) {
            engine::ExecuteEvents::Execute(ancestor->gameObject(), eventData,
                                           &engine::IPointerDownHandler::OnPointerDown);
            return;
        }
    }
}

// ---- Scene events ----

void TutorialManager::OnLevelLoaded(int32_t index, const std::string& name) {
    if (!IsActive()) {
        return;
    }
    if (name == "MainMenu") {
        ShowProgressWidget();
    }
    if (TutorialStep* firstChest = tutorialFirstChest.get();
        firstChest && firstChest->IsRunning()) {
        firstChest->OnLevelLoaded(index, name);
    }
    if (TutorialStep* step = GetCurrentStep()) {
        step->OnLevelLoaded(index, name);
    }
}

void TutorialManager::OnShowStartScene() {
    if (IsActive()) {
        ShowProgressWidget();
    }
    // Told even when no sequence step is current, because the first-chest step can hold the lobby
    // while the sequence is paused.
    if (TutorialStep* firstChest = tutorialFirstChest.get();
        firstChest && firstChest->IsRunning()) {
        firstChest->OnShowStartScene();
    }
    // Fetched after the first-chest step has had the event, since handling it may change which
    // step is current.
    if (TutorialStep* step = GetCurrentStep()) {
        step->OnShowStartScene();
    }
}

const engine::MethodTable& TutorialManager::Methods() const {
    // Built once and chained to the Behaviour's table. The strings are the keys of the named
    // calls, so renaming a method must not change its string unless its callers change too.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickCatched", &TutorialManager::OnClickCatched)
            .Add("SkipTutorial", &TutorialManager::SkipTutorial);
    return table;
}

void TutorialManager::Register() {
    // The members listed are the scene-set ones. Step number, mode and game id are left out, as
    // they come from the loaded progress and from the running match.
    engine::ComponentRegistry::Register<TutorialManager>("TutorialManager")
        .Member("tutorialCanvas", &TutorialManager::tutorialCanvas)
        .Member("tutorialHandCanvas", &TutorialManager::tutorialHandCanvas)
        .Member("stepsBeginner", &TutorialManager::stepsBeginner)
        .Member("maxBeginnerProgressionVisible", &TutorialManager::maxBeginnerProgressionVisible)
        .Member("stepsPro", &TutorialManager::stepsPro)
        .Member("maxProProgressionVisible", &TutorialManager::maxProProgressionVisible)
        .Member("tutorialFirstChest", &TutorialManager::tutorialFirstChest)
        .Member("eventSystem", &TutorialManager::eventSystem)
        .Member("tutorialPopupPrefab", &TutorialManager::tutorialPopupPrefab)
        .Member("tutorialTextFadePrefab", &TutorialManager::tutorialTextFadePrefab)
        .Member("clickCatcher", &TutorialManager::clickCatcher)
        .Member("hand", &TutorialManager::hand)
        .Member("tutorialPopup", &TutorialManager::tutorialPopup)
        .Member("tutorialTextFade", &TutorialManager::tutorialTextFade);
}
