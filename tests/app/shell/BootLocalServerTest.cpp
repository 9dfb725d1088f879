// The whole start-up against the local server with the real content, texts and pictures, on
// the manual clock: the boot scene to the lobby, then a second run of the client on the same
// data folder that takes its pictures from the device.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/async/BackgroundThreads.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "lobby/MainMenu.h"
#include "main/BootReport.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "match/api/GameConstants.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "platform/http/CurlTransport.h"
#include "server/LocalServer.h"
#include "server/storage/ProgressStore.h"
#include "support/EngineFixture.h"
#include "support/NoTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

namespace {

// Counts the picture requests that reach the wire. The lobby's hero figure shows a deck hero
// every 10 s of game time, which a slow run to the lobby reaches, with its face "B_" + name; the
// start-up lists that face for every hero but the clover (whose faces are the lucky and unlucky
// ones), so the clover's figure face is the one picture a run may or may not ask for: it is not
// counted.
class PictureCountingTransport : public platform::HttpTransport {
public:
    platform::HttpRequestId Send(platform::HttpRequest request,
                                 platform::HttpCompletion done) override {
        if (request.url.find("/pictures/") != std::string::npos &&
            request.url.find("/entity_hero/face_v2/B_clover.png") == std::string::npos) {
            ++pictures;
            pictureUrls.insert(request.url);
            if (failPictures) {
                // A site whose picture server is broken: answered at the next poll.
                refused.push_back(std::move(done));
                return kRefusedIds - static_cast<platform::HttpRequestId>(refused.size());
            }
        }
        return inner.Send(std::move(request), std::move(done));
    }
    bool Cancel(platform::HttpRequestId id) override { return inner.Cancel(id); }
    void Poll() override {
        inner.Poll();
        std::vector<platform::HttpCompletion> due;
        due.swap(refused);
        for (auto& done : due) {
            platform::HttpResponse response;
            response.status = 500;
            response.error = "500 Internal Server Error";
            done(response);
        }
    }
    void Wait(int milliseconds) override { inner.Wait(milliseconds); }
    // The test moves the transfers on through Wait and Poll; the frame loop does not wait.
    void Progress(std::chrono::steady_clock::time_point) override {}
    size_t Pending() const override { return inner.Pending() + refused.size(); }

    int pictures = 0;
    std::set<std::string> pictureUrls;
    bool failPictures = false;

private:
    static constexpr platform::HttpRequestId kRefusedIds = 1u << 30;
    std::vector<platform::HttpCompletion> refused;
    platform::CurlTransport inner;
};

// The start-up download fails on its first attempts (a 500, then a body that does not decode),
// answered at the next poll; everything else goes to the server.
class FailingDownloadTransport : public platform::HttpTransport {
public:
    platform::HttpRequestId Send(platform::HttpRequest request,
                                 platform::HttpCompletion done) override {
        bool download = false;
        for (const auto& part : request.form.parts()) {
            download = download || part.text.find("getAllData") != std::string::npos;
        }
        if (download && failures < 2) {
            platform::HttpResponse response;
            if (failures++ == 0) {
                response.status = 500;
                response.error = "500 Internal Server Error";
            } else {
                response.status = 200;
                const std::string junk = "not a reply";
                response.body.assign(junk.begin(), junk.end());
            }
            answers.emplace_back(std::move(done), std::move(response));
            return kFailedIds + static_cast<platform::HttpRequestId>(failures);
        }
        return inner.Send(std::move(request), std::move(done));
    }
    bool Cancel(platform::HttpRequestId id) override { return inner.Cancel(id); }
    void Poll() override {
        inner.Poll();
        std::vector<std::pair<platform::HttpCompletion, platform::HttpResponse>> due;
        due.swap(answers);
        for (auto& [done, response] : due) {
            done(response);
        }
    }
    void Wait(int milliseconds) override { inner.Wait(milliseconds); }
    // The test moves the transfers on through Wait and Poll; the frame loop does not wait.
    void Progress(std::chrono::steady_clock::time_point) override {}
    size_t Pending() const override { return inner.Pending() + answers.size(); }

    int failures = 0;

private:
    static constexpr platform::HttpRequestId kFailedIds = 1u << 30;
    std::vector<std::pair<platform::HttpCompletion, platform::HttpResponse>> answers;
    platform::CurlTransport inner;
};

struct ClientRun {
    bool lobbyReady = false;
    int pictureRequests = 0;
    size_t picturesAskedFor = 0;  // distinct pictures
    int32_t listed = 0;
    int32_t queued = 0;
    int32_t downloaded = 0;
    int32_t failed = 0;
    int32_t player = -1;
};

class BootLocalServerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto content =
            LocalSite::FindContentDir((engine::Assets::SourceDir() / "content").string());
        ASSERT_TRUE(content);
        site_ = std::make_unique<LocalSite>(*content, dataHome() / "local-server.db", Defines());
    }

    // The runs to the lobby are of new accounts, which the shipped content takes into the
    // tutorial first.
    virtual std::vector<content::DefineOverride> Defines() const {
        return testsupport::NoTutorialDefines();
    }

    void TearDown() override {
        Settle();
        EngineFixture::TearDown();
        site_->Stop();
    }

    // The picture threads and the versions file done, the preferences on disk.
    static void Settle() {
        BackgroundThreads::WaitIdle();
        if (const engine::Ref<ImageManager> images = ImageManager::GetInstance()) {
            images->GetVersionManager()->WaitForWrites();
        }
    }

    // One run of the client, from the boot scene to the lobby.
    ClientRun BootToLobby() {
        RegisterClientComponents();
        engine::Assets::SetRoot({});
        auto wire = std::make_shared<PictureCountingTransport>();
        platform::Http::SetTransport(wire);
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        LocalSite::PointSiteAt(*GameManager::instance(), site_->rootUrl());

        ClientRun run;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const engine::Ref<App> app = App::Instance;
            if (app && app->isDone && app->IsReady()) {
                run.lobbyReady = true;
                run.listed = app->picturesListed;
                run.queued = app->picturesQueued;
                run.downloaded = app->picturesDownloaded;
                run.failed = app->picturesFailed;
                break;
            }
            EXPECT_FALSE(PopupManager::current()) << PopupManager::current()->GetTitle();
            Step(1.0 / 60.0);
            wire->Wait(2);
        }
        // The pictures the lobby asks for as it starts (the shop's gold packs, a few frames
        // after it is ready) are loaded and kept on the device before the run ends: the run
        // goes on until the picture cache has been idle, with no new request, for 20 frames.
        for (int idleFrames = 0; idleFrames < 20 && std::chrono::steady_clock::now() < deadline;) {
            const int requestsBefore = wire->pictures;
            Step(1.0 / 60.0);
            wire->Wait(2);
            const engine::Ref<ImageManager> images = ImageManager::GetInstance();
            const bool idle = !images || (images->GetWaitingCount() == 0 &&
                                          images->GetCurrentThreadsCount() == 0);
            idleFrames = idle && wire->pictures == requestsBefore ? idleFrames + 1 : 0;
        }
        run.pictureRequests = wire->pictures;
        run.picturesAskedFor = wire->pictureUrls.size();
        run.player = GameManager::instance()->GetPlayerID();
        return run;
    }

    // A run of the client from the boot scene over that transport with the boot's steps printed:
    // until the lobby is ready (or `frames` frames of 1/60 s, when given), within `seconds` of
    // real time. What was printed.
    std::string PrintedBoot(const std::shared_ptr<platform::HttpTransport>& wire, double seconds,
                            int frames = 0) {
        RegisterClientComponents();
        engine::Assets::SetRoot({});
        platform::Http::SetTransport(wire);
        std::FILE* out = std::tmpfile();
        EXPECT_NE(out, nullptr);
        if (out == nullptr) {
            return {};
        }
        {
            BootReport report(out, BootReport::Clock::now());
            engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
            LocalSite::PointSiteAt(*GameManager::instance(), site_->rootUrl());
            report.Attach();
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
            for (int frame = 0; (frames > 0 ? frame < frames : !report.lobbyReady()) &&
                                std::chrono::steady_clock::now() < deadline;
                 ++frame) {
                Step(1.0 / 60.0);
                wire->Wait(2);
            }
            report.Detach();
        }
        std::rewind(out);
        std::string printed;
        for (int c; (c = std::fgetc(out)) != EOF;) {
            printed += static_cast<char>(c);
        }
        std::fclose(out);
        return printed;
    }

    std::unique_ptr<LocalSite> site_;
};

TEST_F(BootLocalServerTest, BootsToTheLobbyThenASecondRunTakesThePicturesFromTheDevice) {
    constexpr int kShopGoldOffers = 4;
    const ClientRun first = BootToLobby();
    ASSERT_TRUE(first.lobbyReady);
    EXPECT_GT(first.listed, 100);  // every league, hero, item, spell and chest picture
    EXPECT_EQ(first.queued, first.listed);
    // The listed pictures, and the shop's gold packs, which the lobby asks for as it builds the
    // shop's tiles (one per gold offer of the content). The lobby may build the tiles again
    // while a pack is still on its way, which asks for it once more.
    EXPECT_EQ(first.picturesAskedFor, static_cast<size_t>(first.listed + kShopGoldOffers));
    EXPECT_GE(first.pictureRequests, first.listed + kShopGoldOffers);
    EXPECT_EQ(first.downloaded, first.queued);
    EXPECT_EQ(first.failed, 0);
    EXPECT_GT(first.player, 0);

    // What the local site served: the content's texts, defines naming the live match server.
    EXPECT_FALSE(TextManager::dictionaryUI.empty());
    EXPECT_EQ(GDDefines::GetInt("SOCKET_GAME_PORT"), site_->server().matchPort());
    // The lobby is what is shown.
    const engine::Ref<App> app = App::Instance;
    EXPECT_EQ(app->current, "MainMenu");
    EXPECT_TRUE(MainMenu::instance->mainCamera->enabled());
    EXPECT_FALSE(app->canvas->activeSelf());
    EXPECT_TRUE(app->popupLayer->activeSelf());
    EXPECT_TRUE(app->pushNotificationObject->activeSelf());

    // A new process on the same data folder: same account, no picture fetched again.
    Settle();
    platform::Prefs::Save();
    core::Statics::ResetAll();
    const ClientRun second = BootToLobby();
    ASSERT_TRUE(second.lobbyReady);
    EXPECT_EQ(second.player, first.player);
    EXPECT_EQ(second.listed, first.listed);
    EXPECT_EQ(second.queued, 0);
    EXPECT_EQ(second.pictureRequests, 0);
}

TEST_F(BootLocalServerTest, PicturesThatAllFailAreReportedTruthfullyAndShownToThePlayer) {
    auto wire = std::make_shared<PictureCountingTransport>();
    wire->failPictures = true;
    core::LogCapture log;
    const std::string printed = PrintedBoot(wire, 30.0);

    const engine::Ref<App> app = App::Instance;
    ASSERT_TRUE(app);
    EXPECT_GT(app->picturesQueued, 100);
    EXPECT_EQ(app->picturesDownloaded, 0);
    EXPECT_EQ(app->picturesFailed, app->picturesQueued);
    EXPECT_NE(printed.find("pictures downloaded 0, failed " + std::to_string(app->picturesFailed)),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("pop-up \"Pictures missing\""), std::string::npos) << printed;
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "pictures could not be downloaded"));
    // Nothing was recorded as stored: the next start tries them again.
    EXPECT_FALSE(
        ImageManager::GetInstance()->IsImageStored("entity_hero/face_v2", "Octopus.png", "png"));
}

// The shipped client on the shipped content, as a player starts it for the first time.
// Each printed step tells its own attempt: a failed download's line has that attempt's reason,
// each retry logs in again and says so, and the attempt that succeeds says "data loaded".
TEST_F(BootLocalServerTest, EachStartUpAttemptPrintsItsOwnSteps) {
    auto wire = std::make_shared<FailingDownloadTransport>();
    core::LogCapture log;
    const std::string printed = PrintedBoot(wire, 60.0);
    EXPECT_EQ(wire->failures, 2);
    // The steps after the time stamps, in order.
    std::vector<std::string> steps;
    for (size_t at = 0; at < printed.size();) {
        const size_t end = printed.find('\n', at);
        const std::string line = printed.substr(at, end - at);
        const size_t text = line.find("] ");
        const std::string step = text == std::string::npos ? line : line.substr(text + 2);
        if (step.rfind("logged in", 0) == 0 || step.rfind("data ", 0) == 0 ||
            step.rfind("start-up attempt", 0) == 0) {
            steps.push_back(step.substr(0, step.find(" as player")));
        }
        at = end == std::string::npos ? printed.size() : end + 1;
    }
    ASSERT_EQ(steps.size(), 8u) << printed;
    EXPECT_EQ(steps[0], "logged in");
    EXPECT_EQ(steps[1].rfind("data not loaded: ", 0), 0u) << steps[1];
    EXPECT_NE(steps[1].find("500"), std::string::npos) << steps[1];
    EXPECT_EQ(steps[2], "start-up attempt 2");
    EXPECT_EQ(steps[3], "logged in");
    EXPECT_EQ(steps[4].rfind("data not loaded: ", 0), 0u) << steps[4];
    EXPECT_EQ(steps[4].find("500"), std::string::npos) << "the first attempt's reason again";
    EXPECT_NE(steps[4], steps[1]);
    EXPECT_EQ(steps[5], "start-up attempt 3");
    EXPECT_EQ(steps[6], "logged in");
    EXPECT_EQ(steps[7], "data loaded");
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "start-up failed"));
}

// The local server's store cannot be written (its data folder full; here the store made
// read-only): the server says so, and the client tells the player and does not retry.
TEST_F(BootLocalServerTest, AServerThatCannotStoreItsDataIsNamedAndNotRetried) {
    {
        server::Storage& storage = site_->server().storage();
        std::lock_guard lock(storage.database().mutex());
        storage.database().Exec("PRAGMA query_only = 1");
    }
    core::LogCapture log;
    // Past two retry periods of game time.
    const std::string printed =
        PrintedBoot(std::make_shared<platform::CurlTransport>(), 30.0, 15 * 60);
    EXPECT_NE(printed.find("pop-up \"Cannot start\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("Server error 507: The server cannot store its data"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("free some space"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("start-up attempt 2"), std::string::npos) << printed;
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "not retried"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "readonly"));
}

class FirstBootTest : public BootLocalServerTest {
protected:
    std::vector<content::DefineOverride> Defines() const override { return {}; }
};

TEST_F(FirstBootTest, ANewAccountsFirstBootGoesIntoTheTutorialsFirstMatchNotTheLobby) {
    RegisterClientComponents();
    engine::Assets::SetRoot({});
    platform::Http::SetTransport(nullptr);
    engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
    LocalSite::PointSiteAt(*GameManager::instance(), site_->rootUrl());
    const auto inFirstMatch = [] {
        const engine::Ref<App> app = App::Instance;
        const TutorialStep* step = TutorialManager::instance().GetCurrentStep();
        return app && app->current == "Game" && GameConstants::isTutorial && step != nullptr &&
               step->gameObject()->name() == "GameStep1";
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!inFirstMatch() && std::chrono::steady_clock::now() < deadline) {
        Step(1.0 / 60.0);
        platform::Http::Transport().Wait(2);
    }
    const TutorialStep* running = TutorialManager::instance().GetCurrentStep();
    ASSERT_TRUE(inFirstMatch()) << "scene " << (App::Instance ? App::Instance->current : "none")
                                << ", tutorial " << GameConstants::isTutorial << ", step "
                                << (running ? running->gameObject()->name() : "none");
    EXPECT_TRUE(GDDefines::GetBool("TUTORIAL_ENABLED"));
    const TutorialManager& tutorial = TutorialManager::instance();
    EXPECT_EQ(tutorial.GetMode(), TutorialManager::MODE_BEGINNER);
    EXPECT_EQ(tutorial.GetProgression(), 1);

    // It stays there: the lobby does not come back while the match is not played.
    for (int frame = 0; frame < 120; ++frame) {
        Step(1.0 / 60.0);
        platform::Http::Transport().Wait(1);
    }
    EXPECT_EQ(App::Instance->current, "Game");
    EXPECT_EQ(TutorialManager::instance().GetProgression(), 1);
    // The server took the beginner mode for the account.
    const int32_t player = GameManager::instance()->GetPlayerID();
    ASSERT_GT(player, 0);
    std::lock_guard lock(site_->server().storage().database().mutex());
    const auto stored =
        server::ProgressStore(site_->server().storage().database()).Tutorial(player);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mode, TutorialManager::MODE_BEGINNER);
}

}  // namespace
