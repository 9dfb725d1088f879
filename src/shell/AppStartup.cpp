// App's start-up routine: connection, start-up download, picture pre-downloads, the wait for
// the first scene and the retry after a failure.

#include "app/shell/App.h"

#include "app/pictures/ImageManager.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/Routine.h"
#include "net/DataLoader.h"
#include "shell/StartupSections.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

namespace {
constexpr const char* kDomain = "app";

// The gateway's error reply 507: the server cannot store its data (a full disk). The requests
// report an error reply as "Server error <code>: <message>"; trying again cannot mend this one.
bool IsLastingFailure(const std::string& failure) {
    return failure.find("Server error 507: ") != std::string::npos;
}
}  // namespace

engine::Routine App::LoadApp() {
    ++loadAttempts;
    state = AppState::Loading;
    loadError.clear();
    picturesListed = 0;
    picturesQueued = 0;
    picturesDownloaded = 0;
    picturesFailed = 0;

    engine::Ref<GameManager> manager = GameManager::instance();
    if (!manager) {
        core::Log::Error(kDomain, "MainMenu : No GameManager in the scene !");
    }
    // After a maintenance restart the manager is connected already.
    if (manager && !manager->IsConnected()) {
        manager->Connect(core::Value(), true);
        while (manager && manager->IsConnecting()) {
            co_await engine::NextFrame();
        }
    }

    if (!manager || !manager->IsConnected()) {
        loadError = "Failed to connect GameManager";
        if (const std::string failure = manager ? manager->LoginFailure() : ""; !failure.empty()) {
            loadError += ": " + failure;
        }
    } else {
        RegisterStartupSections();
        dataLoader = std::make_unique<DataLoader>();
        dataLoader->Load();
        while (dataLoader->GetState() == DataLoaderState::Loading) {
            co_await engine::NextFrame();
        }
        // Queued whatever the download's outcome, from the tables as they stand.
        const engine::Ref<ImageManager> cache = ImageManager::GetInstance();
        const ImageManager::PreDownloadCounts before =
            cache ? cache->GetPreDownloadCounts() : ImageManager::PreDownloadCounts{};
        QueuePreDownloads();
        while (true) {
            const engine::Ref<ImageManager> images = ImageManager::GetInstance();
            if (!images || images->IsDownloadingFinished()) {
                break;
            }
            co_await engine::NextFrame();
        }
        if (const engine::Ref<ImageManager> images = ImageManager::GetInstance()) {
            const ImageManager::PreDownloadCounts after = images->GetPreDownloadCounts();
            picturesDownloaded = after.loaded - before.loaded;
            picturesFailed = after.failed - before.failed;
        }
        const bool loaded = dataLoader->GetState() == DataLoaderState::Loaded;
        // A failed attempt already shows its own message; the pictures are only logged then.
        ReportPictureFailures(loaded);
        if (!loaded) {
            loadError = "Failed to retrieve data";
            if (!dataLoader->GetFailure().empty()) {
                loadError += ": " + dataLoader->GetFailure();
            }
        } else {
            state = AppState::Loaded;
            while (!targetSceneReady) {
                co_await engine::NextFrame();
            }
            BackButtonHandler::ResetBackFunctionStacks();
            ShowStartScene();
            co_return;
        }
    }

    if (state == AppState::Loaded) {
        co_return;
    }
    if (IsLastingFailure(loadError)) {
        // Retrying would meet the same full disk for ever: the player is told, and the start-up
        // waits for a restart.
        core::Log::Error(kDomain, "App: start-up failed (" + loadError + "), not retried");
        PopupBlockAlert::Show("Cannot start",
                              loadError +
                                  "\nThe game's data cannot be stored: free some space on the "
                                  "device, then start the game again",
                              false);
        co_return;
    }
    core::Log::Warning(kDomain, "App: start-up failed (" + loadError + "), retrying in " +
                                    std::to_string(static_cast<int>(RETRY_SECONDS)) + " s");
    PopupBlockAlert::Show("Connection failed", loadError + "\nretrying in 5 seconds", false);
    co_await engine::WaitForSeconds(RETRY_SECONDS);
    if (const engine::Ref<Popup> shown = PopupManager::current()) {
        shown->Close();
    }
    // The next attempt runs from the login: a session that led to a bad download is not
    // trusted to give a good one.
    if (const engine::Ref<GameManager> again = GameManager::instance()) {
        again->SetConnected(false);
    }
    StartCoroutine(LoadApp());
}

void App::QueuePreDownloads() {
    const engine::Ref<ImageManager> images = ImageManager::GetInstance();
    if (!images) {
        core::Log::Error(kDomain, "App: no picture cache in the scene, nothing pre-downloaded");
        return;
    }
    const std::vector<PictureRequest> requests = CollectPreDownloads();
    picturesListed = static_cast<int32_t>(requests.size());
    for (const PictureRequest& request : requests) {
        // What the device holds already is neither counted for the report nor asked of the
        // cache, which would only look it up again and skip it.
        if (!images->IsImageStored(request.category, request.fileName, request.format)) {
            ++picturesQueued;
            images->DownloadImage(request.category, request.fileName, 1, request.format);
        }
    }
}
