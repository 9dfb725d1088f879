// An account that comes back in the middle of the tutorial, as the shipped boot and lobby start
// it against the local server with the tutorial on.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/App.h"
#include "core/Rect.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "lobby/ScreenLoading.h"
#include "lobby/ShippedLobbyFixture.h"
#include "server/storage/ProgressStore.h"
#include "testing/UIDriver.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"

namespace {

class ShippedTutorialStartTest : public lobbytest::ShippedLobbyFixture {
protected:
    void SetUp() override {
        tutorial_ = true;
        ShippedLobbyFixture::SetUp();
    }

    static bool LoadingScreenShown() {
        const App* app = App::Instance.get();
        return app != nullptr && app->loadingScreen &&
               app->loadingScreen->gameObject()->activeSelf();
    }
};

// The steps whose match the lobby's PLAY button starts: the start-up takes its loading screen
// away and the player sees the lobby and the button the hand points at, whether or not a
// first-chest guide of the step shows the lobby on its own (an account without its starter
// chests has none to guide to). Only the steps that open straight on a match keep the loading
// screen for that match.
TEST_F(ShippedTutorialStartTest, AStepThatStartsFromTheLobbysPlayButtonShowsTheLobby) {
    struct Case {
        const char* what;
        int32_t mode;
        int32_t step;
    };
    const Case cases[] = {
        {"the beginner's second match", 1, 3},
        {"the beginner's seventh match", 1, 8},
        {"the advanced third match", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto account = server_->CreateAccount(
            std::string("returning-") + std::to_string(c.mode) + "-" + std::to_string(c.step));
        Store([&](server::Storage& s) {
            server::ProgressStore progress(s.database());
            progress.Start(account.id, 0);
            progress.SetTutorial(account.id, {c.mode, c.step, false});
        });
        ASSERT_TRUE(BootToLobby(account.token, [&] {
            return TutorialManager::instance().IsActive() &&
                   TutorialManager::instance().GetProgression() == c.step;
        }));
        EXPECT_TRUE(PumpUntil([] { return !LoadingScreenShown(); }))
            << "the lobby stays under the start-up's loading screen";
        // Nothing of the loading screen lies over the PLAY button.
        const TutorialMainMenu* hub = TutorialMainMenu::instance.get();
        ASSERT_TRUE(hub != nullptr && hub->playerButton);
        engine::testing::UIDriver ui(1.0 / 60.0);
        ui.Frame(1);
        const core::Rect box = engine::RectTransformUtility::ScreenRect(
            *hub->playerButton->GetComponent<engine::RectTransform>());
        const engine::GameObject* top = ui.TopMostAt(box.center());
        ASSERT_NE(top, nullptr);
        for (const engine::Transform* t = top->transform(); t != nullptr; t = t->parent()) {
            EXPECT_NE(t->gameObject()->name(), "LoadingScreen");
        }
    }
}

}  // namespace
