// The session reaches the floors above it through the hosts it owns: the match's registration
// installs every one, the shipped ones act on the scene's pieces, and a call that finds its host
// missing says so.

#include <gtest/gtest.h>

#include <memory>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/MatchEntry.h"
#include "match/session/BushLootHost.h"
#include "match/session/EndGameHost.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/SessionHost.h"
#include "match/session/SessionHudHost.h"
#include "match/session/TelemetryHost.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"

namespace {

using matchtest::MiniArena;

class SessionHostsTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        arena_ = std::make_unique<MiniArena>();
        switches_ = engine::GameObject::Create("Switches")->AddComponent<GameFunctionsController>();
    }

    std::unique_ptr<MiniArena> arena_;
    GameFunctionsController* switches_ = nullptr;
};

TEST_F(SessionHostsTest, RegisteringTheMatchInstallsEveryHostOfTheSession) {
    RegisterMatchComponents();
    EXPECT_NE(SessionHost::Required("a test"), nullptr);
    EXPECT_NE(SessionHudHost::Required("a test"), nullptr);
    EXPECT_NE(EndGameHost::Required("a test"), nullptr);
    EXPECT_NE(TelemetryHost::Required("a test"), nullptr);
    EXPECT_NE(BushLootHost::Required("a test"), nullptr);
}

// The feature switch hides the aiming arrow's label, its parts and its light through the HUD's
// host, and shows them again.
TEST_F(SessionHostsTest, HidingTheArrowHidesItsLabelAndPartsAndShowingBringsThemBack) {
    auto* light = engine::GameObject::CreateUI("ArrowLight")->AddComponent<engine::Image>();
    arena_->control->goHeroArrowLight = light->gameObject();
    auto* indicator = arena_->indicator->GetComponent<engine::Image>();
    ASSERT_NE(indicator, nullptr);
    engine::Text* label = arena_->control->textHeroArrowCount.get();
    ASSERT_NE(label, nullptr);

    switches_->SetArrowHidden(true);
    EXPECT_TRUE(switches_->IsArrowHidden());
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(indicator->enabled());
    EXPECT_FALSE(light->enabled());

    switches_->SetArrowHidden(false);
    EXPECT_FALSE(switches_->IsArrowHidden());
    EXPECT_TRUE(label->enabled());
    EXPECT_TRUE(indicator->enabled());
    EXPECT_TRUE(light->enabled());
}

// A match assembled without its hosts is a wiring fault: the switch still changes, and the
// missing host is said as an error rather than skipped in silence.
TEST_F(SessionHostsTest, ACallThatFindsItsHostMissingSaysSoAsAnError) {
    SessionHudHost* shipped = SessionHudHost::Required("a test");
    ASSERT_NE(shipped, nullptr);
    SessionHudHost::Install(nullptr);
    core::Log::ExpectMessage(core::LogLevel::Error, "no session HUD host is installed");
    engine::Text* label = arena_->control->textHeroArrowCount.get();
    switches_->SetArrowHidden(true);
    SessionHudHost::Install(shipped);
    EXPECT_TRUE(switches_->IsArrowHidden());
    EXPECT_TRUE(label->enabled());
}

}  // namespace
