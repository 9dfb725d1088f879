/*
 * Tests the replay viewer, the duration label, the end panel and the fog revealers of a watched
 * match. ReplayUITest puts lambdas in place of the confirmation dialog and the lobby load; they
 * record into asked and lobbyLoads, and a test answers a question by calling one of the stored
 * callbacks. Where a replay is needed, the test first creates a GameReplay, then works the
 * ReplayUI and reads the effect on the replay, the fog flag or the revealers. The end panel is fed
 * a GameHistory directly, and the last test runs on a MiniArena with real heroes, towers and
 * cores.
 */
#include "match/replays/ReplayUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "match/replays/GameReplay.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"
#include "support/EngineFixture.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class ReplayUITest : public testsupport::EngineFixture {
protected:
    // One question put to the user. Both callbacks are kept, so a test can press either button
    // later.
    struct Asked {
        std::string title, message, positive, negative;
        std::function<void()> onPositive, onNegative;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        ui = engine::GameObject::Create("ReplayUI")->AddComponent<ReplayUI>();
        // Nothing is answered here, so the question stays open until a test calls a callback. That
        // leaves room to check that time stands still in between.
        ui->confirm = [this](const std::string& title, const std::string& message,
                             const std::string& positive, const std::string& negative,
                             std::function<void()> onPositive, std::function<void()> onNegative) {
            asked.push_back({title, message, positive, negative, onPositive, onNegative});
        };
        ui->loadLobby = [this] { ++lobbyLoads; };
        golds1 = engine::GameObject::Create("G1")->AddComponent<engine::Text>();
        golds2 = engine::GameObject::Create("G2")->AddComponent<engine::Text>();
        ui->player1Golds = golds1;
        ui->player2Golds = golds2;
    }
    void TearDown() override {
        // Puts the global time scale back even when an ASSERT ends a test early, with the scale
        // still at 0 or 2.
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    ReplayUI* ui = nullptr;
    engine::Text* golds1 = nullptr;
    engine::Text* golds2 = nullptr;
    std::vector<Asked> asked;
    int lobbyLoads = 0;
};

TEST_F(ReplayUITest, TheLeaveConfirmationPausesAndCancelResumesAtTheSpeedBefore) {
    // Starts at 2 rather than at the normal 1, so that a cancel which merely set normal speed
    // would fail the check for 2 below.
    engine::Time::SetTimeScale(2.0f);
    ui->LeaveReplayWithConfirm();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Are you sure ?");
    EXPECT_EQ(asked[0].message, "");
    EXPECT_EQ(asked[0].positive, "Leave");
    EXPECT_EQ(asked[0].negative, "Cancel");
    asked[0].onNegative();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_EQ(lobbyLoads, 0);

    // The second question is asked from speed 2 again. Leaving must end at 1, not at 2, so the
    // lobby does not run at the replay's speed.
    ui->LeaveReplayWithConfirm();
    ASSERT_EQ(asked.size(), 2u);
    asked[1].onPositive();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(lobbyLoads, 1);
}

TEST_F(ReplayUITest, AGoldRecordUpdatesOnlyItsSidesText) {
    ui->UpdatePlayerGolds(2, 75);
    EXPECT_EQ(golds1->text(), "");
    EXPECT_EQ(golds2->text(), "75");
    // The second record goes to the other side: 75 has to survive on side 2 while side 1 goes from
    // empty to 30.
    ui->UpdatePlayerGolds(1, 30);
    EXPECT_EQ(golds1->text(), "30");
    EXPECT_EQ(golds2->text(), "75");
}

TEST_F(ReplayUITest, TheWatchTogglesSetTheModeAndTheFogAndIgnoreASwitchOff) {
    ReplayContainer c;
    c.firstPlayer = 1;
    std::string error;
    auto replay = GameReplay::Create(GameHistory{}, c.Encode(), true, error);
    ASSERT_NE(replay, nullptr) << error;
    // The replay is never handed to the ui, yet the ui's calls change it: ReplayUI finds the
    // current GameReplay by itself, so the replay has to exist before the toggles are used.
    ui->SetReplayPlayerTwo(true);
    EXPECT_EQ(replay->GetMode(), GameReplay::ReplayMode::OnePlayer);
    EXPECT_EQ(replay->getTargetPlayerID(), PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(ui->fogEnabled);
    // Were false treated like true, the mode would turn to Both here instead of staying OnePlayer.
    ui->SetReplayAll(false);  // the toggle that goes off
    EXPECT_EQ(replay->GetMode(), GameReplay::ReplayMode::OnePlayer);
    ui->SetReplayAll(true);
    EXPECT_EQ(replay->GetMode(), GameReplay::ReplayMode::Both);
    EXPECT_FALSE(ui->fogEnabled);
    ui->SetReplayPlayerOne(true);
    EXPECT_EQ(replay->getTargetPlayerID(), PLAYER_ID::PLAYER_1);
    ui->SetFog(false);
    EXPECT_FALSE(ui->fogEnabled);
}

TEST(ShowGameDurationTest, TheLabelShowsMinutesAndSecondsWithTheirZeros) {
    struct Case {
        double seconds;
        const char* label;
    };
    // 545 s is 9 x 60 + 5 and gives 09.05, with both parts padded to two digits. 65.4 s is one
    // minute and 5.4 s, and the fraction does not show: 01.05.
    const Case cases[] = {{545.0, "Timer : 09.05 Round : 3"},
                          {600.0, "Timer : 10.00 Round : 3"},
                          {65.4, "Timer : 01.05 Round : 3"},
                          {0.0, "Timer : 00.00 Round : 3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShowGameDuration::Label(c.seconds, 3), c.label);
    }
}

}  // namespace

namespace {

class EndGameReplayTest : public testsupport::EngineFixture {};

TEST_F(EndGameReplayTest, TheEndPanelShowsBothPlayersWithTheirResults) {
    auto* end = engine::GameObject::Create("End")->AddComponent<EndGameReplay>();
    auto text = [](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    };
    end->nicknamePlayer1 = text("N1");
    end->nicknamePlayer2 = text("N2");
    end->scorePlayer1 = text("S1");
    end->scorePlayer2 = text("S2");
    GameHistory h;
    h.nicknamePlayer1 = "Ann";
    h.nicknamePlayer2 = "Bob";
    // The results are text, not numbers or flags. "1" against "0" gives Win and Lose; "0" on both
    // sides gives Draw.
    h.winPlayer1 = "1";
    h.winPlayer2 = "0";
    end->SetReplay(h);
    EXPECT_EQ(end->nicknamePlayer1->text(), "Ann");
    EXPECT_EQ(end->nicknamePlayer2->text(), "Bob");
    EXPECT_EQ(end->scorePlayer1->text(), "Win");
    EXPECT_EQ(end->scorePlayer1->color, end->winColor);
    EXPECT_EQ(end->scorePlayer2->text(), "Lose");
    EXPECT_EQ(end->scorePlayer2->color, end->loseColor);
    // By now the panel is also reachable through the static _instance.
    EXPECT_EQ(EndGameReplay::_instance.get(), end);

    // A draw (neither side won) in the draw's own colour on both sides.
    h.winPlayer1 = "0";
    // The same panel is filled a second time, so the earlier Win and Lose and their colours have
    // to be overwritten. winPlayer2 is still "0" from above.
    end->SetReplay(h);
    // If the two colours were equal, the loop below could not tell a draw from a loss by its
    // colour.
    EXPECT_NE(end->drawColor, end->loseColor);
    for (const engine::Text* score : {end->scorePlayer1.get(), end->scorePlayer2.get()}) {
        EXPECT_EQ(score->text(), "Draw");
        EXPECT_EQ(score->color, end->drawColor);
    }
}

}  // namespace

namespace {

class ReplayWatchTest : public matchtest::MatchFixture {};

TEST_F(ReplayWatchTest, TheWatchedSidesRevealersAreOnAndTheOthersOff) {
    matchtest::MiniArena arena;
    std::vector<engine::GameObject*> side1;
    std::vector<engine::GameObject*> side2;
    // The arena's towers come with one; the others get theirs here.
    const auto revealer = [](engine::GameObject* owner) {
        // An existing child is reused. A second one of the same name would leave it open which of
        // the two the viewer switches and which this test checks.
        if (engine::Transform* found = owner->transform()->Find("FOGRevealer")) {
            return found->gameObject();
        }
        return engine::GameObject::Create("FOGRevealer", owner->transform());
    };
    for (HeroScript* hero : arena.heroes) {
        (hero->owner == PLAYER_ID::PLAYER_1 ? side1 : side2)
            .push_back(revealer(hero->gameObject()));
    }
    for (TowerScript* tower : arena.towers) {
        (tower->owner == PLAYER_ID::PLAYER_1 ? side1 : side2)
            .push_back(revealer(tower->gameObject()));
    }
    side1.push_back(revealer(arena.core1->gameObject()));
    side2.push_back(revealer(arena.core2->gameObject()));
    Frames(1);
    ReplayContainer c;
    std::string error;
    auto replay = GameReplay::Create(GameHistory{}, c.Encode(), true, error);
    ASSERT_NE(replay, nullptr) << error;
    auto* ui = engine::GameObject::Create("ReplayUI")->AddComponent<ReplayUI>();

    ui->SetReplayPlayerTwo(true);
    EXPECT_TRUE(arena.rounds->isFogActive);
    for (engine::GameObject* r : side1) {
        // On a failure the message names the revealer's owner, since the revealers all share one
        // name.
        EXPECT_FALSE(r->activeSelf()) << r->transform()->parent()->gameObject()->name();
    }
    for (engine::GameObject* r : side2) {
        EXPECT_TRUE(r->activeSelf()) << r->transform()->parent()->gameObject()->name();
    }
    ui->SetReplayAll(true);
    EXPECT_FALSE(arena.rounds->isFogActive);
    // Side 1 was switched off above, so finding it on shows that the viewer switched it back.
    for (engine::GameObject* r : side1) {
        EXPECT_TRUE(r->activeSelf());
    }
    // Guards the loops above, which would pass without checking anything if a list were empty.
    // Each side has 4 + 1 + 1 = 6 revealers.
    EXPECT_EQ(side1.size(), side2.size());
    EXPECT_EQ(side1.size(), 6u);  // four heroes, a tower, the core
}

}  // namespace
