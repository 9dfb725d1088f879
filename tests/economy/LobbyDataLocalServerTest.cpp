// The home screen's daily quests, the spell shop and the top teams against the real local
// server: the client's gateway over loopback, the server deciding and storing.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/shell/GameManager.h"
#include "core/Clock.h"
#include "data/ChestDatas.h"
#include "data/CurrencyBalance.h"
#include "data/DailyQuestDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerSpellsDatas.h"
#include "economy/DailyQuestItem.h"
#include "economy/DataNewsPopups.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupDailyQuest.h"
#include "economy/SpellShopMainMenu.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/MainMenu.h"
#include "lobby/WelcomeRanking.h"
#include "net/DataLoader.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "server/commands/DailyQuests.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/storage/EconomyStore.h"
#include "server/storage/QuestStore.h"
#include "shell/StartupSections.h"
#include "support/HttpPump.h"
#include "ui/gamepopups/GamePopupComponents.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

class LobbyDataLocalServerTest : public popuptest::PopupFixture {
protected:
    template <class F>
    auto OnServer(F f) {
        std::lock_guard lock(server->storage().database().mutex());
        return f(server->storage());
    }

    void SetUp() override {
        PopupFixture::SetUp();
        RegisterGamePopupComponents();
        RegisterStartupSections();
        // The quest pop-ups open on the quests' news.
        ListenToDataNews();
        char pattern[] = "/tmp/arena-lobby-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir = pattern;
        platform::Files::SetPersistentDataPath(dataDir);
        platform::Device::OverrideDevelopmentBuild(false);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto site = std::make_shared<ConfigSite>();
        site->androidProdVersion = "1.2.3";
        manager->config = site;

        serverClock = std::make_shared<core::ManualClock>(kWallClockStart);
        server::ServerOptions options;
        options.contentDir = contentDir;
        options.clock = serverClock;
        server = std::make_unique<server::LocalServer>(options);
        server->Start("127.0.0.1", 0);
        QGateway::InitGateway(server->rootUrl(), "gateway/", "gateway.php", "arena-test");
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        account = server->CreateAccount("ann");
        QGateway::SetDeviceID(account.token);
        OnServer([&](server::Storage& s) {
            // A player back from his first match, with 200 gold.
            s.database()
                .Prepare("UPDATE players SET nb_game = 1 WHERE id = ?")
                .Bind(account.id)
                .Run();
            const int32_t soft = s.players().Find(account.id)->softCurrency;
            return s.players().ChangeCurrencies(account.id, 200 - soft, 0);
        });
        DataLoader loader;
        loader.Load();
        ASSERT_TRUE(PumpUntil([&] { return loader.GetState() != DataLoaderState::Loading; }));
        ASSERT_EQ(loader.GetState(), DataLoaderState::Loaded);
    }
    void TearDown() override {
        server->Stop();
        server.reset();
        PopupFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    bool PumpUntil(const std::function<bool()>& done) {
        return testsupport::PumpHttpUntil([this] { Step(1.0 / 60); }, done);
    }
    // The home screen as the lobby starts it: the main-menu request and its hand-over.
    void LoadHome() {
        if (home) {
            engine::Object::Destroy(home->gameObject());
            ui.Frame(1);
        }
        home = engine::GameObject::Create("Home")->AddComponent<MainMenu>();
        home->requestMainMenuDatas = true;
        // The lobby's first data mark a starter chest as newly won: the home screen then waits
        // for its arrival on the map, which no map plays here. Its end is what asks.
        int frames = 0;
        EXPECT_TRUE(PumpUntil([&] {
            if (++frames == 600 && ChestDatas::instance().GetNewSlot() != -1) {
                home->OnNewChestAnimEnd();
            }
            return home->IsLoaded();
        }));
        ui.Frame(120);  // the cards' animations play out
    }
    // The daily-quest pop-up in front, or null.
    static PopupDailyQuest* QuestPopup() {
        return dynamic_cast<PopupDailyQuest*>(PopupManager::current().get());
    }
    static bool ResetShown(DailyQuestItem* item) {
        return item->btnReset->gameObject()->activeInHierarchy();
    }

    const std::string contentDir = (engine::Assets::SourceDir() / "content").string();
    std::filesystem::path dataDir;
    GameManager* manager = nullptr;
    MainMenu* home = nullptr;
    std::shared_ptr<core::ManualClock> serverClock;
    std::unique_ptr<server::LocalServer> server;
    server::PlayerStore::NewAccount account;
    PlayerData* player = nullptr;
};

TEST_F(LobbyDataLocalServerTest, TheNewQuestIsHighlightedAndAResetReplacesItOnTheServerOnce) {
    LoadHome();
    // The server announced a new quest: the menu opens by itself with it highlighted.
    PopupDailyQuest* popup = QuestPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 3u);
    const core::Table& held = *DailyQuestDatas::instance().GetDailyQuestDatas();
    EXPECT_EQ(held.Get("new_quest_id"), Value(0)) << "the pop-up has been shown for it";
    const auto stored = OnServer(
        [&](server::Storage& s) { return server::QuestStore(s.database()).Quests(account.id); });
    ASSERT_EQ(stored.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->items[i]->highlights, i == 2 ? 1 : 0) << i;
        EXPECT_TRUE(ResetShown(popup->items[i].get()));
    }

    // The cards lie on top of one another: the last one is in front.
    DailyQuestItem* card = popup->items[2].get();
    const std::string before = card->textName->text();
    ui.TapAt(CenterOf(card->btnReset->gameObject()));
    for (const auto& item : popup->items) {
        EXPECT_FALSE(ResetShown(item.get()));  // one reset for all cards
    }
    ASSERT_TRUE(PumpUntil([&] { return !card->loadingAnim; }));
    const std::string drawn = card->textName->text();
    EXPECT_NE(drawn, before);
    std::set<std::string> names;
    for (const auto& item : popup->items) {
        names.insert(item->textName->text());
    }
    EXPECT_EQ(names.size(), 3u) << "the drawn quest is none of those held";
    EXPECT_EQ(held.Get("can_reset"), Value(false));
    const auto after = OnServer(
        [&](server::Storage& s) { return server::QuestStore(s.database()).Quests(account.id); });
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].id, stored[0].id);
    EXPECT_EQ(after[1].id, stored[1].id);
    EXPECT_NE(after[2].id, stored[2].id);
    popup->Close();
    ui.Frame(1);

    // The lobby's next data keep the reset used up; the menu opened again shows no button.
    LoadHome();
    EXPECT_EQ(QuestPopup(), nullptr) << "no new quest, nothing opens by itself";
    popup = PopupDailyQuest::ShowMenu(Value(DailyQuestDatas::instance().GetDailyQuestDatas()), {},
                                      {}, false);
    ui.Frame(1);
    for (const auto& item : popup->items) {
        EXPECT_FALSE(ResetShown(item.get()));
    }
    EXPECT_EQ(popup->items[2]->textName->text(), drawn);
}

TEST_F(LobbyDataLocalServerTest, AFinishedMatchShowsTheQuestsThatAdvancedOnTheNextReply) {
    LoadHome();
    QuestPopup()->Close();
    ui.Frame(1);
    // The first home's last requests answered: one of their replies would take the push below
    // and show it on the home about to be replaced (a loaded machine answers them late).
    ASSERT_TRUE(PumpUntil([] { return platform::Http::Pending() == 0; }));
    // The match server counts a win for the player, as at the end of a match.
    const auto content = server::StartupContent::Load(contentDir);
    const auto made = OnServer([&](server::Storage& s) {
        server::quests::MatchOutcome win{account.id, true, {111, 112, 113, 114}, 1};
        return server::quests::CountMatch(s, *content, win, static_cast<int32_t>(kWallClockStart));
    });
    ASSERT_FALSE(made.progress.IsNull());
    server->gateway().pushes().Queue(account.id, "progress_quest", made.progress);

    LoadHome();
    // The pushed progress comes with a reply after the lobby's data, a moment later.
    EXPECT_TRUE(PumpUntil([] { return QuestPopup() != nullptr; }));
    PopupDailyQuest* progress = QuestPopup();
    ASSERT_NE(progress, nullptr);
    ASSERT_EQ(progress->items.size(), made.progress.AsList()->Count());
    // The pushed entries carry no texts: the client's own list names them.
    const core::Table& first = *made.progress.AsList()->At(0).AsTable();
    for (const Value& q :
         *DailyQuestDatas::instance().GetDailyQuestDatas()->Get("daily_quests").AsList()) {
        if (q.AsTable()->Get("id") == first.Get("id")) {
            EXPECT_EQ(progress->items[0]->textName->text(), q.AsTable()->Get("name").AsText());
        }
    }
    EXPECT_EQ(progress->items[0]->textProgress->text(),
              std::to_string(first.Get("daily_quest_progress_value").AsInt32()) + "/" +
                  std::to_string(first.Get("goal_value").AsInt32()));
}

TEST_F(LobbyDataLocalServerTest, TheSpellShopListsTheCatalogueAndItsPurchaseReachesTheServer) {
    ASSERT_EQ(PlayerSpellsDatas::instance().GetAllDatas()->Count(), 4u);
    SpellShopMainMenu* shop = SpellShopMainMenu::Create(canvas->transform());
    ui.Frame(1);
    ASSERT_EQ(shop->spellItems.size(), 4u);
    EXPECT_EQ(shop->spellItems[0]->txtCost->text(), "30");
    EXPECT_EQ(shop->spellItems[1]->txtCost->text(), "50");
    shop->IncrSpellCounter(0);
    shop->IncrSpellCounter(0);
    shop->IncrSpellCounter(1);
    EXPECT_EQ(shop->totalPrice, 110);
    shop->BuySelectedSpells();
    auto held = [&](int32_t id) {
        return OnServer([&](server::Storage& s) {
            return server::EconomyStore(s.database()).SpellCount(account.id, id);
        });
    };
    ASSERT_TRUE(PumpUntil([&] { return held(402) == 1; }));
    EXPECT_EQ(held(401), 2);
    EXPECT_EQ(
        OnServer([&](server::Storage& s) { return s.players().Find(account.id)->softCurrency; }),
        90);
    EXPECT_EQ(PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT)->GetValidatedAmount(), 90);
    EXPECT_EQ(shop->spellItems[0]->txtCounter->text(), "2") << "bought spells count as held";

    // The next lobby data bring the server's counts: the shop starts over with them.
    SpellShopMainMenu::SetHeldCounts(Value::List());
    LoadHome();
    EXPECT_EQ(SpellShopMainMenu::HeldCount(401), 2);
    EXPECT_EQ(shop->spellItems[0]->txtCounter->text(), "2");
    EXPECT_EQ(shop->spellItems[1]->txtCounter->text(), "1");
}

TEST_F(LobbyDataLocalServerTest, TheHomeRankingShowsTheServersBestTeams) {
    // A team's score is its members': one member each.
    const char* teams[] = {"Low", "Best", "Middle", "Second"};
    const int32_t points[] = {10, 900, 300, 600};
    for (int i = 0; i < 4; ++i) {
        const auto leader = server->CreateAccount(std::string("lead") + teams[i]);
        OnServer([&](server::Storage& s) {
            const auto now = static_cast<int32_t>(kWallClockStart);
            const int32_t id = s.teams().Create({teams[i], "", "opened", "FR", 0}, now);
            s.players().SetScore(leader.id, points[i]);
            return s.teams().AddMember(id, leader.id, 1, now);
        });
    }
    engine::GameObject* widget =
        engine::GameObject::CreateUI("WelcomeRanking", canvas->transform());
    auto* ranking = widget->AddComponent<WelcomeRanking>();
    engine::Ref<engine::Text>* names[] = {&ranking->textTop1, &ranking->textTop2,
                                          &ranking->textTop3};
    engine::Ref<engine::Text>* scores[] = {&ranking->scoreTop1, &ranking->scoreTop2,
                                           &ranking->scoreTop3};
    engine::Ref<engine::GameObject>* panels[] = {&ranking->panelTop1, &ranking->panelTop2,
                                                 &ranking->panelTop3};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* row = engine::GameObject::CreateUI("Row", widget->transform());
        row->SetActive(false);
        *panels[i] = row;
        *names[i] = row->AddComponent<engine::Text>();
        *scores[i] =
            engine::GameObject::CreateUI("Score", row->transform())->AddComponent<engine::Text>();
    }
    LoadHome();
    const char* const expected[][2] = {{"Best", "900"}, {"Second", "600"}, {"Middle", "300"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE((*panels[i])->activeSelf()) << i;
        EXPECT_EQ((*names[i])->text(), expected[i][0]);
        EXPECT_EQ((*scores[i])->text(), expected[i][1]);
    }
}

}  // namespace
