// The picture cache against the local server over real HTTP: the start-up's pre-download of
// every shipped picture, then a second run that finds them all on the device.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/pictures/ImageManager.h"
#include "engine/scene/Assets.h"
#include "platform/http/CurlTransport.h"
#include "server/LocalServer.h"
#include "server/http/ImageVersionsSection.h"
#include "tests/app/pictures/PictureCacheFixture.h"

namespace {

// Counts the requests that reach the wire.
class CountingTransport : public platform::HttpTransport {
public:
    platform::HttpRequestId Send(platform::HttpRequest request,
                                 platform::HttpCompletion done) override {
        ++sent;
        return inner.Send(std::move(request), std::move(done));
    }
    bool Cancel(platform::HttpRequestId id) override { return inner.Cancel(id); }
    void Poll() override { inner.Poll(); }
    void Wait(int milliseconds) override { inner.Wait(milliseconds); }
    // The test moves the transfers on through Wait and Poll; the frame loop does not wait.
    void Progress(std::chrono::steady_clock::time_point) override {}
    size_t Pending() const override { return inner.Pending(); }

    int sent = 0;

private:
    platform::CurlTransport inner;
};

const std::string kPictures = (engine::Assets::SourceDir() / "content/pictures").string();

class PictureServerTest : public picturetest::PictureCacheFixture {
protected:
    void SetUp() override {
        PictureCacheFixture::SetUp();
        server::ServerOptions options;
        options.staticDir = (engine::Assets::SourceDir() / "content").string();
        options.socketServers = false;
        options.threads = 8;
        server_ = std::make_unique<server::LocalServer>(options);
        server_->Start("127.0.0.1", 0);
        game->config->url_root_image = server_->rootUrl() + "pictures";
        wire_ = std::make_shared<CountingTransport>();
        platform::Http::SetTransport(wire_);
        section_ = server::ImageVersionsSection(kPictures);
        ASSERT_TRUE(section_.IsList());
    }
    void TearDown() override {
        PictureCacheFixture::TearDown();
        server_->Stop();
    }

    // The start-up's walk: every picture the server lists, then a frame at a time until done.
    bool PreDownloadAll() {
        cache->LoadServerVersion(section_);
        for (const core::Value& row : *section_.AsList()) {
            const core::Table& t = *row.AsTable();
            const std::string& name = t.Get("name").AsText();
            cache->DownloadImage(t.Get("category").AsText(), name, 1,
                                 name.ends_with(".jpg") ? "jpg" : "png");
        }
        // About a second here; generous for cores shared several times over (20 s ran out at a
        // load of about seven times the cores).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!cache->IsDownloadingFinished()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            wire_->Wait(5);
            Frame();
        }
        return true;
    }

    std::unique_ptr<server::LocalServer> server_;
    std::shared_ptr<CountingTransport> wire_;
    core::Value section_;
};

TEST_F(PictureServerTest, TheSecondRunStartsFromTheStoredPicturesWithoutDownloading) {
    const size_t pictures = section_.AsList()->Count();
    ASSERT_TRUE(PreDownloadAll());
    EXPECT_EQ(wire_->sent, static_cast<int>(pictures));
    Settle();

    engine::DestroyImmediate(cache->gameObject());
    cache = MakeCache();
    ASSERT_TRUE(PreDownloadAll());
    EXPECT_EQ(cache->GetPreDownloadCount(), 0u);
    EXPECT_EQ(wire_->sent, static_cast<int>(pictures));  // nothing more went out

    // Every stored picture decodes (PNG and JPEG alike).
    for (const core::Value& row : *section_.AsList()) {
        const core::Table& t = *row.AsTable();
        auto entry = cache->GetCategory(t.Get("category").AsText())
                         ->GetCachedImage(t.Get("name").AsText(), 1, "png");
        ASSERT_TRUE(FramesUntil([&] { return !entry->IsLoading(); })) << t.Get("name").AsText();
        const auto texture = entry->GetImage();
        ASSERT_TRUE(texture) << t.Get("name").AsText();
        EXPECT_GT(texture->width(), 0);
        entry->Free();
    }
    EXPECT_EQ(wire_->sent, static_cast<int>(pictures));
}

TEST_F(PictureServerTest, ANewerServerVersionIsFetchedAgainAndRecorded) {
    ASSERT_TRUE(PreDownloadAll());
    const int before = wire_->sent;
    // One above what the shipped versions file gives it.
    const int32_t newer = cache->GetImageVersion("league", "league_1.png") + 1;
    ASSERT_GT(newer, 1);
    cache->SetImageServerVersion("league", "league_1.png", newer);
    EXPECT_FALSE(cache->IsImageStored("league", "league_1.png", "png"));
    cache->DownloadImage("league", "league_1.png", 1, "png");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!cache->IsDownloadingFinished() && std::chrono::steady_clock::now() < deadline) {
        wire_->Wait(5);
        Frame();
    }
    EXPECT_EQ(wire_->sent, before + 1);
    EXPECT_EQ(cache->GetImageVersion("league", "league_1.png"), newer);
}

}  // namespace
