#include "match/sync/AI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/App.h"
#include "engine/GameObject.h"
#include "match/api/MatchEntry.h"
#include "support/EngineFixture.h"

namespace {

// The bot client's switch (App::ai) and how the shell reaches it.
class AITest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterMatchComponents();
    }
    App* MakeApp() { return engine::GameObject::Create("App")->AddComponent<App>(); }
};

TEST_F(AITest, TheBotClientSwitchRegistersItOnceAndShowsItsCanvas) {
    App* app = MakeApp();
    app->SetEnabled(false);  // the state only: its start-up does not run
    engine::GameObject* canvas = engine::GameObject::Create("BotCanvas");
    canvas->SetActive(false);
    AI* bot = engine::GameObject::Create("AI")->AddComponent<AI>();
    bot->canvas = canvas;
    const auto registrations = [&] {
        return std::count(app->listeners.begin(), app->listeners.end(), bot);
    };

    AI::SetActive(true);
    AI::SetActive(true);  // no change of the flag: nothing more
    EXPECT_TRUE(bot->active);
    EXPECT_EQ(registrations(), 1);
    EXPECT_TRUE(canvas->activeSelf());

    AI::SetActive(false);
    EXPECT_FALSE(bot->active);
    EXPECT_EQ(registrations(), 0);
    EXPECT_FALSE(canvas->activeSelf());

    // A bot that goes leaves no observer behind.
    AI::SetActive(true);
    engine::DestroyImmediate(bot->gameObject());
    EXPECT_TRUE(app->listeners.empty());
}

TEST_F(AITest, TheShellSeesTheSwitchThroughTheMatchEntry) {
    AI* bot = engine::GameObject::Create("AI")->AddComponent<AI>();
    EXPECT_FALSE(MatchEntry::IsBotActive());
    MatchEntry::SetBotActive(true);
    EXPECT_TRUE(bot->active);
    EXPECT_TRUE(MatchEntry::IsBotActive());
    MatchEntry::SetBotActive(false);
    EXPECT_FALSE(MatchEntry::IsBotActive());
}

}  // namespace
