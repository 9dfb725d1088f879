#pragma once

// The shipped boot and lobby scenes against the real local server with the shipped content (by
// default without the socket servers; the tutorial off, so that new accounts reach the lobby),
// with the links the client installs at start-up: the server, a boot of the client to the lobby
// for a stored account, frames pumped until the server's answers arrive, and the server's store
// under its lock.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/async/BackgroundThreads.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "core/Statics.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "lobby/MainMenu.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/NoTutorial.h"

namespace lobbytest {

class ShippedLobbyFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterClientComponents();
        InstallClientLinks();
        engine::Assets::SetRoot({});
        platform::Http::SetTransport(nullptr);
        server::ServerOptions options;
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
        options.staticDir = options.contentDir;
        options.socketServers = socketServers_;
        options.threads = 4;
        if (!tutorial_) {
            options.defineOverrides = testsupport::NoTutorialDefines();
        }
        server_.emplace(options);
        server_->Start("127.0.0.1", 0);
    }
    void TearDown() override {
        // The picture cache's writes land in this test's data folder, not in the next one's.
        BackgroundThreads::WaitIdle();
        if (const engine::Ref<ImageManager> images = ImageManager::GetInstance()) {
            images->GetVersionManager()->WaitForWrites();
        }
        // The client's connections go first, so that the server's workers are free to stop.
        core::Statics::ResetAll();
        server_->Stop();
        EngineFixture::TearDown();
    }

    // Frames until done() holds, giving the server time to answer: 120 s at most, which a boot
    // and the lobby's picture downloads beside a loaded machine's other work may take.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step(1.0 / 60.0);
            platform::Http::Transport().Wait(2);
        }
        return done();
    }

    // Boots the client on the device of the account with `token` up to a loaded lobby, and
    // until `alsoReady` holds too; false when that does not come.
    bool BootToLobby(const std::string& token, const std::function<bool()>& alsoReady = {}) {
        QGateway::SetDeviceID(token);
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        if (!GameManager::instance()) {
            return false;
        }
        LocalSite::PointSiteAt(*GameManager::instance(), server_->rootUrl());
        // Ready and shown: when the start-up download ends before the lobby reports itself
        // ready, the start scene (the loading screen gone) comes a frame after IsReady.
        return PumpUntil([&] { return LobbyShown(alsoReady); });
    }

    // Loads the lobby again through the shell (as on the way back from a match) and waits for
    // the new one: the lobby being replaced still answers as loaded until the shell's load ends.
    bool ReloadLobby(const std::function<bool()>& alsoReady = {}) {
        App::Instance->LoadScene("MainMenu", false, true);
        return PumpUntil([&] { return LobbyShown(alsoReady); });
    }

    static bool LobbyShown(const std::function<bool()>& alsoReady) {
        const App* app = App::Instance.get();
        return app != nullptr && app->IsReady() && app->isDone && MainMenu::instance &&
               MainMenu::instance->IsLoaded() && (!alsoReady || alsoReady());
    }

    template <class F>
    auto Store(F f) {
        std::lock_guard lock(server_->storage().database().mutex());
        return f(server_->storage());
    }

    std::optional<server::LocalServer> server_;
    // The match and social socket servers too (a fixture that plays matches sets it before
    // SetUp).
    bool socketServers_ = false;
    // The shipped defines' tutorial, on (a fixture that teaches it sets it before SetUp).
    bool tutorial_ = false;
};

}  // namespace lobbytest
