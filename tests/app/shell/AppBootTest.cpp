// App in the real boot scene: the retry of a failed start-up, the server's message to the
// player, scene changes and the restarts after an account change.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/DailyQuestDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "economy/DailyQuestItem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/raster/SoftwareRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "lobby/GameScreenLoading.h"
#include "lobby/MainMenu.h"
#include "lobby/ScreenLoading.h"
#include "main/ClientWindow.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "match/api/GameConstants.h"
#include "net/ConnectManager.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "server/commands/CommandHelpers.h"
#include "server/gateway/CommandContext.h"
#include "server/gateway/Gateway.h"
#include "server/gateway/Reply.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

using platform::FakeHttpTransport;

class AppRecorder : public AppListener {
public:
    void OnShowStartScene() override { journal.push_back("show"); }
    void OnStartLoadLevel(int32_t index, const std::string& scene) override {
        journal.push_back("start(" + std::to_string(index) + "," + scene + ")");
    }
    void OnLevelLoaded(int32_t index, const std::string& scene) override {
        journal.push_back("loaded(" + std::to_string(index) + "," + scene + ")");
    }
    std::vector<std::string> journal;
};

class AppBootTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterClientComponents();
        engine::Assets::SetRoot({});
        fake_ = std::make_shared<FakeHttpTransport>();
        platform::Http::SetTransport(fake_);
    }

    // The boot scene as the client loads it, its site pointed at `root`; no frame has run.
    engine::Ref<App> Boot(const std::string& root = "http://gateway.test/") {
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        const engine::Ref<GameManager> manager = GameManager::instance();
        EXPECT_TRUE(manager);
        if (manager) {
            LocalSite::PointSiteAt(*manager, root);
        }
        return App::Instance;
    }

    // The boot scene and its loading screen's versus screen (none of them null when `versus`
    // is not).
    struct Loading {
        engine::Ref<App> app;
        ScreenLoading* screen = nullptr;
        GameScreenLoading* versus = nullptr;
    };
    Loading BootToTheLoadingScreen() {
        Loading loading;
        loading.app = Boot();
        EXPECT_TRUE(loading.app);
        loading.screen = loading.app ? loading.app->loadingScreen.get() : nullptr;
        EXPECT_NE(loading.screen, nullptr);
        loading.versus = loading.screen ? loading.screen->gameScreenLoading.get() : nullptr;
        return loading;
    }

    // Frames of the manual clock until done() holds; false after maxFrames.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step(1.0 / 60.0);
        }
        return done();
    }

    // Frames until done() holds, giving real requests time to be answered (10 s at most).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step(1.0 / 60.0);
            platform::Http::Transport().Wait(2);
        }
        return done();
    }

    static bool FirstLoadDone(const engine::Ref<App>& app) {
        return app && app->current == "MainMenu" && !app->currentLoad && MainMenu::instance;
    }

    static engine::Ref<PopupBlockAlert> ShownBlockAlert() {
        return PopupManager::current().As<PopupBlockAlert>();
    }

    size_t GatewayPosts() const {
        size_t posts = 0;
        for (const auto& sent : fake_->sent()) {
            posts += sent.request.url.ends_with("gateway.php") ? 1 : 0;
        }
        return posts;
    }

    std::shared_ptr<FakeHttpTransport> fake_;
};

TEST_F(AppBootTest, AFailedConnectionShowsItsReasonAndRetriesAfterFiveSecondsOfGameTime) {
    fake_->SetHandler([](const platform::HttpRequest&) {
        return FakeHttpTransport::Failure("Couldn't connect to server");
    });
    core::LogCapture log;
    const engine::Ref<App> app = Boot();
    ASSERT_TRUE(FramesUntil([] { return static_cast<bool>(ShownBlockAlert()); }));

    const engine::Ref<PopupBlockAlert> first = ShownBlockAlert();
    EXPECT_EQ(first->GetTitle(), "Connection failed");
    // The login's own reason comes with it.
    EXPECT_EQ(first->GetMessage(),
              "Failed to connect GameManager: Couldn't connect to server\nretrying in 5 seconds");
    EXPECT_EQ(app->loadAttempts, 1);
    EXPECT_EQ(app->state, AppState::Loading);
    EXPECT_EQ(GatewayPosts(), 1u);  // the login
    // Pop-ups hang under the pop-up canvas, which stays on when the boot canvas goes.
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "PopupCanvas");

    Advance(4.9);  // game time
    EXPECT_EQ(app->loadAttempts, 1);
    EXPECT_EQ(ShownBlockAlert(), first);
    EXPECT_EQ(GatewayPosts(), 1u);

    Advance(0.2);
    EXPECT_EQ(app->loadAttempts, 2);
    EXPECT_FALSE(first);  // closed when the attempt began
    ASSERT_TRUE(FramesUntil([] { return static_cast<bool>(ShownBlockAlert()); }));
    EXPECT_EQ(ShownBlockAlert()->GetMessage(),
              "Failed to connect GameManager: Couldn't connect to server\nretrying in 5 seconds");
    EXPECT_EQ(GatewayPosts(), 2u);
    EXPECT_EQ(PopupManager::popupStack().size(), 1u);  // never two alerts piled up
}

TEST_F(AppBootTest, AFailedDownloadSaysSoAndThePicturesAreQueuedFromTheTablesAsTheyStand) {
    // A server without game content logs in but refuses the download; it has no pictures.
    platform::Http::SetTransport(nullptr);
    server::ServerOptions options;
    options.socketServers = false;
    options.threads = 4;
    server::LocalServer server(options);
    server.Start("127.0.0.1", 0);
    core::LogCapture log;
    const engine::Ref<App> app = Boot(server.rootUrl());

    ASSERT_TRUE(PumpUntil([] { return static_cast<bool>(ShownBlockAlert()); }));
    EXPECT_EQ(ShownBlockAlert()->GetTitle(), "Connection failed");
    EXPECT_EQ(ShownBlockAlert()->GetMessage(),
              "Failed to retrieve data: the server refused the download\nretrying in 5 seconds");
    EXPECT_TRUE(GameManager::instance()->IsConnected());
    EXPECT_EQ(app->picturesListed, 2);  // the octopus, whatever the tables hold
    EXPECT_NE(app->state, AppState::Loaded);
    EXPECT_FALSE(app->isDone);
    // The client's connections go first, so that the server's workers are free to stop.
    core::Statics::ResetAll();
    server.Stop();
}

// Forwards to another transport and keeps the gateway commands asked for, in order.
class CommandLog : public platform::HttpTransport {
public:
    explicit CommandLog(std::shared_ptr<platform::HttpTransport> inner)
        : inner_(std::move(inner)) {}
    platform::HttpRequestId Send(platform::HttpRequest request,
                                 platform::HttpCompletion done) override {
        std::string target;
        std::string method;
        for (const auto& part : request.form.parts()) {
            if (!part.binary && part.name == "t") {
                target = part.text;
            } else if (!part.binary && part.name == "m") {
                method = part.text;
            }
        }
        if (!target.empty()) {
            commands.push_back(target + "_" + method);
        }
        return inner_->Send(std::move(request), std::move(done));
    }
    bool Cancel(platform::HttpRequestId id) override { return inner_->Cancel(id); }
    void Poll() override { inner_->Poll(); }
    void Wait(int milliseconds) override { inner_->Wait(milliseconds); }
    // The test moves the transfers on through Wait and Poll; the frame loop does not wait.
    void Progress(std::chrono::steady_clock::time_point) override {}
    size_t Pending() const override { return inner_->Pending(); }

    size_t Count(const std::string& command) const {
        return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
    }
    std::vector<std::string> commands;

private:
    std::shared_ptr<platform::HttpTransport> inner_;
};

// A server whose start-up reply lacks the defines, the heroes or the player: the client says
// which, and its retry starts again from the login.
class AppBootLackingSectionTest : public AppBootTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(AppBootLackingSectionTest, TheDownloadFailsSayingWhichAndTheRetryLogsInAgain) {
    {
        platform::Http::SetTransport(nullptr);
        auto log = std::make_shared<CommandLog>(platform::Http::SharedTransport());
        platform::Http::SetTransport(log);
        server::ServerOptions options;
        options.socketServers = false;
        options.threads = 4;
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
        server::LocalServer server(options);
        const std::string dropped = GetParam();
        server.gateway().Register(
            "DataLoader", "getAllData",
            [dropped](server::CommandContext&) {
                core::TablePtr data = core::Table::Make();
                for (const char* key : {"gddefines", "player", "heroes", "spells", "items"}) {
                    if (key != dropped) {
                        data->Set(key, core::Value::Table());
                    }
                }
                return server::Reply::Plain(
                    server::DataTable({{"success", true}, {"data", core::Value(data)}}));
            },
            server::CommandSpec{server::ReplyForm::Plain, true});
        server.Start("127.0.0.1", 0);
        core::LogCapture capture;
        const engine::Ref<App> app = Boot(server.rootUrl());

        ASSERT_TRUE(PumpUntil([] { return static_cast<bool>(ShownBlockAlert()); }));
        EXPECT_EQ(ShownBlockAlert()->GetMessage(),
                  "Failed to retrieve data: the reply lacks the "
                  "section \"" +
                      dropped + "\"\nretrying in 5 seconds");
        EXPECT_NE(app->state, AppState::Loaded);
        EXPECT_EQ(log->Count("DataLoader_getAllData"), 1u);
        const size_t logins = log->Count("AccountGateway_LogIn");
        EXPECT_EQ(logins, 1u);

        Advance(5.1);
        EXPECT_EQ(app->loadAttempts, 2);
        ASSERT_TRUE(PumpUntil([&] { return log->Count("DataLoader_getAllData") == 2u; }));
        EXPECT_EQ(log->Count("AccountGateway_LogIn"), 2u);
        // The login comes before the download again.
        const auto second = std::find(log->commands.rbegin(), log->commands.rend(),
                                      std::string("DataLoader_getAllData"));
        EXPECT_NE(std::find(second, log->commands.rend(), std::string("AccountGateway_LogIn")),
                  log->commands.rend());
        ASSERT_TRUE(PumpUntil([] { return static_cast<bool>(ShownBlockAlert()); }));
        EXPECT_NE(ShownBlockAlert()->GetMessage().find(dropped), std::string::npos);
        core::Statics::ResetAll();
        server.Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, AppBootLackingSectionTest,
                         ::testing::Values("gddefines", "heroes", "player"));

TEST_F(AppBootTest, AServerMessageShowsTheLocalisedTextOfAKeyAndPlainTextAsItCame) {
    fake_->Hold(true);  // the start-up waits for its login for ever
    const engine::Ref<App> app = Boot();
    Frames(2);
    TextManager::dictionaryUI["_ALERT_SEASON"] = "The season ends tonight";

    struct Case {
        const char* title;
        const char* message;
        const char* shownTitle;
        const char* shownMessage;
    };
    for (const Case& c : {
             Case{"_ALERT_SEASON", "Come back soon", "The season ends tonight", "Come back soon"},
             Case{"Plain words", "_ALERT_SEASON", "Plain words", "The season ends tonight"},
         }) {
        const core::Value reply = core::Value::Table(
            {{"success", true},
             {"alert_player", core::Value::Table({{"title", c.title}, {"message", c.message}})}});
        bool callback = false;
        QGateway::Instance().Dispatch(reply, [&callback](const core::Value&) { callback = true; });
        EXPECT_TRUE(callback);

        const engine::Ref<PopupAlert> alert = PopupManager::current().As<PopupAlert>();
        ASSERT_TRUE(alert) << c.title;
        EXPECT_EQ(alert->GetTitle(), c.shownTitle);
        EXPECT_EQ(alert->GetMessage(), c.shownMessage);
        alert->Close();
        Frames(1);
    }
}

TEST_F(AppBootTest, ASceneLoadAskedForWhileAnotherRunsStopsItAndStartsFromTheSceneRecorded) {
    fake_->Hold(true);
    const engine::Ref<App> app = Boot();
    ASSERT_TRUE(FramesUntil([&] { return FirstLoadDone(app); }));
    AppRecorder recorder;
    app->AddListener(&recorder);

    app->LoadScene("UiDemo", false, true);
    const engine::Coroutine first = app->currentLoad;
    ASSERT_TRUE(first.isRunning());
    Frames(1);  // the lobby is on its way out
    app->LoadScene("MainMenu", false, true);
    EXPECT_FALSE(first.isRunning());

    // The lobby comes back and is shown once its data has been handed over (the held
    // transport never answers, so the test hands it a reply): its camera on, the boot scene's
    // loading visuals off.
    ASSERT_TRUE(FramesUntil([&] { return FirstLoadDone(app); }));
    datatest::LoadDefines({{"SCHEDULED_CHEST_RELOAD_TIME", "number", 240},
                           {"SCHEDULED_CHEST_TYPE", "number", 6},
                           {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 60},
                           {"DESTRUCTION_CHEST_TYPE", "number", 7},
                           {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", 10}});
    const core::Value chest = core::Value::Table({{"destruction_count", 0},
                                                  {"reference_available_time", 1700000000},
                                                  {"server_time", 1700000000}});
    MainMenu::instance->OnMainMenuDatas(core::Value::Table(
        {{"player_destruction_chest", chest}, {"player_scheduled_chest", chest}}));
    ASSERT_TRUE(FramesUntil(
        [] { return MainMenu::instance && MainMenu::instance->mainCamera->enabled(); }));
    ASSERT_EQ(recorder.journal.size(), 3u);
    EXPECT_EQ(recorder.journal[0], "start(-1,UiDemo)");
    EXPECT_TRUE(recorder.journal[1].ends_with(",MainMenu)")) << recorder.journal[1];
    EXPECT_EQ(recorder.journal[2], "loaded(1,MainMenu)");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("UiDemo"), nullptr);
    int lobbies = 0;
    for (engine::Scene* scene : runtime().scenes()) {
        lobbies += scene->name() == "MainMenu" ? 1 : 0;
    }
    EXPECT_EQ(lobbies, 1);
    EXPECT_EQ(app->current, "MainMenu");
    EXPECT_FALSE(app->loadFromApp);
    EXPECT_FALSE(app->cam->activeSelf());
    EXPECT_FALSE(app->canvas->activeSelf());
    EXPECT_FALSE(app->loadingScreen->gameObject()->activeSelf());
    app->RemoveListener(&recorder);
}

TEST_F(AppBootTest, TheAccountRestartsStillDropThePlayerAfterASceneChange) {
    fake_->Hold(true);
    const engine::Ref<App> app = Boot();
    ASSERT_TRUE(FramesUntil([&] { return FirstLoadDone(app); }));
    // A scene change empties the bus.
    app->LoadScene("UiDemo", false, true);
    ASSERT_TRUE(FramesUntil([&] { return app->current == "UiDemo" && !app->currentLoad; }));
    for (const char* event :
         {App::ON_CLIK_ON_CONFIRM_CHANGE_RESULT.name, App::RELAUNCH_GAME_AFTER_LIKED.name}) {
        EXPECT_TRUE(Messenger::eventTable().contains(event)) << event;
    }

    // The game-services account change, bare: the player-data object goes.
    const engine::Ref<PlayerData> before = PlayerData::instance();
    ASSERT_TRUE(before);
    Messenger::Broadcast(App::ON_CLIK_ON_CONFIRM_CHANGE_RESULT);
    Frames(1);
    EXPECT_FALSE(before);
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();

    // The device link, as the account session runs it from a reply (inside a frame): the
    // player goes and the reloaded boot scene brings a fresh one with a new App.
    const engine::Ref<PlayerData> linked = PlayerData::instance();
    ASSERT_TRUE(linked);
    engine::Ref<ConnectManager> session = GameManager::instance()->connectManager;
    ASSERT_TRUE(session);
    bool relaunched = false;
    const auto hook = runtime().AddHook(engine::Hook::BeginFrame, [&] {
        if (!relaunched) {
            relaunched = true;
            session->RelaunchGameAfterLiked();
        }
    });
    Frames(1);
    runtime().RemoveHook(hook);
    EXPECT_TRUE(relaunched);
    EXPECT_FALSE(linked);
    EXPECT_FALSE(app);  // the old boot scene went with its App
    ASSERT_TRUE(App::Instance);
    EXPECT_TRUE(PlayerData::instance());
    EXPECT_FALSE(GameManager::instance()->IsConnected());  // the restart logs in again
}

// The versus screen of the boot scene in a small window and at the layout's reference size:
// each side's name, badge and four hero rows (face and name) and the emblem between them stand
// on the backdrop, the rows of the two sides apart, and the backdrop on the screen.
TEST_F(AppBootTest, TheVersusScreensRowsStandOnTheirBackdropInSmallAndLargeWindows) {
    const Loading loading = BootToTheLoadingScreen();
    ASSERT_NE(loading.versus, nullptr);
    App* app = loading.app.get();
    ScreenLoading* screen = loading.screen;
    GameScreenLoading* versus = loading.versus;
    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    app->SetVersusSides(true, 2, "Rival");
    app->ShowGameLoadingScreen(60, true);
    Step(1.0 / 60.0);
    const auto rectOf = [](const engine::Component* part) {
        auto* rt = part->gameObject()->GetComponent<engine::RectTransform>();
        return engine::RectTransformUtility::ScreenRect(*rt);
    };
    const auto inside = [](const core::Rect& r, const core::Rect& box) {
        return r.xMin() >= box.xMin() - 0.5f && r.xMax() <= box.xMax() + 0.5f &&
               r.yMin() >= box.yMin() - 0.5f && r.yMax() <= box.yMax() + 0.5f;
    };
    struct Size {
        int32_t width;
        int32_t height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        engine::Screen::SetResolution(size.width, size.height);
        engine::Canvas::ForceUpdateCanvases();
        const core::Rect backdrop = engine::RectTransformUtility::ScreenRect(
            *screen->versusPanel->GetComponent<engine::RectTransform>());
        EXPECT_TRUE(inside(backdrop, core::Rect(0.0f, 0.0f, static_cast<float>(size.width),
                                                static_cast<float>(size.height))));
        std::vector<std::pair<std::string, core::Rect>> parts;
        for (const GameScreenLoading::Side* side : {&versus->side1, &versus->side2}) {
            const std::string which = side == &versus->side1 ? "side 1 " : "side 2 ";
            parts.emplace_back(which + "name", rectOf(side->pseudo.get()));
            ASSERT_TRUE(side->league->gameObject()->activeInHierarchy());
            parts.emplace_back(which + "badge", rectOf(side->league.get()));
            for (size_t k = 0; k < side->heroesName.size(); ++k) {
                parts.emplace_back(which + "hero name " + std::to_string(k),
                                   rectOf(side->heroesName[k].get()));
                parts.emplace_back(which + "hero face " + std::to_string(k),
                                   rectOf(side->heroesPicture[k].get()));
            }
        }
        const engine::Text* emblem = versus->versus->GetComponentInChildren<engine::Text>();
        ASSERT_NE(emblem, nullptr);
        parts.emplace_back("emblem", rectOf(emblem));
        // The picture the window shows, kept in the test's folder.
        EXPECT_TRUE(engine::SaveFrameScreenshot("arena-versus-" + std::to_string(size.width) + "x" +
                                                    std::to_string(size.height) + ".png",
                                                ClientWindow::MakeRasterizer()));
        for (const auto& [what, r] : parts) {
            EXPECT_TRUE(inside(r, backdrop)) << what << " leaves the backdrop";
        }
        // Nothing of one side over the other side's rows or the emblem.
        for (const auto& [a, ra] : parts) {
            for (const auto& [b, rb] : parts) {
                if (a.substr(0, 6) != b.substr(0, 6) && a < b) {
                    EXPECT_FALSE(ra.Overlaps(rb)) << a << " over " << b;
                }
            }
        }
    }

    // The second showing: the deck heroes' quests come beside the rows, clear of them, each
    // apart from the others and on the screen.
    PlayerEntityDeck::instance().SetHero(111, 1);
    const auto quest = [](int32_t id) {
        return core::Value::Table({{"id", id},
                                   {"name", "q" + std::to_string(id)},
                                   {"entity_type", "hero"},
                                   {"daily_quest_type_params", 111},
                                   {"goal_value", 3}});
    };
    DailyQuestDatas::instance().dailyQuestDatas =
        core::Value::Table({{"daily_quests", core::Value::List({quest(1), quest(2), quest(3)})}})
            .AsTable();
    versus->Init(false, true, {true, 2, "Rival"});
    Step(1.0 / 60.0);
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        engine::Screen::SetResolution(size.width, size.height);
        engine::Canvas::ForceUpdateCanvases();
        std::vector<core::Rect> rows;
        for (const GameScreenLoading::Side* side : {&versus->side1, &versus->side2}) {
            for (size_t k = 0; k < side->heroesName.size(); ++k) {
                rows.push_back(rectOf(side->heroesName[k].get()));
                rows.push_back(rectOf(side->heroesPicture[k].get()));
            }
        }
        std::vector<core::Rect> quests;
        for (const auto& item : versus->dailyQuests) {
            ASSERT_TRUE(item->gameObject()->activeInHierarchy());
            quests.push_back(rectOf(item.get()));
        }
        for (size_t i = 0; i < quests.size(); ++i) {
            EXPECT_TRUE(inside(quests[i], core::Rect(0.0f, 0.0f, static_cast<float>(size.width),
                                                     static_cast<float>(size.height))))
                << "quest " << i;
            for (const core::Rect& row : rows) {
                EXPECT_FALSE(quests[i].Overlaps(row)) << "quest " << i << " over a hero row";
            }
            for (size_t j = i + 1; j < quests.size(); ++j) {
                EXPECT_FALSE(quests[i].Overlaps(quests[j])) << "quest " << i << " over " << j;
            }
        }
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    GameConstants::GAME_MODE_CURRENT = mode;
}

// The boot scene's loading screen: an online match is covered by the versus screen with its two
// sides (the first player always on side 1), a match on one device by its caption alone; each
// new load starts the bar empty.
TEST_F(AppBootTest, TheLoadingScreenShowsTheVersusScreenOnlineAndStartsEachLoadEmpty) {
    const Loading loading = BootToTheLoadingScreen();
    ASSERT_NE(loading.versus, nullptr);
    const engine::Ref<App>& app = loading.app;
    ScreenLoading* screen = loading.screen;
    GameScreenLoading* versus = loading.versus;
    ASSERT_NE(screen->versusPanel.get(), nullptr);
    EXPECT_EQ(versus->transform()->parent(), screen->versusPanel->transform());

    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    app->SetVersusSides(false, 2, "Rival");
    app->ShowGameLoadingScreen(60, true);
    Step(1.0 / 60.0);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(versus->gameObject()->activeInHierarchy());
    // The local player is the second: the opponent stands on side 1.
    EXPECT_EQ(versus->side1.pseudo->text(), "Rival");
    EXPECT_TRUE(versus->side1.heroesInGame->activeSelf());
    EXPECT_TRUE(versus->side2.heroesInGame->activeSelf());
    EXPECT_TRUE(versus->versus->activeSelf());

    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::AI;
    app->ShowGameLoadingScreen(60, true);
    EXPECT_FALSE(versus->gameObject()->activeInHierarchy());
    EXPECT_FALSE(screen->versusPanel->activeSelf());
    EXPECT_TRUE(screen->localText->activeSelf());
    GameConstants::GAME_MODE_CURRENT = mode;

    screen->SetProgress(0.7f);
    EXPECT_GT(screen->GetBarWidth(), 0.0f);
    const float height = screen->progressBar->sizeDelta().y;
    screen->ResetProgress();
    EXPECT_EQ(screen->GetBarWidth(), 0.0f);
    EXPECT_EQ(screen->progressBar->sizeDelta().y, height);
    EXPECT_FALSE(screen->IsTimerRunning());
}

}  // namespace
