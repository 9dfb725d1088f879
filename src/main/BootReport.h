#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/shell/AppListener.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"

class App;
class DataLoader;
class Popup;

// Tells a person, on a stream (stdout in the client), the steps the boot goes through as they
// happen: connected, logged in, data loaded, pictures downloaded, scene loaded, lobby ready,
// and every blocking message shown on the way ("Connection failed" ...). It watches App,
// GameManager and the pop-up stack once a frame and follows a new App after a restart.
class BootReport : public AppListener {
public:
    using Clock = std::chrono::steady_clock;

    // `started`: when the process started, for the times printed.
    BootReport(std::FILE* out, Clock::time_point started);
    ~BootReport() override;
    BootReport(const BootReport&) = delete;
    BootReport& operator=(const BootReport&) = delete;

    // Watches the current runtime from its next frame on.
    void Attach();
    void Detach();

    // The lobby has been shown and reported ready.
    bool lobbyReady() const { return lobbyReady_; }
    // Seconds from the start to the lobby being ready (0 before).
    double lobbyReadySeconds() const { return lobbyReadySeconds_; }
    // Stop the frame loop once the lobby is ready.
    void StopAtLobby(bool stop) { stopAtLobby_ = stop; }

    // A line of its own, with the time since the start.
    void Note(const std::string& text) { Line(text); }

    void OnShowStartScene() override {}
    void OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) override;
    void OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) override;

private:
    void Poll();
    void Follow(App& app);
    void Line(const std::string& text);
    double Elapsed() const;

    std::FILE* out_;
    Clock::time_point started_;
    engine::Runtime::HookId hook_ = 0;
    engine::Ref<App> app_;
    int32_t attempt_ = 0;
    bool connected_ = false;
    bool loggedIn_ = false;
    // The start-up download last reported (its outcome is printed once, for its own attempt).
    const DataLoader* reportedLoader_ = nullptr;
    bool picturesReported_ = false;
    bool lobbyReady_ = false;
    bool stopAtLobby_ = false;
    double lobbyReadySeconds_ = 0.0;
    engine::Ref<Popup> shownPopup_;
};
