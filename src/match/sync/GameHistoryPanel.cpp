/*
 * Fills the match history and TV panels and starts the replay of a chosen row. A panel asks for
 * its list when enabled, wraps each record in a GameHistoryEntry inside a table, and hands the
 * tables to the scroll list; a row unpacks its table in SetData and keeps a copy of the record for
 * Replay. The sources are callable members set in the constructors, so the TV variants replace one
 * callable and inherit the rest. Answers arrive through callbacks, which check that the panel or
 * row still exists before touching it.
 */
#include "match/sync/GameHistoryPanel.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/sync/GameReplay.h"
#include "net/PlayerGateway.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/QGScrollView.h"
#include "ui/widgets/QGTimer.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

std::string Upper(std::string text) {
    // The character is taken as unsigned because toupper is undefined for negative values, which
    // bytes outside ASCII can have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The two results are given from the side being shown, so the caller swaps them for the other
// player.
void ShowResult(engine::Text* text, const std::string& win, const std::string& otherWin,
                const GameHistory::ResultColors& colors) {
    if (text == nullptr) {
        return;
    }
    text->SetText(GameHistory::ResultText(win, otherWin));
    text->color = colors.Of(win, otherWin);
}

// Tested before a popup is shown; without the templates, block and alert do nothing.
bool HasPopupTemplates() {
    return static_cast<bool>(BasicPopupTemplateBehaviour::instance());
}

}  // namespace

GameBarHistory::GameBarHistory() {
    requestReplay = [](int64_t gameID, GameGateway::OnReplayDataResult callback) {
        PlayerGateway::GetReplay(gameID, std::move(callback));
    };
    startReplay = [](const GameHistory& history, const core::Bytes& bytes) {
        std::string error;
        if (GameReplay::Start(history, bytes, true, error) == nullptr) {
            core::Log::Warning("replay", "the fetched replay does not play: " + error);
            return false;
        }
        return true;
    };
    localPlayerID = [] {
        // Without a manager the id is -1, so a record with an ordinary player id counts as not
        // being the local player's.
        const engine::Ref<GameManager> manager = GameManager::instance();
        return manager ? static_cast<int64_t>(manager->GetPlayerID()) : int64_t{-1};
    };
    // Both lambdas outlive this constructor and must see the same popup, so they share one Ref on
    // the heap. If block showed nothing, unblock finds it empty and closes nothing.
    auto blocking = std::make_shared<engine::Ref<PopupBlockAlert>>();
    popups.block = [blocking](const std::string& title, const std::string& message) {
        if (HasPopupTemplates()) {
            *blocking = PopupBlockAlert::Show(title, message, false);
        }
    };
    popups.unblock = [blocking] {
        if (PopupBlockAlert* popup = blocking->get()) {
            popup->Close();
        }
        blocking->reset();
    };
    popups.alert = [](const std::string& title) {
        if (HasPopupTemplates()) {
            PopupAlert::Show(title, "", Popup::Action{}, false);
        }
    };
}

void GameBarHistory::SetData(const core::TablePtr& objectData) {
    QGListItem::SetData(objectData);
    const core::Value entry = objectData ? objectData->Get("game_history") : core::Value();
    // A null table, a missing entry or an object of another type all end here, before the stored
    // record or a label is changed.
    const auto held = entry.AsObjectOf<GameHistoryEntry>();
    if (held == nullptr) {
        core::Log::Warning("history", "a row without a game is left empty");
        return;
    }
    gameHistory = held->record;
    // A server text is shown as it stands, never used as a format.
    ui::SetLabel(gameModeText,
                 TextManager::Tr("GAME_MODE_" + Upper(gameHistory.gameType), gameHistory.gameType));
    if (QGTimer* timer = dateTimer.get()) {
        timer->SetTimerMode(QGTimer::TimerMode::Counter);
        // The age in seconds is held at 0 or above, since a server date may lie ahead of the local
        // clock. At 1000, a match dated 940 gives 60, and one dated 1010 gives -10, which becomes
        // 0.
        const double ago = core::Clock::Current().Now() - gameHistory.date.ToUnixSeconds();
        timer->InitTimer(static_cast<float>(std::max(ago, 0.0)));
    }
    // The local player sits on the left when he played; otherwise player 2 does.
    const bool localIsPlayer1 = gameHistory.pid1 == localPlayerID();
    // From here on the widgets named Player1 mean the left side, not the record's player 1. With
    // pid1 = 7 and pid2 = 9, local player 7 puts player 1 on the left, and local player 9 puts
    // player 2 there. Name and result must be swapped together.
    const std::string& leftName =
        localIsPlayer1 ? gameHistory.nicknamePlayer1 : gameHistory.nicknamePlayer2;
    const std::string& leftWin = localIsPlayer1 ? gameHistory.winPlayer1 : gameHistory.winPlayer2;
    const std::string& rightName =
        localIsPlayer1 ? gameHistory.nicknamePlayer2 : gameHistory.nicknamePlayer1;
    const std::string& rightWin = localIsPlayer1 ? gameHistory.winPlayer2 : gameHistory.winPlayer1;
    const GameHistory::ResultColors colors{winColor, lostColor, drawColor};
    ui::SetLabel(nicknamePlayer1, leftName);
    ShowResult(scorePlayer1.get(), leftWin, rightWin, colors);
    ui::SetLabel(nicknamePlayer2, rightName);
    ShowResult(scorePlayer2.get(), rightWin, leftWin, colors);
    ui::SetShown(replayButton, gameHistory.canReplay);
}

// Reads the timer's label every frame, because that text changes as the timer runs. With the
// default wording, a label of "5m" is shown as "5m ago". While the label is empty, the date text
// stays as it was.
void GameBarHistory::Update() {
    const QGTimer* timer = dateTimer.get();
    const engine::Text* label = timer != nullptr ? timer->globalText.get() : nullptr;
    if (label != nullptr && !label->text().empty()) {
        ui::SetLabel(dateText, TextManager::Tr("_TIME_AGO_TXT", "{0} ago", label->text()));
    }
}

void GameBarHistory::Replay() {
    popups.block(TextManager::Tr("POPUP_REPLAY_STARTING_TITLE", "Starting replay"),
                 TextManager::Tr("POPUP_REPLAY_STARTING_CONTENT", "The replay will begin soon"));
    // The record is copied because SetData may give this row another match before the answer
    // arrives; the replay must start with the details of the match that was requested.
    const GameHistory history = gameHistory;
    engine::Ref<GameBarHistory> self(this);
    requestReplay(history.gameID,
                  GameGateway::OnReplayDataResult(
                      [self, history](bool success, const std::optional<core::Bytes>& bytes) {
                          if (!self) {
                              return;
                          }
                          // The waiting popup is closed before the replay starts or the alert
                          // opens, so it does not stay up over either.
                          self->popups.unblock();
                          // The order of the tests matters: the bytes are dereferenced only after
                          // a successful answer that carries them. A failed request, missing data
                          // and a replay that does not start all lead to the same alert.
                          if (!success || !bytes || !self->startReplay(history, *bytes)) {
                              self->popups.alert("Error");
                          }
                      }));
}

const engine::MethodTable& GameBarHistory::Methods() const {
    // Built on first use and linked to the list item's table, which keeps the inherited methods
    // reachable by name.
    static const engine::MethodTable table =
        engine::MethodTable(&QGListItem::Methods()).Add("Replay", &GameBarHistory::Replay);
    return table;
}

void GameBarHistory::Register() {
    // The list item base's own members are not set from scene data here, and the match's
    // registrations come without the toolkit's in its tests.
    engine::ComponentRegistry::Register<GameBarHistory>("GameBarHistory")
        .Member("gameModeText", &GameBarHistory::gameModeText)
        .Member("nicknamePlayer1", &GameBarHistory::nicknamePlayer1)
        .Member("scorePlayer1", &GameBarHistory::scorePlayer1)
        .Member("nicknamePlayer2", &GameBarHistory::nicknamePlayer2)
        .Member("scorePlayer2", &GameBarHistory::scorePlayer2)
        .Member("dateText", &GameBarHistory::dateText)
        .Member("dateTimer", &GameBarHistory::dateTimer)
        .Member("winColor", &GameBarHistory::winColor)
        .Member("lostColor", &GameBarHistory::lostColor)
        .Member("drawColor", &GameBarHistory::drawColor)
        .Member("replayButton", &GameBarHistory::replayButton);
}

// The base constructor has already set every callable, so this assignment replaces only the source
// of the replay data.
GameBarTV::GameBarTV() {
    requestReplay = [](int64_t gameID, GameGateway::OnReplayDataResult callback) {
        GameGateway::GetReplay(gameID, std::move(callback));
    };
}

void GameBarTV::Register() {
    engine::ComponentRegistry::Register<GameBarTV>("GameBarTV").Base<GameBarHistory>();
}

GameHistoryPanel::GameHistoryPanel() {
    requestList = [](GameGateway::OnGetLastGamesTVResult callback) {
        PlayerGateway::GetGamesHistory(std::move(callback));
    };
}

void GameHistoryPanel::OnEnable() {
    RefreshHistoryList();
}

// The widgets are put into their waiting state before the request goes out, so an answer that
// arrives within the call is not overwritten. The old rows are cleared too, which keeps an
// outdated list from showing if the request fails.
void GameHistoryPanel::RefreshHistoryList() {
    if (engine::GameObject* loading = loadingPopup.get()) {
        loading->SetActive(true);
    }
    if (QGScrollList* rows = list.get()) {
        rows->LoadData(std::vector<core::TablePtr>{});
    }
    if (engine::GameObject* panel = unavailablePanel.get()) {
        panel->SetActive(false);
    }
    engine::Ref<GameHistoryPanel> self(this);
    requestList(GameGateway::OnGetLastGamesTVResult(
        [self](bool success, const std::optional<std::vector<GameHistory>>& records) {
            if (self) {
                self->OnHistoryList(success, records);
            }
        }));
}

// Both outcomes hide the loading sign first. A failed answer shows the unavailable panel and
// leaves the list as the refresh cleared it.
void GameHistoryPanel::OnHistoryList(bool success,
                                     const std::optional<std::vector<GameHistory>>& records) {
    if (engine::GameObject* loading = loadingPopup.get()) {
        loading->SetActive(false);
    }
    if (!success || !records) {
        if (engine::GameObject* panel = unavailablePanel.get()) {
            panel->SetActive(true);
        }
        return;
    }
    std::vector<core::TablePtr> rows;
    rows.reserve(records->size());
    for (const GameHistory& record : *records) {
        // Each row gets its own copy of the record, so it does not depend on the answer's vector
        // after this callback returns. The key has to match the one that SetData reads.
        auto entry = std::make_shared<GameHistoryEntry>();
        entry->record = record;
        core::Value row =
            core::Value::Table({{"game_history", core::Value(core::ObjectPtr(entry))}});
        rows.push_back(row.AsTable());
    }
    if (engine::GameObject* panel = unavailablePanel.get()) {
        // A successful but empty answer also shows the panel. This has to come before the rows are
        // moved into the list below, after which their state says nothing.
        panel->SetActive(rows.empty());
    }
    if (QGScrollList* view = list.get()) {
        view->LoadData(std::move(rows));
    }
    if (QGScrollView* scroll = scrollView.get()) {
        // Comes after the loading, so that the check is made with the new rows in place.
        scroll->updateIsContentScrollable(1.0f);
    }
}

void GameHistoryPanel::Register() {
    engine::ComponentRegistry::Register<GameHistoryPanel>("GameHistoryPanel")
        .Member("list", &GameHistoryPanel::list)
        .Member("scrollView", &GameHistoryPanel::scrollView)
        .Member("unavailablePanel", &GameHistoryPanel::unavailablePanel)
        .Member("loadingPopup", &GameHistoryPanel::loadingPopup);
}

// The TV list arrives in the same result type as the player's own history, so changing the source
// is enough and the handling of the answer is inherited.
MatchsTV::MatchsTV() {
    requestList = [](GameGateway::OnGetLastGamesTVResult callback) {
        GameGateway::GetLastGamesTV(std::move(callback));
    };
}

void MatchsTV::OnEnable() {
    QGAnalytics::LogActivity("OpenPanel", core::Value("MatchsTV"));
    // The base call starts the refresh; without it the panel would open without requesting a list.
    GameHistoryPanel::OnEnable();
}

void MatchsTV::Register() {
    engine::ComponentRegistry::Register<MatchsTV>("MatchsTV").Base<GameHistoryPanel>();
}
