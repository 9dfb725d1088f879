#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "net/GameHistory.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GameReplay;

// One player's panel of the replay HUD: id, nickname and score.
class ReplayPlayerInfo : public engine::Behaviour {
public:
    int64_t ID = 0;
    engine::Ref<engine::Text> nicknameText;
    engine::Ref<engine::Text> scoreText;

    void SetPlayer(int64_t playerID, const std::string& nickname, int32_t score);

    static void Register();
};

// The replay HUD of the match scene: both players and their gold, whose sight to watch, the
// speed buttons and the leave button behind a confirmation. It lives only in replays.
class ReplayUI : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    // Shows the leave confirmation: title, message, positive and negative texts and actions.
    using ConfirmPopup =
        std::function<void(const std::string& title, const std::string& message,
                           const std::string& positive, const std::string& negative,
                           std::function<void()> onPositive, std::function<void()> onNegative)>;

    static engine::Ref<ReplayUI> instance;

    ReplayUI();
    ~ReplayUI() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fills both panels from the session's container ("player1_info", "player2_info").
    void SetReplay(const GameReplay& replay);
    // The gold of side 1 in player1Golds, of any other side in player2Golds.
    void UpdatePlayerGolds(int32_t playerID, int32_t golds);
    // Each waits 1 s of scaled time.
    engine::Routine ShowVersus();
    engine::Routine ExpandTimeScaler();
    engine::Routine CollapseTimeScaler();

    // The watch toggles: true picks that view (and refreshes twice), false does nothing.
    void SetFog(bool enabled);
    void SetReplayAll(bool enable);
    void SetReplayPlayerOne(bool enable);
    void SetReplayPlayerTwo(bool enable);
    // Fog and every side's visibility and revealers after the current watch choice.
    void RefreshVisibles();

    // Pauses (time scale 0) and asks "Are you sure ?": Leave leaves, Cancel resumes at the
    // speed from before.
    void LeaveReplayWithConfirm();
    // Time scale 1, then the lobby.
    void LeaveReplay();
    void DisableUI() { uiEnabled = false; }
    void Show() {}
    void Hide() {}

    engine::Ref<engine::GameObject> replayIgUI;
    engine::Ref<engine::GameObject> visibleObject;
    engine::Ref<ReplayPlayerInfo> player1Info;
    engine::Ref<ReplayPlayerInfo> player2Info;
    float expandTime = 5.0f;
    engine::Ref<engine::Text> player1Golds;
    engine::Ref<engine::Text> player2Golds;
    engine::Ref<engine::GameObject> originalGoldsButton;
    engine::Ref<engine::GameObject> playerGoldsContainer;
    bool uiEnabled = true;
    bool fogEnabled = false;

    // The watch toggles, the leave button and the speed by name, for the scene's controls.
    const engine::MethodTable& Methods() const override;

    // The pop-up of the leave confirmation (the default template's small confirmation); tests
    // put their own.
    ConfirmPopup confirm;
    // Loads the lobby; by default the application's "MainMenu" with the loading screen.
    std::function<void()> loadLobby;

    static void Register();

private:
    void RefreshSide(PLAYER_ID side, const GameReplay* replay);
};

// The panel shown when a replayed match is over: both players with "Win" or "Lose", watch
// again and leave.
class EndGameReplay : public engine::Behaviour {
public:
    static engine::Ref<EndGameReplay> _instance;

    EndGameReplay();
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> visibleObject;
    engine::Ref<engine::Text> nicknamePlayer1;
    engine::Ref<engine::Text> nicknamePlayer2;
    engine::Ref<engine::Text> scorePlayer1;
    engine::Ref<engine::Text> scorePlayer2;
    core::Color winColor{0.0f, 1.0f, 0.0f, 1.0f};
    core::Color loseColor{1.0f, 0.0f, 0.0f, 1.0f};
    // A draw (neither side won) is neither a win nor a loss.
    core::Color drawColor{0.94f, 0.76f, 0.25f, 1.0f};
    GameHistory gameHistory;

    void Show();
    void Hide();
    void SetReplay(const GameHistory& history);
    // Time scale 1, then the replay HUD leaves.
    void Leave();
    // Watches the same match again from the kept inflated bytes, at time scale 1.
    void Replay();

    const engine::MethodTable& Methods() const override;
    static void Register();
};

// On the replay's speed buttons: each sets the game's time scale to its own value.
class ReplayTimerScaler : public engine::Behaviour {
public:
    void SetTimeScale(float timescale);
    const engine::MethodTable& Methods() const override;
    static void Register();
};

// A label with the match's duration and round: "Timer : 09.05 Round : 3".
class ShowGameDuration : public engine::Behaviour {
public:
    float GameStartTime = 0.0f;
    double GameDuration = 0.0;
    int32_t turnNumber = 0;

    void Init();
    double GetGameDuration() const { return GameDuration; }
    void SetTurnNumber(int32_t value) { turnNumber = value; }
    void Update() override;
    // The label for a duration in seconds and a round.
    static std::string Label(double seconds, int32_t turn);

    static void Register();
};
