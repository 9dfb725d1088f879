#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/support/MatchArena.h"
#include "support/GatewayRecorder.h"

namespace engine {
class GameObject;
}  // namespace engine
class HandHelper;
class TutorialManager;
class TutorialPopup;

// What the tutorial match fixtures set up alike: the boot scene's tutorial objects, the
// recording gateway, the player's deck, the sides of the match's objects, the narrator's lines
// as they appear and the gateway calls the steps made.
namespace tutorialsupport {

using SentCall = struct testsupport::RecordingSender::Call;

// The boot scene's tutorial objects under a root left inactive: the manager, its canvas with
// the narrator's pop-up (graphic, text and icon) and the hand.
struct TutorialObjects {
    engine::GameObject* root = nullptr;
    TutorialManager* manager = nullptr;
    TutorialPopup* popup = nullptr;
    HandHelper* hand = nullptr;
};
TutorialObjects BuildTutorialObjects();

// Whether the pop-up stands on the screen just over the HUD's End turn, across its middle (the
// end-turn line's "this button"), wholly on the screen.
::testing::AssertionResult StandsOverEndTurn(TutorialPopup& popup);

// A recording gateway answering every call with success and the match id 77.
std::shared_ptr<testsupport::RecordingSender> InstallGateway();
// The player's deck: heroes 117, 127, 125 and 126 in slots 1 to 4, no items.
void LoadPlayerDeck();
// The sides of the towers and cores, and with `heroesAndSpells` of the heroes and spells, as
// the client's start-up wires them for the tutorial.
void WireMatchLinks(bool heroesAndSpells);
void UnwireMatchLinks();

// After a frame: the narrator's text, when it has newly come up or changed, is added to
// `lines`.
void NoteLine(const TutorialPopup* popup, std::vector<std::string>& lines, bool& popupWasVisible);

// The calls sent as "Target_method" `command`.
std::vector<SentCall> CallsOf(const testsupport::RecordingSender& sender,
                              const std::string& command);
// The call's argument `key` as text, "<none>" when it has none.
std::string Arg(const SentCall& call, const char* key);
// The tutorial events `event` logged through the gateway.
int EventCount(const testsupport::RecordingSender& sender, const std::string& event);

// A tutorial match played headless on the real match scene: the tutorial objects, the
// gateway, the narrator's lines and frames run until something happens. The fixtures deriving
// from it build their own sessions and steps.
class TutorialMatchFixtureBase : public matchtest::MatchFixture {
protected:
    // The match fixture with the tutorial's components, the catalogue's heroes, the recording
    // gateway, the player's deck, a game holder and the structures' sides; the steps' own
    // sessions are the ones under test. TearDownTutorialMatch undoes it.
    void SetUpTutorialMatch();
    void TearDownTutorialMatch();
    // The boot scene's tutorial objects, kept in `manager`, `popup` and `hand`; the root is
    // left inactive and returned.
    engine::GameObject* MakeTutorialObjects();

    // Frames of 1/60 s until `done` (or `seconds` of game time); notes every new text the
    // narrator shows in `lines`. True when `done` was reached.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0);
    // The narrator's current text is tapped away.
    void TapLine();

    int EventCount(const std::string& event) const;
    std::vector<SentCall> CallsOf(const std::string& command) const;
    static std::string Arg(const SentCall& call, const char* key);

    std::shared_ptr<testsupport::RecordingSender> sender;
    TutorialManager* manager = nullptr;
    TutorialPopup* popup = nullptr;
    HandHelper* hand = nullptr;
    // The narrator's texts in the order they appeared.
    std::vector<std::string> lines;
    bool popupWasVisible = false;
};

}  // namespace tutorialsupport
