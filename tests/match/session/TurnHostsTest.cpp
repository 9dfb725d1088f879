// The turn manager's hosts: where one is missing the turn manager says so in the log and leaves
// the floors above alone; with the match's hosts it reaches them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/hosts/MatchHosts.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnBoardHost.h"
#include "match/session/TurnHost.h"
#include "match/session/TurnMoveHost.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class TurnHostsTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetDefine("TIMER_PER_TURN", GDDefines::DEFINE_TYPE_FLOAT, "30");
    }
    void TearDown() override {
        InstallMatchHosts();
        MatchFixture::TearDown();
    }

    // Side 1's turn launched and its start-of-turn record closed.
    void StartLocalTurn() {
        LoadArena();
        matchtest::LaunchFirstTurn(PLAYER_ID::PLAYER_1);
        ASSERT_TRUE(rounds().isPlaying);
        ASSERT_FALSE(sync().isSamplerActive);
    }

    // The first tower's energy link, hidden, and whether it shows.
    engine::GameObject* HiddenTowerLink() {
        engine::GameObject* link = engine::GameObject::Create("Link");
        link->SetActive(false);
        for (const auto& tower : control().FullTowersList()) {
            if (!tower->IsPortal() && tower->gameObject()->activeSelf()) {
                tower->imgLinksTower = link;
                return link;
            }
        }
        return nullptr;
    }
};

TEST_F(TurnHostsTest, AMissingHostIsLoggedWhereItIsNeededAndNothingAboveIsReached) {
    // Each case: the host left out, the turn manager's step, and whether it reached the floor
    // above (given the first tower's link, hidden before the step).
    const struct {
        const char* missing;
        std::function<void()> leaveOut;
        std::function<void(Round_Manager&)> step;
        std::function<bool(const engine::GameObject& link)> reached;
    } cases[] = {
        {"turn board host", [] { TurnBoardHost::Install(nullptr); },
         [](Round_Manager& rounds) { rounds.ShowTowerLink(); },
         [](const engine::GameObject& link) { return link.activeSelf(); }},
        {"turn move host", [] { TurnMoveHost::Install(nullptr); },
         [](Round_Manager& rounds) {
             rounds.TimerTurn = 10.0f;
             rounds.InjectTimeInTimer(5);
         },
         [this](const engine::GameObject&) { return sync().isSamplerActive; }},
        {"turn host", [] { TurnHost::Install(nullptr); },
         [](Round_Manager& rounds) { rounds.Btn_EndTurn(); },
         [this](const engine::GameObject&) { return control().isEndTurnRequested; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        for (const bool installed : {false, true}) {
            SCOPED_TRACE(installed ? "installed" : "missing");
            TearDown();
            SetUp();
            StartLocalTurn();
            engine::GameObject* link = HiddenTowerLink();
            ASSERT_NE(link, nullptr);
            ASSERT_FALSE(c.reached(*link));
            InstallMatchHosts();
            if (!installed) {
                c.leaveOut();
            }
            core::LogCapture log;
            c.step(rounds());
            EXPECT_EQ(log.Contains(core::LogLevel::Error,
                                   std::string(": no ") + c.missing + " is installed"),
                      !installed);
            EXPECT_EQ(c.reached(*link), installed);
        }
    }
}

}  // namespace
