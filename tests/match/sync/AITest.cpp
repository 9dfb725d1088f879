#include "match/computer/AI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/shell/App.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "match/api/MatchEntry.h"
#include "match/computer/PlayerAI.h"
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

namespace {

// The watchdog between an opponent found and the match scene counts the wall clock: frames that
// run faster than real time (a headless bot) do not wear it down.
TEST_F(AITest, TheWatchdogCountsTheWallClockNotTheFrames) {
    AI* bot = engine::GameObject::Create("AI")->AddComponent<AI>();
    core::Log::ExpectMessage(core::LogLevel::Warning, "AI: nothing happened for");
    bot->OnOpponentFound(0, platform::SocketObject());
    for (int i = 0; i < 180; ++i) {
        Step(1.0);  // three minutes of frames within one second of the wall clock
    }
    EXPECT_EQ(bot->resets, 0);
    wallClock().Advance(AI::kOpponentFoundMinutes * 60.0 + 1.0);
    Step(1.0 / 60.0);
    EXPECT_EQ(bot->resets, 1);
}

}  // namespace

namespace {

// The computer player the bot client makes draws from the run's seed when one is given (its
// aim and purchases, and its item shop apart), so that a seeded bot client draws alike from one
// run to the next; without one, from the default seed as before.
TEST_F(AITest, TheComputerPlayerOfASeededBotClientDrawsFromTheSeed) {
    AI* bot = engine::GameObject::Create("AI")->AddComponent<AI>();
    const auto draws = [](core::Random random) {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(random.Range(0, 1000));
        }
        return values;
    };
    const auto madeDraws = [&](bool items) {
        bot->OnOpponentFound(0, platform::SocketObject());
        const PlayerAI* computer = bot->player ? bot->player->GetComponent<PlayerAI>() : nullptr;
        EXPECT_NE(computer, nullptr);
        return computer == nullptr ? std::vector<int>()
                                   : draws(items ? computer->itemShop.random : computer->random);
    };
    const std::vector<int> unseeded = madeDraws(false);
    EXPECT_EQ(unseeded, draws(core::Random()));
    bot->player.reset();
    bot->drawsSeed = 17;
    EXPECT_EQ(madeDraws(false), draws(core::Random(17)));
    bot->player.reset();
    EXPECT_EQ(madeDraws(true), draws(core::Random(17 + PlayerAI::kItemDraws)));
    EXPECT_NE(madeDraws(false), unseeded);
}

}  // namespace
