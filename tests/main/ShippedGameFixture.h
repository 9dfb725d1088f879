#pragma once

// The shipped game in the test's process, driven as a person drives it: the boot scene, the
// lobby, the match scenes, their templates and the shipped content, against the real local
// server with its match and social socket servers, with the links the client installs at
// start-up. A test presses what a person presses (through the UI driver, at the object's
// place on the screen) and reads what the screen shows.
//
// Paths start at a scene's root objects: "LobbyCanvas/Home/PlayButton" in the lobby,
// "HUD/Players_UI/Btn_EndTurn" and "EndGameScreen/ButtonOK" in a match.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/ShippedLobbyFixture.h"
#include "platform/Http.h"
#include "testing/UIDriver.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

namespace shippedtest {

class ShippedGameFixture : public lobbytest::ShippedLobbyFixture {
protected:
    // The warnings and errors of a match: a test that plays one keeps this while it plays, and
    // fails on any (the shipped content and templates are known to lack nothing a match reads).
    class MatchLog {
    public:
        void ExpectNoWarnings() const {
            for (const core::LogMessage& m : capture_.Messages()) {
                EXPECT_LT(m.level, core::LogLevel::Warning)
                    << core::LogLevelName(m.level) << " [" << m.domain << "] " << m.text;
            }
        }

    private:
        core::LogCapture capture_;
    };

    ShippedGameFixture() { socketServers_ = true; }

    // Frames of 1/60 s until done() holds, at most `seconds` of the wall clock; the server's
    // answers arrive between them.
    bool PumpFor(double seconds, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(seconds));
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step(1.0 / 60.0);
            platform::Http::Transport().Wait(1);
        }
        return done();
    }

    // A new account's client booted to its lobby, the pop-ups a first visit shows closed.
    bool BootNewPlayer(const std::string& nickname) {
        const auto account = server_->CreateAccount(nickname);
        if (!BootToLobby(account.token)) {
            return false;
        }
        SettleLobby();
        return true;
    }

    // The pop-ups a first visit shows closed. Some come a moment after the lobby (with the
    // lobby's data, later under load): the lobby counts as settled once 120 frames and 1.5 s
    // of the wall clock have passed without one and with no request out, 20 s at most.
    void SettleLobby() {
        int32_t quietFrames = 0;
        auto quietSince = std::chrono::steady_clock::now();
        PumpFor(20.0, [&] {
            if (PopupManager::current()) {
                CloseAllPopups();
                quietFrames = 0;
                quietSince = std::chrono::steady_clock::now();
                return false;
            }
            if (platform::Http::Pending() != 0) {
                quietFrames = 0;
                quietSince = std::chrono::steady_clock::now();
                return false;
            }
            return ++quietFrames >= 120 &&
                   std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(1500);
        });
    }

    void CloseAllPopups() {
        for (int i = 0; i < 10 && PopupManager::current(); ++i) {
            PopupManager::current()->Close();
            Frames(2);
        }
    }

    static bool SceneLoaded(const std::string& name) {
        return engine::SceneManager::GetSceneByName(name) != nullptr;
    }

    // The match scene loaded and its HUD up.
    bool InMatch(double seconds = 20.0) {
        return PumpFor(seconds, [this] {
            return SceneLoaded("Game") && driver.TryFind("HUD/Players_UI/Btn_EndTurn") != nullptr;
        });
    }

    // The lobby loaded again and ready.
    bool BackInLobby(double seconds = 20.0) {
        return PumpFor(seconds, [] {
            return !SceneLoaded("Game") && MainMenu::instance && MainMenu::instance->IsLoaded();
        });
    }

    // Active there and pressable.
    bool Shown(const std::string& path) const {
        return driver.TryFind(path) != nullptr && driver.IsActive(path);
    }
    bool Pressable(const std::string& path) const {
        return Shown(path) && driver.IsInteractable(path);
    }

    // Pressable, and nothing over it takes the press first (a loading or versus screen).
    bool Reachable(const std::string& path) const {
        if (!Pressable(path)) {
            return false;
        }
        engine::GameObject* top = driver.TopMostAt(driver.ScreenCenterOf(path));
        engine::GameObject* target = driver.TryFind(path);
        for (engine::Transform* t = top != nullptr ? top->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (t->gameObject() == target) {
                return true;
            }
        }
        return false;
    }

    // Presses the button at that path as a person would, then lets a few frames run.
    void Press(const std::string& path, int frames = 3) {
        driver.Press(path);
        Frames(frames);
    }

    std::string Text(const std::string& path) const { return driver.TextOf(path); }

    // The path the driver finds an object by: its names from its scene's root.
    static std::string PathTo(const engine::GameObject* go) {
        std::string path;
        for (const engine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
            path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        }
        return path;
    }

    // The paths of the rows a list's content shows (its recycled cells that are active).
    std::vector<std::string> ShownRows(const std::string& content) const {
        std::vector<std::string> rows;
        if (engine::GameObject* go = driver.TryFind(content); go != nullptr) {
            for (int32_t i = 0; i < go->transform()->childCount(); ++i) {
                engine::GameObject* cell = go->transform()->GetChild(i)->gameObject();
                if (cell->activeInHierarchy()) {
                    rows.push_back(content + "/" + cell->name());
                }
            }
        }
        return rows;
    }

    // A label below that path on screen (active) that reads exactly `value`.
    bool ShowsText(const std::string& path, const std::string& value) const {
        engine::GameObject* root = driver.TryFind(path);
        if (root == nullptr) {
            return false;
        }
        for (engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
            if (label->gameObject()->activeInHierarchy() && label->text() == value) {
                return true;
            }
        }
        return false;
    }

    engine::testing::UIDriver driver;
};

}  // namespace shippedtest
