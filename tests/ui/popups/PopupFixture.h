#pragma once

#include <string>
#include <vector>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"

class Popup;

namespace popuptest {

// A screen for pop-up tests: the shipped pop-up templates, an event system, a 1920 x 1080
// canvas named "Canvas" (unless withCanvas is false), the boot scene's pop-up object (manager,
// back-key handler with its stacks reset, template singletons) and counters of the two back-key
// events and of background presses.
class PopupFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override { SetUpScreen(true); }
    void TearDown() override;
    void SetUpScreen(bool withCanvas);

    // Path of a pop-up's object from its root, for the driver ("Canvas/Popup Confirm").
    static std::string PathOf(const engine::GameObject* object);
    static std::string PathOf(const Popup* popup, const std::string& child = {});

    // Gives the pop-up's object a name of its own, so that driver paths tell pop-ups of one kind
    // apart.
    template <class T>
    static T* Named(T* popup, const std::string& name) {
        popup->gameObject()->SetName(name);
        return popup;
    }

    // The titles of the stack's entries, front first ("<gone>" for a destroyed one).
    static std::vector<std::string> StackTitles();
    static std::string CurrentTitle();

    // The screen centre of an object, for objects whose path is shared with their siblings
    // (copies of one template keep its name).
    static core::Vector2 CenterOf(engine::GameObject* object);

    // A tap on the screen's corner, where only the background catcher lies.
    void TapBackground();

    engine::GameObject* canvas = nullptr;
    engine::GameObject* popupSystem = nullptr;
    engine::testing::UIDriver ui;
    int adds = 0;
    int removes = 0;
    int backgroundPresses = 0;
};

}  // namespace popuptest
