#include "main/BootReport.h"

#include <cstdio>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "core/SafeText.h"
#include "net/ConnectManager.h"
#include "net/DataLoader.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

// Texts that come from the server are cut to these sizes before they are printed.
constexpr size_t kTitleMax = 120;
constexpr size_t kMessageMax = 400;
constexpr size_t kShortMax = 64;

// The message as one line: its line breaks shown as " / ", the rest in the terminal-safe form.
std::string OneLine(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, " / ");
    }
    return core::TerminalSafe(text, kMessageMax);
}

std::string MessageOf(Popup& popup) {
    if (auto* block = dynamic_cast<PopupBlockAlert*>(&popup)) {
        return block->GetMessage();
    }
    if (auto* alert = dynamic_cast<PopupAlert*>(&popup)) {
        return alert->GetMessage();
    }
    return "";
}

}  // namespace

BootReport::BootReport(std::FILE* out, Clock::time_point started) : out_(out), started_(started) {}

BootReport::~BootReport() {
    Detach();
}

void BootReport::Attach() {
    if (hook_ == 0) {
        // Last in the frame, once the frame's scene work is done.
        hook_ = engine::Runtime::Get().AddHook(
            engine::Hook::ReleaseResources, [this] { Poll(); }, engine::HookOrder::kAfterEngine);
    }
}

void BootReport::Detach() {
    if (hook_ != 0) {
        engine::Runtime::Get().RemoveHook(hook_);
        hook_ = 0;
    }
    if (app_) {
        app_->RemoveListener(this);
    }
    app_.reset();
}

double BootReport::Elapsed() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

void BootReport::Line(const std::string& text) {
    // The outside parts are already cut to their own sizes; this is the last guard of the line
    // (escaping is idempotent on what is already escaped).
    const std::string safe = core::TerminalSafe(text, 2048);
    std::fprintf(out_, "arena: [%6.3f s] %s\n", Elapsed(), safe.c_str());
    std::fflush(out_);
}

void BootReport::Follow(App& app) {
    if (app_) {
        app_->RemoveListener(this);
    }
    app_ = &app;
    app.AddListener(this);
    attempt_ = 0;
    reportedLoader_ = nullptr;
    lobbyReady_ = false;
    connected_ = false;
    loggedIn_ = false;
}

void BootReport::OnStartLoadLevel(int32_t, const std::string& sceneName) {
    Line("loading scene " + core::TerminalSafe(sceneName, kShortMax));
}

void BootReport::OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    Line("scene loaded: " + core::TerminalSafe(sceneName, kShortMax) + " (build index " +
         std::to_string(buildIndex) + ")");
}

void BootReport::Poll() {
    const engine::Ref<App> app = App::Instance;
    if (app && app != app_) {
        Follow(*app);
    }

    // Blocking messages, as the player sees them.
    const engine::Ref<Popup> shown = PopupManager::current();
    if (shown != shownPopup_) {
        shownPopup_ = shown;
        if (Popup* popup = shown.get()) {
            const std::string message = MessageOf(*popup);
            Line("pop-up \"" + core::TerminalSafe(popup->GetTitle(), kTitleMax) + "\"" +
                 (message.empty() ? "" : ": " + OneLine(message)));
        }
    }

    if (!app) {
        return;
    }
    if (app->loadAttempts != attempt_) {
        attempt_ = app->loadAttempts;
        picturesReported_ = false;
        if (attempt_ > 1) {
            Line("start-up attempt " + std::to_string(attempt_));
            // A retry logs in again (the session that led to a failed download is dropped).
            loggedIn_ = false;
        }
    }

    const engine::Ref<GameManager> manager = GameManager::instance();
    if (manager) {
        engine::Ref<ConnectManager> session = manager->connectManager;
        if (!session) {
            session = manager->gameObject()->GetComponent<ConnectManager>();
        }
        const bool sessionOpen = session && session->IsConnected();
        if (sessionOpen && !connected_) {
            connected_ = true;
            const auto& site = manager->GetCurrentConfig();
            Line("connected to " +
                 (site ? core::TerminalSafe(site->url_root, kMessageMax) : std::string("?")));
        }
        if (manager->IsConnected() && !loggedIn_) {
            loggedIn_ = true;
            Line("logged in as player " + std::to_string(manager->GetPlayerID()) + " (" +
                 core::TerminalSafe(manager->GetPlayerLang(), kShortMax) + ")");
        }
    }

    // Each attempt makes a loader of its own once it has logged in: until then the previous
    // attempt's, already reported, is still there.
    if (const DataLoader* loader = app->dataLoader.get(); loader && loader != reportedLoader_) {
        if (loader->GetState() == DataLoaderState::Loaded) {
            reportedLoader_ = loader;
            Line("data loaded");
        } else if (loader->GetState() == DataLoaderState::Unloaded) {
            reportedLoader_ = loader;
            Line("data not loaded: " + OneLine(loader->GetFailure()));
        }
    }
    if (app->state == AppState::Loaded && !picturesReported_) {
        picturesReported_ = true;
        Line("pictures downloaded " + std::to_string(app->picturesDownloaded) + ", failed " +
             std::to_string(app->picturesFailed) + " (" +
             std::to_string(app->picturesListed - app->picturesQueued) + " of " +
             std::to_string(app->picturesListed) + " already on the device)");
    }
    if (!lobbyReady_ && app->isDone && app->IsReady() && app->current == "MainMenu") {
        lobbyReady_ = true;
        lobbyReadySeconds_ = Elapsed();
        Line("lobby ready");
        if (stopAtLobby_) {
            engine::Runtime::Get().RequestStop();
        }
    }
}
