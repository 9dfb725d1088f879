#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TextForm.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "match/api/TutorialGameListener.h"
#include "net/QGateway.h"
#include "tutorial/TutorialListenerSet.h"
#include "tutorial/TutorialStep.h"
#include "ui/popups/PopupFixture.h"

class HandHelper;
class MapChest;
class NavBarToggle;
namespace engine {
class Button;
}
class TutorialGameProgress;
class TutorialMainMenu;
class TutorialManager;
class TutorialPopup;

namespace tutorialtest {

// Stands in for the web sender: records every call and answers each command with the next of
// its scripted answers (the last one again once they run out; {"success": true} without any).
class ScriptedSender : public Ostrel::IRemoteObject {
public:
    struct Call {
        std::string command;
        core::Value parameter;
        std::string Arg(const std::string& key) const;
        bool Has(const std::string& key) const;
    };
    std::string Host() const override { return ""; }
    void Host(std::string) override {}
    std::string File() const override { return ""; }
    void File(std::string) override {}
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              Ostrel::RemoteCallback callBack) override;
    void Call(const core::Value&, const std::string&, Ostrel::RemoteCallback,
              const std::vector<core::Value>&) override {}

    void Answer(const std::string& command, std::vector<core::Value> answers) {
        scripted[command] = std::deque<core::Value>(answers.begin(), answers.end());
    }
    // The calls of one command, in order.
    std::vector<struct Call> Of(const std::string& command) const;
    // "Command" or "Command key=value ..." for every call, without the common fields.
    std::vector<std::string> Lines() const;
    // Replies held back until Release (none are held unless Hold).
    void Hold(const std::string& command) { held[command]; }
    void Release(const std::string& command, const core::Value& reply);

    static std::shared_ptr<ScriptedSender> Install();

    std::vector<struct Call> calls;
    std::map<std::string, std::deque<core::Value>> scripted;
    std::map<std::string, std::deque<Ostrel::RemoteCallback>> held;
};

// The match hub as a test double: a listener set and nothing else.
class FakeGameHub : public TutorialGameHub {
public:
    void RegisterListener(TutorialGameListener* listener) override { listeners.Add(listener); }
    void UnregisterListener(TutorialGameListener* listener) override { listeners.Remove(listener); }
    TutorialListenerSet<TutorialGameListener> listeners;
};

// A step that writes what happens to it into a shared journal.
class RecordingStep : public TutorialStep {
public:
    void Run() override;
    void Stop() override;
    void OnLevelLoaded(int32_t index, const std::string& name) override;
    void OnShowStartScene() override;
    void OnChestOpened() override;
    void OnCardUpgrade() override;

    std::string label;
    std::vector<std::string>* journal = nullptr;
};

// Counts the presses that reach its object.
class PressRecorder : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { ++presses; }
    int presses = 0;
};

// A hero as the match's layer holds it, Hero > Body > Frame > Face, under `parent`: the face
// (200 x 200, the element a press hits) three levels below the hero, which the match links
// take for a hero by its name. Returns the recorder of the presses on the hero.
PressRecorder* MakeHeroUnderPress(engine::Transform* parent);

// The boot scene's tutorial objects built in code: the manager on a root object, its canvas
// with the narrator pop-up (body, text, icon), the fading text, the click catcher and the
// hand; a scripted sender; the defines the manager reads.
class TutorialFixture : public popuptest::PopupFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps of the beginner sequence, in order, named "step 1", "step 2", ...
    std::vector<RecordingStep*> BeginnerSteps(int count);
    // The lobby's hub with its progress widget (label, bar, skip button).
    TutorialMainMenu* MakeLobbyHub();
    // The lobby the chest steps guide through: a chest map of four slots (chest type 1 opens in
    // 900 s), the hub with its play button, locks and home tab.
    struct ChestLobby {
        MapChest* map = nullptr;
        TutorialMainMenu* hub = nullptr;
        engine::Button* play = nullptr;
        NavBarToggle* home = nullptr;
    };
    ChestLobby MakeChestLobby();
    static void SetDefine(const std::string& key, bool value);

    TutorialManager* manager = nullptr;
    TutorialPopup* popup = nullptr;
    HandHelper* hand = nullptr;
    engine::GameObject* catcher = nullptr;
    TutorialGameProgress* progress = nullptr;
    std::shared_ptr<ScriptedSender> sender;
    FakeGameHub gameHub;
    std::vector<std::string> journal;
    // "TUTORIAL_ENABLED" is set on by SetUp unless a fixture says otherwise first.
    bool withEnabledDefine = true;
};

}  // namespace tutorialtest
