#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Value.h"
#include "engine/Ref.h"
#include "match/tutorial/TutorialMatchSupport.h"

namespace engine {
class Button;
class GameObject;
class Scene;
enum class LoadSceneMode;
}  // namespace engine
class HandHelper;
class NavBarToggle;
class TutorialComputerMatchStep;
class TutorialMainMenu;
class TutorialManager;
class TutorialPopup;
class TutorialStep;

namespace protutotest {

// The advanced tutorial's matches against the computer, played headless on the real match
// scene: the boot scene's tutorial objects (manager in the advanced mode with six steps, the
// narrator's pop-up, the hand), a lobby scene with the tutorial hub, its play button, locks and
// tabs, the player's deck, the computer's heroes in the catalogue and a recording gateway.
class ComputerMatchFixture : public tutorialsupport::TutorialMatchFixtureBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // The manager with `step` at place `number` (1 to 6) of the advanced sequence, the others
    // idle steps, its progress at that number.
    void BuildManager(TutorialComputerMatchStep* step, int32_t number);
    template <class Step>
    Step* MakeStep(int32_t number) {
        Step* made = NewStepObject()->template AddComponent<Step>();
        BuildManager(made, number);
        return made;
    }

    // A fresh lobby scene with its hub, announced as the application does.
    void EnterLobby();
    // The match scene goes (the result screen's button) and the lobby comes back.
    void ReturnToLobby();
    // The manager runs the current step (the start-up's end, the lobby shown).
    void RunTutorial();
    // The play button pressed; true once the match scene's set-up has run.
    bool PressPlay();
    // Waits for the match scene and for its arena's set-up.
    bool WaitForMatch();

    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // "Game" scenes loaded since the fixture started.
    int MatchLoads() const { return matchLoads; }

    // Each key shows as its own text, so that the order of the lines can be read back.
    static void ShowKeys(const std::vector<std::string>& keys);

    TutorialMainMenu* lobby = nullptr;
    // Weak: the lobby's scene goes when a match starts.
    engine::Ref<engine::Button> play;
    NavBarToggle* baseTab = nullptr;
    NavBarToggle* deckTab = nullptr;
    NavBarToggle* shopTab = nullptr;

private:
    engine::GameObject* NewStepObject();
    engine::GameObject* root = nullptr;
    int matchLoads = 0;
    core::Callback<engine::Scene&, engine::LoadSceneMode> sceneWatch;
};

}  // namespace protutotest
