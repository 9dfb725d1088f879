#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/shell/AppListener.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/computer/PlayerAIRules.h"
#include "platform/socket/wire/SocketObject.h"

class App;

// The unattended bot client: with the bot mode on (the boot scene's App::ai), it searches a
// match as soon as the lobby is loaded, tells the server it is a bot, hands each match to a
// computer player tuned by what the server sends with the opponent, goes back to the lobby after
// each match and recovers from hangs with watchdogs. With the mode off it only holds the
// computer player's default tuning. A scene component of the boot scene; the first one to wake
// is the instance.
class AI : public engine::Behaviour, public AppListener {
public:
    AI();
    ~AI() override;

    static engine::Ref<AI> instance;

    void Awake() override;
    void OnDestroy() override;

    // Switching on registers the instance with App as an observer and shows its canvas;
    // switching off removes it and hides the canvas. Only a change of the flag does anything.
    // Without an instance it logs a warning.
    static void SetActive(bool active);

    void OnShowStartScene() override {}
    void OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) override;
    // Starts RoutineLevelLoaded.
    void OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) override;

    // The server's "5" while the bot mode is on: a 1-minute watchdog until the match scene, the
    // computer player (made once), its power and the tuning keys of "client_extra_data".
    void OnOpponentFound(int32_t playerPower, const platform::SocketObject& extraDatas);
    // The server confirmed the end ("10"): back to the lobby, which searches again, once the
    // match scene has reached the end itself (the last move may still play back here), or
    // after kMatchEndPlaybackSeconds.
    void OnEndGame();
    // A lost connection: in the lobby, wait for it to be loaded and search again (one wait at a
    // time).
    void OnConnectionLost();
    // Stops the running task and starts this one (none: only the stop).
    void ExecuteTask(engine::Routine task);

    // The tuning keys that "client_extra_data" carries; a number may come as an integer.
    static void ReadTuning(const platform::SocketObject& extraDatas, PlayerAIRules::Tuning& into);

    // Minutes of the watchdogs (of the wall clock: the lobby's and the one from an opponent to
    // the match scene), and the in-match one's ratio to "TIMER_PER_TURN".
    static constexpr float kLobbyMinutes = 10.0f;
    static constexpr float kOpponentFoundMinutes = 1.0f;
    static constexpr float kInGameWaitRatio = 2.0f;
    // How often the in-match watchdog looks at the traffic (unscaled seconds).
    static constexpr float kInGameCheckSeconds = 5.0f;
    // The longest the lobby waits at a match's end for the match scene to reach it (unscaled
    // seconds of game time).
    static constexpr float kMatchEndPlaybackSeconds = 60.0f;

    // The flag of the last SetActive.
    bool active = false;
    // The seed of the computer players' draws (a run's --seed), so that a seeded bot client
    // draws alike from one run to the next; unset, their default seed.
    std::optional<uint32_t> drawsSeed;
    // The computer player's thresholds and weights (the defaults unless a server sent others).
    PlayerAIRules::Tuning tuning;
    // The bot client's own canvas (scene setting; may be unset).
    engine::Ref<engine::GameObject> canvas;
    // The computer player made at an opponent found (the match scene makes a fresh one).
    engine::Ref<engine::GameObject> player;
    engine::Coroutine currentTask;
    engine::Coroutine currentCoroutineReconnect;
    // The one running watchdog: 10 minutes in the lobby, 1 minute from the opponent to the
    // match scene, the traffic watch during a match.
    engine::Coroutine resetAI;
    // Resets so far (for tests and the log).
    int32_t resets = 0;
    // The wait at a match's end before the lobby is loaded, and the returns to it so far.
    engine::Coroutine backToLobby;
    int32_t lobbyReturns = 0;

    static void Register();

private:
    void Apply(bool on);
    void RestartWatchdog(engine::Routine watchdog);
    engine::Routine RoutineLevelLoaded(std::string sceneName);
    engine::Routine CoroutineResetAI(float minutes);
    engine::Routine CoroutineResetAIInGame(float waitRatio);
    engine::Routine CoroutineWaitForRectonnect();
    engine::Routine BackToLobbyAtTheMatchEnd();
    // The common end of the watchdogs: the lobby loaded again once the application is ready.
    engine::Routine Reset();
    static void SearchMatch();
    engine::GameObject* MakeComputerPlayer() const;

    // The App it registered with (a restart brings a new one).
    engine::Ref<App> listenedApp_;
};
