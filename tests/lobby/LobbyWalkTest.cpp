#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "collection/BuildMenu.h"
#include "core/Statics.h"
#include "data/HeroCollectionDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerScheduledChest.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "lobby/LaunchMenu.h"
#include "lobby/MainMenu.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"

namespace {

constexpr int32_t kHero = 111;

// The shipped boot and lobby scenes against the real local server with the shipped content: a
// player walks from the home screen to the deck, opens a hero's details, upgrades it and goes
// back home with the back key; the server's store holds the upgrade afterwards.
class LobbyWalkTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterClientComponents();
        engine::Assets::SetRoot({});
        platform::Http::SetTransport(nullptr);
        server::ServerOptions options;
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
        options.staticDir = options.contentDir;
        options.socketServers = false;
        options.threads = 4;
        server_.emplace(options);
        server_->Start("127.0.0.1", 0);
    }
    void TearDown() override {
        // The client's connections go first, so that the server's workers are free to stop.
        core::Statics::ResetAll();
        server_->Stop();
        EngineFixture::TearDown();
    }

    // Frames until done() holds, giving the server time to answer (20 s at most).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step(1.0 / 60.0);
            platform::Http::Transport().Wait(2);
        }
        return done();
    }

    template <class F>
    auto Store(F f) {
        std::lock_guard lock(server_->storage().database().mutex());
        return f(server_->storage());
    }
    std::optional<server::CardRecord> StoredCard(int32_t player) {
        return Store([&](server::Storage& s) { return s.collection().Find(player, kHero); });
    }

    std::optional<server::LocalServer> server_;
};

TEST_F(LobbyWalkTest, HomeDeckHeroUpgradeAndBackHome) {
    // An account holding the five copies the hero's second tier needs.
    const auto account = server_->CreateAccount("walker");
    Store([&](server::Storage& s) { s.collection().Grant(account.id, kHero, 4); });
    QGateway::SetDeviceID(account.token);

    engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
    ASSERT_TRUE(GameManager::instance());
    LocalSite::PointSiteAt(*GameManager::instance(), server_->rootUrl());
    ASSERT_TRUE(PumpUntil([] {
        const App* app = App::Instance.get();
        return app != nullptr && app->IsReady() && MainMenu::instance &&
               MainMenu::instance->IsLoaded() && BuildMenu::instance &&
               BuildMenu::instance->IsLoaded();
    }));
    ASSERT_EQ(PlayerData::instance()->GetSoftCurrencyBalance().validatedAmount, 500);
    // The home screen's data came from the account: its four heroes and its timed chests.
    EXPECT_EQ(HeroCollectionDatas::instance().GetHeroCollection().size(), 4u);
    EXPECT_TRUE(PlayerScheduledChest::instance().IsLoaded());

    engine::testing::UIDriver driver;
    const std::string panel = "LobbyCanvas/BuildPanel";
    const std::string deck = panel + "/Lists/Content/Deck";
    driver.Press("LobbyCanvas/Home/DeckButton");
    ASSERT_TRUE(driver.IsActive(panel));
    EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, LaunchMenu::BUILD_PANEL);
    EXPECT_EQ(driver.TextOf(deck + "/Card 111/Card/Counter/Text"), "5 / 5");

    // The card, then its upgrade button: the hero's details.
    driver.Press(deck + "/Card 111");
    driver.Press(deck + "/Card 111/SelectedCard/Selected/Upgrade");
    ASSERT_TRUE(driver.IsActive(panel + "/HeroDetails"));
    EXPECT_FALSE(driver.IsActive(panel + "/Lists"));
    EXPECT_EQ(driver.TextOf(panel + "/HeroDetails/Counter"), "5 / 5");

    driver.Press(panel + "/HeroDetails/Upgrade");
    EXPECT_EQ(PlayerData::instance()->GetSoftCurrencyBalance().validatedAmount, 400);
    EXPECT_EQ(driver.TextOf(panel + "/HeroDetails/Counter"), "0 / 15");
    ASSERT_TRUE(PumpUntil([&] {
        const auto card = StoredCard(account.id);
        return card && card->tier == 2;
    }));

    driver.Back();  // the details
    EXPECT_FALSE(driver.IsActive(panel + "/HeroDetails"));
    EXPECT_TRUE(driver.IsActive(panel + "/Lists"));
    EXPECT_EQ(driver.TextOf(deck + "/Card 111/Card/Level"), "LVL 2");
    driver.Back();  // the deck
    EXPECT_FALSE(driver.IsActive(panel));
    EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, -1);
    EXPECT_TRUE(driver.IsActive("LobbyCanvas/Home"));

    const auto card = StoredCard(account.id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tier, 2);
    EXPECT_EQ(card->quantity, 0);
    const auto player = Store([&](server::Storage& s) { return s.players().Find(account.id); });
    ASSERT_TRUE(player);
    EXPECT_EQ(player->softCurrency, 400);
}

}  // namespace
