#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Reflectable.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "net/GameGateway.h"
#include "net/GameHistory.h"
#include "ui/scroll/QGListItem.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class QGScrollList;
class QGScrollView;
class QGTimer;

// A history record held in a row's table under "game_history".
struct GameHistoryEntry : public core::Reflectable {
    GameHistory record;
};

// One row of the own game history: the mode, both players with "Win" or "Lose" (the local
// player on the left when he played), how long ago, and the replay button when the server
// allows a replay.
class GameBarHistory : public QGListItem {
public:
    using ReplayRequest =
        std::function<void(int64_t gameID, GameGateway::OnReplayDataResult callback)>;

    engine::Ref<engine::Text> gameModeText;
    engine::Ref<engine::Text> nicknamePlayer1;
    engine::Ref<engine::Text> scorePlayer1;
    engine::Ref<engine::Text> nicknamePlayer2;
    engine::Ref<engine::Text> scorePlayer2;
    engine::Ref<engine::Text> dateText;
    engine::Ref<QGTimer> dateTimer;
    core::Color winColor{0.0f, 1.0f, 0.0f, 1.0f};
    core::Color lostColor{1.0f, 0.0f, 0.0f, 1.0f};
    // A draw (neither side won) is neither a win nor a loss.
    core::Color drawColor{0.94f, 0.76f, 0.25f, 1.0f};
    engine::Ref<engine::GameObject> replayButton;
    GameHistory gameHistory;

    GameBarHistory();

    void SetData(const core::TablePtr& objectData) override;
    void Update() override;
    // "Starting replay", the replay request, then the replay or the alert "Error".
    void Replay();

    // The replay request: the own history's by default ("PlayerGateway_getReplayFromHistory").
    ReplayRequest requestReplay;
    // Starts the replay from the fetched bytes; false when they are not a replay. By default
    // the replay session.
    std::function<bool(const GameHistory&, const core::Bytes&)> startReplay;

    // The local player's id (the left-slot rule); by default the game manager's.
    std::function<int64_t()> localPlayerID;

    // The pop-ups of Replay: the blocking "Starting replay" and its closing, and the alert of
    // a failure; by default the toolkit's.
    struct Popups {
        std::function<void(const std::string& title, const std::string& message)> block;
        std::function<void()> unblock;
        std::function<void(const std::string& title)> alert;
    };
    Popups popups;

    const engine::MethodTable& Methods() const override;
    static void Register();
};

// A row of the featured games: the same, with the featured games' replay request
// ("GameGateway_getReplay").
class GameBarTV : public GameBarHistory {
public:
    GameBarTV();
    static void Register();
};

// The own game history panel: each time it is shown it asks for the list and fills its
// scroll list with one row per match, or shows unavailablePanel when there is none.
class GameHistoryPanel : public engine::Behaviour {
public:
    using ListRequest = std::function<void(GameGateway::OnGetLastGamesTVResult callback)>;

    engine::Ref<QGScrollList> list;
    engine::Ref<QGScrollView> scrollView;
    engine::Ref<engine::GameObject> unavailablePanel;
    // The social screens' loading overlay, linked in the scene (shown while the list loads).
    engine::Ref<engine::GameObject> loadingPopup;

    GameHistoryPanel();

    void OnEnable() override;
    void RefreshHistoryList();
    // The answer of the list request.
    void OnHistoryList(bool success, const std::optional<std::vector<GameHistory>>& records);

    // The list request: the own history's by default ("PlayerGateway_getGamesHistory").
    ListRequest requestList;

    static void Register();
};

// The featured games panel: the same with the featured games' list ("GameGateway_getLastGamesTV"),
// and each showing is logged as the activity "OpenPanel" "MatchsTV".
class MatchsTV : public GameHistoryPanel {
public:
    MatchsTV();
    void OnEnable() override;
    static void Register();
};
