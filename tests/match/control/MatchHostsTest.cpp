// The match hands the control, its HUD and the move stream's playback their hosts as it
// registers its components; a registry left without its host says so instead of skipping the
// arena's towers in silence.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudHost.h"
#include "match/hosts/MatchControlHost.h"
#include "match/hosts/MatchHudHost.h"
#include "match/replays/MatchPlaybackHost.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"

namespace {

using matchtest::MiniArena;

class MatchHostsTest : public matchtest::MatchFixture {};

TEST_F(MatchHostsTest, TheRegisteredMatchGivesTheControlTheHudAndThePlaybackTheirHosts) {
    core::LogCapture log;
    EXPECT_EQ(ControlHost::Required("a test"), &MatchControlHost::Shared());
    EXPECT_EQ(HudHost::Required("a test"), &MatchHudHost::Shared());
    auto* receiver = engine::GameObject::Create("Sync")->AddComponent<NetSync_ReceiveAndPlay>();
    MiniArena arena;
    Frames(1);
    EXPECT_EQ(receiver->Host(), &MatchPlaybackHost::Shared());
    // Through the host, the registry lists the arena's towers in their order.
    ASSERT_EQ(arena.control->towerList.size(), arena.towers.size());
    for (size_t i = 0; i < arena.towers.size(); ++i) {
        EXPECT_EQ(arena.control->towerList[i].get(), arena.towers[i]);
    }
    EXPECT_EQ(log.Count(core::LogLevel::Error), 0u);
}

TEST_F(MatchHostsTest, ARegistryWithoutItsHostSaysSoAndListsNoTower) {
    core::LogCapture log;
    MiniArena arena;
    ControlHost::Install(nullptr);
    Frames(1);
    ControlHost::Install(&MatchControlHost::Shared());
    EXPECT_TRUE(
        log.Contains(core::LogLevel::Error, "the registry's set-up: no control host is installed"));
    EXPECT_TRUE(arena.control->towerList.empty());
}

}  // namespace
