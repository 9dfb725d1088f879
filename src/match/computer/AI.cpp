/*
 * Drives an unattended client round a loop of lobby, search, match and lobby again. Session hooks
 * and App's listener calls bring events to the one instance, which answers most of them by
 * starting coroutines. The lobby, the found opponent and the match scene each restart the watchdog
 * held in resetAI, so a stage that does not move on ends in Reset, which loads the lobby again.
 * Coroutines kept in a handle of their own empty it before they load the lobby or search, so that
 * the events they cause do not stop them midway.
 */
#include "match/computer/AI.h"

#include <exception>
#include <utility>

#include "app/shell/App.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"
#include "match/computer/PlayerAI.h"
#include "match/computer/PlayerAIHudShop.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/MatchComputerHooks.h"
#include "net/SocketObjectExtensions.h"

namespace {

constexpr const char* kLog = "sync";

// A missing App counts as not ready. The waits built on this read App::Instance afresh each frame,
// so they carry over to a new App.
bool AppReady() {
    const App* app = App::Instance.get();
    return app != nullptr && app->IsReady();
}

// Whole numbers: read as integers.
void ReadInt(const platform::SocketObject& from, const char* key, int32_t& into) {
    if (!from.ContainsKey(key)) {
        return;
    }
    try {
        into = from.GetInt(key);
    } catch (const std::exception& e) {
        core::Log::Warning(kLog,
                           std::string("AI: tuning key ") + key + " left as it was: " + e.what());
    }
}

// Numbers: a float or a double, else an integer converted.
void ReadNumber(const platform::SocketObject& from, const char* key, float& into) {
    if (!from.ContainsKey(key)) {
        return;
    }
    try {
        // A whole number such as 3 may arrive as an integer, which the float read refuses by
        // throwing; the empty catch then lets GetInt deliver 3.0f. Only when both reads fail is a
        // warning logged and the old value kept.
        into = SocketObjectExtensions::GetFloat2(from, key);
        return;
    } catch (const std::exception&) {
    }
    try {
        into = static_cast<float>(from.GetInt(key));
    } catch (const std::exception& e) {
        core::Log::Warning(kLog,
                           std::string("AI: tuning key ") + key + " left as it was: " + e.what());
    }
}

}  // namespace

engine::Ref<AI> AI::instance;

AI::AI() {
    // A function-local static is initialised once, so the reset of instance is registered a single
    // time however many AI components are constructed.
    static const bool registered = [] {
        core::Statics::Register("AI::instance", [] { AI::instance.reset(); });
        return true;
    }();
    (void)registered;
}

AI::~AI() = default;

void AI::Awake() {
    // A second AI destroys its whole game object and returns before it can replace the instance.
    // Its OnDestroy then leaves instance alone, because that is not itself.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void AI::OnDestroy() {
    if (resetAI.isRunning()) {
        StopCoroutine(resetAI);
    }
    if (listenedApp_) {
        listenedApp_->RemoveListener(this);
        listenedApp_.reset();
    }
    if (instance == this) {
        instance.reset();
    }
}

void AI::SetActive(bool on) {
    const engine::Ref<AI> bot = instance;
    if (!bot) {
        core::Log::Warning(kLog, "AI: no bot client in the scene");
        return;
    }
    if (bot->active != on) {
        bot->Apply(on);
    }
}

void AI::Apply(bool on) {
    active = on;
    // The earlier registration is dropped first, so the bot is not registered twice. It is dropped
    // from the App held in listenedApp_, since App::Instance may be another one by now.
    if (listenedApp_) {
        listenedApp_->RemoveListener(this);
        listenedApp_.reset();
    }
    if (on && App::Instance) {
        listenedApp_ = App::Instance;
        listenedApp_->AddListener(this);
    }
    if (engine::GameObject* shown = canvas.get()) {
        shown->SetActive(on);
    }
}

void AI::OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) {
    core::Log::Info(kLog, "AI: loading " + sceneName + " (" + std::to_string(buildIndex) + ")");
}

void AI::OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    core::Log::Info(kLog, "AI: loaded " + sceneName + " (" + std::to_string(buildIndex) + ")");
    StartCoroutine(RoutineLevelLoaded(sceneName));
}

void AI::RestartWatchdog(engine::Routine watchdog) {
    // The lobby, opponent and match watchdogs share this handle, so starting one calls off the one
    // before it.
    if (resetAI.isRunning()) {
        StopCoroutine(resetAI);
    }
    resetAI = StartCoroutine(std::move(watchdog));
}

void AI::ExecuteTask(engine::Routine task) {
    if (currentTask.isRunning()) {
        StopCoroutine(currentTask);
    }
    currentTask = task.valid() ? StartCoroutine(std::move(task)) : engine::Coroutine();
}

void AI::SearchMatch() {
    core::Log::Info(kLog, "AI: searching a match");
    GameBehaviour::Holder();
    GameBehaviour::instance->SetGame(false, false, false);
}

engine::GameObject* AI::MakeComputerPlayer() const {
    engine::GameObject* object = engine::GameObject::Create("Player AI");
    PlayerAI* computer = object->AddComponent<PlayerAI>();
    // The bot client buys in the local side's shop while the opponent plays.
    computer->shop = &PlayerAIHudShop::Shared();
    if (drawsSeed) {
        computer->SeedDraws(*drawsSeed);
    }
    return object;
}

// The name is taken by value because the coroutine goes on after OnLevelLoaded has returned, when
// a reference could dangle. Scenes other than these two leave the running watchdog as it is.
engine::Routine AI::RoutineLevelLoaded(std::string sceneName) {
    if (sceneName == "MainMenu") {
        RestartWatchdog(CoroutineResetAI(kLobbyMinutes));
        for (;;) {
            const App* app = App::Instance.get();
            // Waits for a state that is neither Unloaded nor Loading. Only Loaded leads on to a
            // search; with another state the routine ends and the lobby watchdog remains.
            if (app != nullptr && app->state != AppState::Unloaded &&
                app->state != AppState::Loading) {
                break;
            }
            co_await engine::NextFrame{};
        }
        if (App::Instance && App::Instance->state == AppState::Loaded) {
            // The lobby reports itself loaded by making the application ready.
            while (!AppReady()) {
                co_await engine::NextFrame{};
            }
            SearchMatch();
        }
    } else if (sceneName == "Game") {
        // Takes over from the opponent-found watchdog, which would otherwise fire one minute after
        // the opponent, in the middle of the match.
        RestartWatchdog(CoroutineResetAIInGame(kInGameWaitRatio));
        player = engine::Ref<engine::GameObject>(MakeComputerPlayer());
    }
}

void AI::OnOpponentFound(int32_t playerPower, const platform::SocketObject& extraDatas) {
    RestartWatchdog(CoroutineResetAI(kOpponentFoundMinutes));
    if (!player) {
        player = engine::Ref<engine::GameObject>(MakeComputerPlayer());
    }
    if (GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::AI) {
        PlayerAI::PlayerPowerTest = playerPower;
    }
    ReadTuning(extraDatas, tuning);
}

// Nothing is reset first: a missing or unreadable key keeps what t already held, be it a default
// or a value read for an earlier match.
void AI::ReadTuning(const platform::SocketObject& extra, PlayerAIRules::Tuning& t) {
    ReadInt(extra, "MMR_AI_UPGRADE_START", t.playerPower_AIUpgradeStart);
    ReadInt(extra, "MMR_QTE_ALWAYS_SUCCEED", t.playerPower_QteAlwaysSucceed);
    ReadInt(extra, "MMR_USE_ITEMS", t.playerPower_UseItems);
    ReadInt(extra, "MMR_MIN_TIME_TO_WAIT_BETWEEN_HEROES", t.playerPower_MinTimeBetweenMoves);
    ReadInt(extra, "MAX_MMR_AI_IS_WEAK", t.playerPower_AI_IsWeak);
    ReadInt(extra, "NB_HERO_TO_MOVE_WHEN_WEAK", t.playerPower_NbHeroToMove_Weak);
    ReadInt(extra, "MAX_MMR_AI_IS_VERY_WEAK", t.playerPower_AI_IsVeryWeak);
    ReadInt(extra, "NB_HERO_TO_MOVE_WHEN_VERY_WEAK", t.playerPower_NbHeroToMove_VeryWeak);
    ReadNumber(extra, "QTE_MIN_SUCCESS_PERCENTAGE", t.minQTESuccess);
    ReadNumber(extra, "MIN_TIME_TO_WAIT_BETWEEN_HEROES", t.minTimeToWaitBetweenHero);
    ReadNumber(extra, "MAX_TIME_TO_WAIT_BETWEEN_HEROES", t.maxTimeToWaitBetweenHero);
    ReadNumber(extra, "MIN_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL",
               t.minTimeToWaitBetweenHeroTutorial);
    ReadNumber(extra, "MAX_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL",
               t.maxTimeToWaitBetweenHeroTutorial);
    ReadNumber(extra, "CARRY_FOCUS_HERO_WEIGHT", t.carryFocusHeroWeight);
}

void AI::OnEndGame() {
    core::Log::Info(kLog, "AI: the match is over, back to the lobby");
    if (backToLobby.isRunning()) {
        StopCoroutine(backToLobby);
    }
    backToLobby = StartCoroutine(BackToLobbyAtTheMatchEnd());
}

engine::Routine AI::BackToLobbyAtTheMatchEnd() {
    // The server closes the match as soon as the winner's client reports its end, while the
    // move that ended it may still play back here: the match scene reaches that end (its
    // result shown) before the lobby replaces it, within a bound of game time.
    for (float waited = 0.0f; waited < kMatchEndPlaybackSeconds;
         waited += engine::Time::unscaledDeltaTime()) {
        const Base_Manager* base = Base_Manager::instance.get();
        // Both flags must hold, so an ended match still waits for its end screen. Without a
        // Base_Manager there is no match to wait for and the lobby is loaded at once.
        if (base == nullptr || (base->gameIsEnd && base->endScreenShown)) {
            break;
        }
        co_await engine::NextFrame{};
    }
    backToLobby = engine::Coroutine();
    ++lobbyReturns;
    if (App* app = App::Instance.get()) {
        app->LoadScene("MainMenu", false, true);
    }
}

void AI::OnConnectionLost() {
    // Only from the lobby: in a match the session itself goes back to it.
    if (engine::SceneManager::GetSceneByName("MainMenu") == nullptr) {
        return;
    }
    if (currentCoroutineReconnect.isRunning()) {
        StopCoroutine(currentCoroutineReconnect);
    }
    currentCoroutineReconnect = StartCoroutine(CoroutineWaitForRectonnect());
}

engine::Routine AI::CoroutineWaitForRectonnect() {
    while (!AppReady()) {
        co_await engine::NextFrame{};
    }
    // Emptied before the search, so that a connection lost from then on starts a new wait instead
    // of stopping this coroutine.
    currentCoroutineReconnect = engine::Coroutine();
    SearchMatch();
}

engine::Routine AI::CoroutineResetAI(float minutes) {
    // On the wall clock: a headless bot runs its frames faster than real time, and its lobby
    // stay is a wait for people, who search in real time.
    const double until = core::Clock::Current().Now() + static_cast<double>(minutes) * 60.0;
    // The end is fixed before the loop, 600 seconds ahead for kLobbyMinutes. Only being stopped,
    // as RestartWatchdog does, calls it off.
    while (core::Clock::Current().Now() < until) {
        co_await engine::NextFrame{};
    }
    core::Log::Warning(
        kLog, "AI: nothing happened for " + std::to_string(minutes) + " min: back to the lobby");
    // Awaited rather than started on its own, so resetAI still covers the wait inside Reset and
    // can cancel it.
    co_await Reset();
}

engine::Routine AI::CoroutineResetAIInGame(float waitRatio) {
    float limit = 0.0f;
    try {
        // A turn time of 30 with a ratio of 2 gives a limit of 60 seconds. If the value cannot be
        // read the routine ends, since a limit of 0 would reset the match at the first check
        // during play.
        limit = waitRatio * GDDefines::GetFloat("TIMER_PER_TURN");
    } catch (const std::exception& e) {
        core::Log::Warning(kLog,
                           std::string("AI: no turn time, no watch of the match: ") + e.what());
        co_return;
    }
    for (;;) {
        co_await engine::WaitForSecondsRealtime(kInGameCheckSeconds);
        const Game* session = Game::Instance();
        if (session == nullptr || session->currentState != GameState::GamePlaying) {
            continue;
        }
        // The stamps' own clock (the wall clock when the frames run faster than real time).
        const float now = SocketConnectionBase::Now();
        const float sinceResponse = now - session->GetLastServerResponseTimeExceptPingPong();
        const float sinceRequest = now - session->GetLastClientRequestTimeExceptPingPong();
        // Both directions must have been silent. With a limit of 60, a response 70 seconds old and
        // a request 20 seconds old leave the match alone.
        if (sinceResponse >= limit && sinceRequest >= limit) {
            core::Log::Error(kLog,
                             "Loss of connection : no response/request since (excepted pingpong)" +
                                 std::to_string(sinceRequest));
            co_await Reset();
            co_return;
        }
    }
}

engine::Routine AI::Reset() {
    ++resets;
    while (!AppReady()) {
        co_await engine::NextFrame{};
    }
    // This coroutine is the one behind the handle. Loading the lobby leads to OnLevelLoaded and
    // RestartWatchdog, which would stop the reset itself if the handle still named it.
    resetAI = engine::Coroutine();
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        holder->DestroyGame();
    }
    if (App* app = App::Instance.get()) {
        app->LoadScene("MainMenu", false, true);
    }
    co_await engine::NextFrame{};
}

void AI::Register() {
    engine::ComponentRegistry::Register<AI>("AI").Member("canvas", &AI::canvas);
    // Both functions look at instance when called, so they can be installed before an AI has
    // woken; until then the query answers false.
    MatchEntry::InstallBotClient({&AI::SetActive, [] { return instance && instance->active; }});
}

namespace {

// The session tells the bot switch of the match's moments through its hooks.
[[maybe_unused]] const bool kHooksTaken = [] {
    MatchComputerHooks::BotSwitch part;
    part.active = [] {
        const AI* bot = AI::instance.get();
        return bot != nullptr && bot->active;
    };
    part.connectionLost = [] {
        if (AI* bot = AI::instance.get(); bot != nullptr && bot->active) {
            bot->OnConnectionLost();
        }
    };
    part.endGame = [] {
        if (AI* bot = AI::instance.get(); bot != nullptr && bot->active) {
            bot->OnEndGame();
        }
    };
    part.opponentFound = [](int32_t playerPower, const platform::SocketObject& extraDatas) {
        if (AI* bot = AI::instance.get(); bot != nullptr && bot->active) {
            bot->OnOpponentFound(playerPower, extraDatas);
        }
    };
    MatchComputerHooks::Take(part);
    return true;
}();

}  // namespace
