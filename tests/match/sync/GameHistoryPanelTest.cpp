/*
 * Drives a history row and the panel that asks for the list, with lambdas in place of the game
 * gateway, the replay start and the popups. The fixture builds a row with its labels, a local
 * player id of 7 and popups that write to one shared log, and wraps a record in the table that
 * SetData takes. Each test sets the hooks and fields first, then calls SetData, Replay or
 * SetActive, and reads back label texts, active flags and the log. Only the date test has to step
 * frames, because its text passes through a timer.
 */
#include "match/replays/GameHistoryPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/widgets/QGTimer.h"

namespace {

class GameHistoryPanelTest : public testsupport::EngineFixture {
protected:
    engine::Text* NewText(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    // The popup lambdas capture the fixture, so a row is usable only while its test runs. Rows
    // made in one test all write to the same log.
    GameBarHistory* NewRow() {
        auto* row = engine::GameObject::Create("Row")->AddComponent<GameBarHistory>();
        row->gameModeText = NewText("Mode");
        row->nicknamePlayer1 = NewText("N1");
        row->scorePlayer1 = NewText("S1");
        row->nicknamePlayer2 = NewText("N2");
        row->scorePlayer2 = NewText("S2");
        row->dateText = NewText("Date");
        row->replayButton = engine::GameObject::Create("ReplayButton");
        // This id decides the sides: a record whose pid1 is 7 keeps player 1 on the left, while
        // one with 42 puts player 2 there.
        row->localPlayerID = [] { return int64_t{7}; };
        row->popups.block = [this](const std::string& title, const std::string& message) {
            shown.push_back("block:" + title + "/" + message);
        };
        row->popups.unblock = [this] { shown.push_back("unblock"); };
        row->popups.alert = [this](const std::string& title) { shown.push_back("alert:" + title); };
        return row;
    }
    // The row finds its record under the key "game_history", as a shared entry object and not as
    // plain table fields.
    static core::TablePtr RowData(const GameHistory& record) {
        auto entry = std::make_shared<GameHistoryEntry>();
        entry->record = record;
        return core::Value::Table({{"game_history", core::Value(core::ObjectPtr(entry))}})
            .AsTable();
    }
    // The two win flags are passed separately, as text, because a draw is "0" on both sides and
    // could not be told by one flag.
    static GameHistory Record(int64_t pid1, const std::string& win1, const std::string& win2,
                              bool canReplay) {
        GameHistory h;
        // The id is larger than 32 bits can hold; cut to 32 bits it would become 705032705, and
        // the check of the requested id in the replay test would fail.
        h.gameID = 5000000001LL;
        h.gameType = "ranked";
        h.pid1 = pid1;
        h.nicknamePlayer1 = "Ann";
        h.nicknamePlayer2 = "Bob";
        h.winPlayer1 = win1;
        h.winPlayer2 = win2;
        h.canReplay = canReplay;
        // Three hours (10800 s) before the fixture's clock start, which is why the date test looks
        // for a "3" in the timer's text.
        h.date = core::Date::FromUnixSeconds(kWallClockStart - 3 * 3600);
        return h;
    }

    // Popup calls in the order they happened, the three kinds in one list so that their order can
    // be compared too.
    std::vector<std::string> shown;
};

TEST_F(GameHistoryPanelTest, TheLocalPlayerSitsLeftWithTheResultsInTheirColours) {
    struct Case {
        int64_t pid1;
        const char* left;
        const char* leftResult;
        const char* right;
        const char* rightResult;
    };
    // Bob wins in both cases (flags "0" and "1"); only pid1 changes, so the second case shows
    // names and results changing sides together.
    const Case cases[] = {
        {7, "Ann", "Lose", "Bob", "Win"},   // the local player was player 1
        {42, "Bob", "Win", "Ann", "Lose"},  // a featured match of two others: player 2 left
    };
    for (const Case& c : cases) {
        GameBarHistory* row = NewRow();
        row->SetData(RowData(Record(c.pid1, "0", "1", true)));
        EXPECT_EQ(row->nicknamePlayer1->text(), c.left) << c.pid1;
        EXPECT_EQ(row->scorePlayer1->text(), c.leftResult) << c.pid1;
        EXPECT_EQ(row->nicknamePlayer2->text(), c.right) << c.pid1;
        EXPECT_EQ(row->scorePlayer2->text(), c.rightResult) << c.pid1;
        // The losing label is the left one in the first case and the right one in the second, so
        // the colour has to follow the result and not the side.
        const engine::Text* lost =
            std::string(c.leftResult) == "Lose" ? row->scorePlayer1.get() : row->scorePlayer2.get();
        EXPECT_EQ(lost->color, row->lostColor);
        EXPECT_EQ(row->gameModeText->text(), "ranked");  // no localised mode: the server's name
    }
}

TEST_F(GameHistoryPanelTest, AGameNeitherSideWonReadsDrawOnBothSides) {
    GameBarHistory* row = NewRow();
    row->SetData(RowData(Record(7, "0", "0", true)));
    EXPECT_EQ(row->scorePlayer1->text(), "Draw");
    EXPECT_EQ(row->scorePlayer2->text(), "Draw");
}

TEST_F(GameHistoryPanelTest, TheReplayButtonShowsOnlyWhenTheServerAllowsAReplay) {
    for (bool canReplay : {true, false}) {
        // A new row for each value, so the button state left by the first pass cannot satisfy the
        // second.
        GameBarHistory* row = NewRow();
        row->SetData(RowData(Record(7, "1", "0", canReplay)));
        EXPECT_EQ(row->replayButton->activeSelf(), canReplay);
    }
}

TEST_F(GameHistoryPanelTest, TheDateReadsTheTimersTextAgo) {
    GameBarHistory* row = NewRow();
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<QGTimer>();
    timer->globalText = NewText("TimerText");
    row->dateTimer = timer;
    row->SetData(RowData(Record(7, "1", "0", true)));
    Step(0.1);
    Step(0.1);  // the row reads the text the timer wrote
    // With an empty timer text the next check would accept a bare " ago", so the test stops here
    // instead.
    ASSERT_FALSE(timer->globalText->text().empty());
    EXPECT_EQ(row->dateText->text(), timer->globalText->text() + " ago");
    EXPECT_NE(timer->globalText->text().find("3"), std::string::npos) << timer->globalText->text();
}

TEST_F(GameHistoryPanelTest, AReplayStartsFromTheFetchedBytesOrEndsInError) {
    struct Case {
        bool success;
        bool hasBytes;
        bool starts;
        std::vector<std::string> popups;
    };
    const std::string block = "block:Starting replay/The replay will begin soon";
    // Unblock comes before the alert in each failing case. The second case has good bytes but a
    // start that is refused; the last two never reach the start, so their starts value plays no
    // part.
    const Case cases[] = {
        {true, true, true, {block, "unblock"}},
        {true, true, false, {block, "unblock", "alert:Error"}},
        {false, false, true, {block, "unblock", "alert:Error"}},
        {true, false, true, {block, "unblock", "alert:Error"}},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and would otherwise carry the popups of the case before.
        shown.clear();
        GameBarHistory* row = NewRow();
        row->SetData(RowData(Record(7, "1", "0", true)));
        int64_t asked = 0;
        int started = 0;
        // The answer is given inside the request itself, so Replay has run its whole course when
        // it returns and the captured locals are still alive.
        row->requestReplay = [&](int64_t id, GameGateway::OnReplayDataResult callback) {
            asked = id;
            callback(c.success,
                     c.hasBytes ? std::optional<core::Bytes>(core::Bytes{1, 2}) : std::nullopt);
        };
        row->startReplay = [&](const GameHistory& history, const core::Bytes& bytes) {
            ++started;
            EXPECT_EQ(history.nicknamePlayer1, "Ann");
            EXPECT_EQ(bytes, (core::Bytes{1, 2}));
            return c.starts;
        };
        row->Replay();
        EXPECT_EQ(asked, 5000000001LL);
        EXPECT_EQ(shown, c.popups);
        EXPECT_EQ(started, c.success && c.hasBytes ? 1 : 0);
    }
}

TEST_F(GameHistoryPanelTest, ThePanelShowsItsUnavailableNoteWithoutRows) {
    struct Case {
        bool success;
        std::optional<std::vector<GameHistory>> records;
        bool unavailable;
    };
    // A failed request, a success without a list and a success with an empty list must look the
    // same to the player; one record is enough to hide the note.
    const Case cases[] = {
        {false, std::nullopt, true},
        {true, std::nullopt, true},
        {true, std::vector<GameHistory>{}, true},
        {true, std::vector<GameHistory>{Record(7, "1", "0", true)}, false},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Panel");
        // The panel asks for its list when it becomes active, so it stays inactive until its
        // objects and requestList are set.
        object->SetActive(false);
        auto* panel = object->AddComponent<GameHistoryPanel>();
        panel->unavailablePanel = engine::GameObject::Create("Unavailable");
        panel->loadingPopup = engine::GameObject::Create("Loading");
        // The callback is kept instead of answered at once, which lets the test see the loading
        // popup between request and answer.
        GameGateway::OnGetLastGamesTVResult pending;
        panel->requestList = [&](GameGateway::OnGetLastGamesTVResult callback) {
            pending = std::move(callback);
        };
        object->SetActive(true);  // shown: the list is asked for
        ASSERT_TRUE(pending);
        EXPECT_TRUE(panel->loadingPopup->activeSelf());
        EXPECT_FALSE(panel->unavailablePanel->activeSelf());
        pending(c.success, c.records);
        EXPECT_FALSE(panel->loadingPopup->activeSelf());
        EXPECT_EQ(panel->unavailablePanel->activeSelf(), c.unavailable);
    }
}

}  // namespace
