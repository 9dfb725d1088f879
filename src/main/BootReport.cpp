#include "main/BootReport.h"

#include <cstdio>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "net/ConnectManager.h"
#include "net/DataLoader.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

// The message as one line: its line breaks shown as " / ".
std::string OneLine(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, " / ");
    }
    return text;
}

std::string MessageOf(Popup& popup) {
    if (auto* block = dynamic_cast<PopupBlockAlert*>(&popup)) {
        return block->GetMessage();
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
            engine::Hook::ReleaseResources, [this] { Poll(); }, 1000);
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
    std::fprintf(out_, "arena: [%6.3f s] %s\n", Elapsed(), text.c_str());
    std::fflush(out_);
}

void BootReport::Follow(App& app) {
    if (app_) {
        app_->RemoveListener(this);
    }
    app_ = &app;
    app.AddListener(this);
    attempt_ = 0;
    lobbyReady_ = false;
    connected_ = false;
    loggedIn_ = false;
}

void BootReport::OnStartLoadLevel(int32_t, const std::string& sceneName) {
    Line("loading scene " + sceneName);
}

void BootReport::OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    Line("scene loaded: " + sceneName + " (build index " + std::to_string(buildIndex) + ")");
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
            Line("pop-up \"" + popup->GetTitle() + "\"" +
                 (message.empty() ? "" : ": " + OneLine(message)));
        }
    }

    if (!app) {
        return;
    }
    if (app->loadAttempts != attempt_) {
        attempt_ = app->loadAttempts;
        dataReported_ = false;
        picturesReported_ = false;
        if (attempt_ > 1) {
            Line("start-up attempt " + std::to_string(attempt_));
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
            Line("connected to " + (site ? site->url_root : std::string("?")));
        }
        if (manager->IsConnected() && !loggedIn_) {
            loggedIn_ = true;
            Line("logged in as player " + std::to_string(manager->GetPlayerID()) + " (" +
                 manager->GetPlayerLang() + ")");
        }
    }

    if (const DataLoader* loader = app->dataLoader.get(); loader && !dataReported_) {
        if (loader->GetState() == DataLoaderState::Loaded) {
            dataReported_ = true;
            Line("data loaded");
        } else if (loader->GetState() == DataLoaderState::Unloaded) {
            dataReported_ = true;
            Line("data not loaded: " + loader->GetFailure());
        }
    }
    if (app->state == AppState::Loaded && !picturesReported_) {
        picturesReported_ = true;
        Line("pictures downloaded " + std::to_string(app->picturesQueued) + " (" +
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
