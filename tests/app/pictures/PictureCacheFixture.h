/*
 * Gives picture tests a cache that works against an in-memory HTTP server and a data folder of its
 * own. A test puts bytes in served or on the device, asks the cache for a picture and then steps
 * frames. Each Frame drains the background work through Settle before it moves the clock, so
 * results do not depend on thread timing. SetUp sets the data path, the transport and the site
 * settings before it makes the cache, and TearDown lets the work finish before it deletes the
 * folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/async/BackgroundThreads.h"
#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/shell/GameManager.h"
#include "core/Color.h"
#include "engine/GameObject.h"
#include "engine/render/Texture2D.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"

namespace picturetest {

inline constexpr const char* kRoot = "http://pictures.test/root";

// A one-colour PNG.
inline core::Bytes Png(int32_t width, int32_t height, core::Color32 colour) {
    auto texture = engine::Texture2D::Create(width, height);
    texture->Fill(colour);
    const std::vector<uint8_t> png = texture->EncodeToPNG();
    return core::Bytes(png.begin(), png.end());
}

// A fresh data folder, a fake picture server behind the HTTP service, a GameManager whose site
// has a picture root (with white space around it, as scene data may have), and the cache.
// Frames wait for the background threads first, so that workers have always finished their
// disk read by the next frame of the manual clock.
class PictureCacheFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counter separates tests within one process and the process id separates processes
        // running side by side: the third test of process 4711 uses arena-pictures-4711-3.
        static std::atomic<int> serial{0};
        dataDir_ =
            std::filesystem::temp_directory_path() /
            ("arena-pictures-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        // A folder of the same name can be left from a process that ended early and whose id came
        // round again; its pictures would count as stored ones.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        platform::Files::SetPersistentDataPath(dataDir_);

        transport_ = std::make_shared<platform::FakeHttpTransport>();
        // The handler looks in served when a request arrives, so pictures added after SetUp are
        // found too. The address must match a key exactly, otherwise the reply is 404.
        transport_->SetHandler([this](const platform::HttpRequest& request) {
            ++downloads;
            const auto it = served.find(request.url);
            return it == served.end() ? platform::FakeHttpTransport::Reply(404)
                                      : platform::FakeHttpTransport::Reply(200, it->second);
        });
        platform::Http::SetTransport(transport_);

        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->config = std::make_shared<ConfigSite>();
        // The keys made by Url() have no blanks around the root, so a request matches them once
        // the cache has trimmed this value.
        game->config->url_root_image = std::string("  ") + kRoot + " \n";
        cache = MakeCache();
    }

    void TearDown() override {
        // Settling comes first, while the cache can still be reached through its instance. The
        // second wait covers work started during the engine's teardown, so that no worker uses the
        // folder while it is removed.
        Settle();
        EngineFixture::TearDown();
        BackgroundThreads::WaitIdle();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    ImageManager* MakeCache() {
        return engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>();
    }

    // Lets the workers and the versions writer finish.
    void Settle() {
        // A failed ASSERT leaves Settle alone, not its caller. Without a living cache there is no
        // writer to wait for and the second step is skipped.
        ASSERT_TRUE(BackgroundThreads::WaitIdle());
        if (engine::Ref<ImageManager> current = ImageManager::GetInstance()) {
            current->GetVersionManager()->WaitForWrites();
        }
    }

    void Frame() {
        Settle();
        Step(1.0 / 60.0);
    }

    // Frames until done() holds (true) or maxFrames passed (false).
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 30) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default of 30 frames is half a second on the manual clock.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        // Catches a condition that the last frame made true.
        return done();
    }

    static std::string Url(const std::string& category, const std::string& file) {
        return std::string(kRoot) + "/" + category + "/" + file;
    }

    void Serve(const std::string& category, const std::string& file, core::Bytes bytes) {
        served[Url(category, file)] = std::move(bytes);
    }

    // A category with slashes becomes nested folders, which is why StoreOnDevice creates the whole
    // parent path.
    std::filesystem::path LocalFile(const std::string& category, const std::string& file) const {
        return dataDir_ / "pictures" / category / file;
    }

    // Puts a picture on the device as if an earlier run had stored it.
    void StoreOnDevice(const std::string& category, const std::string& file, int32_t version,
                       const core::Bytes& bytes) {
        const std::filesystem::path path = LocalFile(category, file);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the version is recorded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        cache->SetImageVersion(category, file, version, CachedImage::FormatOfFileName(file));
    }

    std::shared_ptr<CachedImage> Request(const std::string& category, const std::string& file,
                                         int32_t version = 1) {
        return cache->GetCategory(category)->GetCachedImage(file, version, "png");
    }

    // The colour of the decoded picture's first pixel.
    static core::Color32 FirstPixel(CachedImage& entry) {
        const std::shared_ptr<engine::Texture2D> texture = entry.GetImage();
        return texture ? texture->GetPixel32(0, 0) : core::Color32(0, 0, 0, 0);
    }

    const std::filesystem::path& dataDir() const { return dataDir_; }
    platform::FakeHttpTransport& transport() { return *transport_; }

    GameManager* game = nullptr;
    ImageManager* cache = nullptr;
    std::map<std::string, core::Bytes> served;
    // Counts each request that reaches the handler, those answered with 404 included.
    int downloads = 0;

private:
    std::filesystem::path dataDir_;
    std::shared_ptr<platform::FakeHttpTransport> transport_;
};

// Alpha counts as well: the (0, 0, 0, 0) that FirstPixel returns for a missing picture differs
// from opaque black (0, 0, 0, 255).
inline bool SameColour(core::Color32 a, core::Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace picturetest
