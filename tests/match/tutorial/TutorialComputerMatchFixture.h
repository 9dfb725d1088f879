#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "match/support/MatchArena.h"
#include "support/GatewayRecorder.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class HandHelper;
class NavBarToggle;
class TutorialMainMenu;
class TutorialManager;
class TutorialPopup;
class TutorialStep;

namespace tutomatchtest {

// The tutorial matches against the computer, played headless from the lobby: the boot
// scene's tutorial objects with the step under test as the beginner sequence's only step, a
// lobby scene with the tutorial's hub (play button, locks, base and build tabs), a recording
// web gateway, the player's deck and the catalogue's heroes (with the tutorial's own heroes
// made from catalogue rows).
class ComputerMatchFixture : public matchtest::MatchFixture {
protected:
    struct Lobby {
        TutorialMainMenu* hub = nullptr;
        engine::Button* play = nullptr;
        NavBarToggle* base = nullptr;
        NavBarToggle* build = nullptr;
        NavBarToggle* shop = nullptr;
        engine::GameObject* lockTop = nullptr;
        engine::GameObject* lock = nullptr;
        engine::GameObject* messageLock = nullptr;
    };

    void SetUp() override;
    void TearDown() override;

    // The manager with its pop-up and hand; `step` becomes the sequence's step 1.
    void BuildManager(TutorialStep* step);
    // A step component on a child of the manager's object.
    template <class Step>
    Step* MakeStep(const std::string& name) {
        return engine::GameObject::Create(name, managerRoot->transform())->AddComponent<Step>();
    }
    // Catalogue heroes with these ids, copied from the catalogue's first hero.
    static void AddCatalogueHeroes(const std::vector<int32_t>& ids);

    // A fresh lobby scene (the match scene, if any, unloaded) with its hub; `announce` tells
    // the manager that it has loaded.
    void EnterLobby(bool announce = true);
    // The player presses the lobby's play button.
    void PressPlay();
    // The player presses the lobby's play button; true once the match scene is set up and its
    // first narrator line is up.
    bool PressPlayAndWaitForTheMatch(double seconds = 15.0);

    // Frames of 1/60 s until `done` (or `seconds` of game time); notes every new narrator line.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0);
    void TapLine();
    // Until the next `count` lines were shown and each tapped away.
    void ReadLines(size_t count);

    int EventCount(const std::string& event) const;
    std::vector<struct testsupport::RecordingSender::Call> CallsOf(
        const std::string& command) const;
    static std::string Arg(const struct testsupport::RecordingSender::Call& call, const char* key);
    // The match server's tutorial configuration, as it arrives.
    static void SendTutorialConfig(const std::string& json);

    std::shared_ptr<testsupport::RecordingSender> sender;
    engine::GameObject* managerRoot = nullptr;
    TutorialManager* manager = nullptr;
    TutorialPopup* popup = nullptr;
    HandHelper* hand = nullptr;
    Lobby lobby;
    std::vector<std::string> lines;
    bool popupWasVisible = false;

private:
    int lobbyLoads = 0;
    bool matchPlayed = false;
};

}  // namespace tutomatchtest
