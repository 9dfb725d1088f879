#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "match/tutorial/TutorialMatchSupport.h"

namespace engine {
class Button;
class GameObject;
class Scene;
enum class LoadSceneMode;
}  // namespace engine
class HandHelper;
class NavBarToggle;
class SpellBase;
class TutorialGame;
class TutorialMainMenu;
class TutorialManager;
class TutorialPopup;
class TutorialStep;

namespace computermatchtest {

// The lobby the matches against the computer start from, built in code: the tutorial's lobby
// hub with its play button, its locks and the base, deck-building and shop tabs.
struct CodeLobby {
    TutorialMainMenu* hub = nullptr;
    engine::Button* play = nullptr;
    engine::GameObject* lockTop = nullptr;
    engine::GameObject* lock = nullptr;
    engine::GameObject* messageLock = nullptr;
    NavBarToggle* baseTab = nullptr;
    NavBarToggle* buildTab = nullptr;
    NavBarToggle* shopTab = nullptr;
};

// The unattended bot client, on while it lives.
struct BotClientOn {
    BotClientOn();
    ~BotClientOn();
};

// A beginner match against the computer played headless on the real match scene: the boot
// scene's tutorial objects with the step under test as the sequence's only step, a lobby built
// in code, the player's deck, the content's hero catalogue and a recording gateway.
class ComputerMatchFixture : public tutorialsupport::TutorialMatchFixtureBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // The manager with `step` as its beginner sequence; the step is made on the manager's
    // object by `make`.
    void BuildManager(const std::function<TutorialStep*(engine::GameObject&)>& make);
    CodeLobby BuildLobby();
    // The lobby of the current scene goes, and a new one takes its place (not yet reported as
    // loaded).
    CodeLobby ReplaceLobby();
    // The lobby comes back after a match: a new lobby, then its scene's load as the
    // application reports it.
    CodeLobby ReturnToLobby();

    // The lobby's play button pressed.
    void PressPlay();
    // The play button pressed, then frames until the match's hub is there and the script's
    // first text is up.
    void PlayMatch();

    // The spell of hero `id` the quick-time hooks are raised with.
    SpellBase* SpellOf(int32_t id);

    TutorialGame& hub() const;

    CodeLobby lobby;
    // Match scenes loaded so far.
    int gameScenesLoaded = 0;

private:
    bool expectingFaces = false;
    std::set<const SpellBase*> madeSpells;
    core::Callback<engine::Scene&, engine::LoadSceneMode> sceneCounter;
};

}  // namespace computermatchtest
