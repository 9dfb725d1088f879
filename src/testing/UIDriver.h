#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Input.h"

namespace engine::testing {

// A step the driver could not take (no such object, covered, not that kind of control), with
// what it found instead.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Drives the UI the way a player would, through real input events and frames, and reads back
// what the screen shows. Paths name objects from a root of a loaded scene: "Canvas/Panel/OK"
// (a leading '/' is allowed; inactive objects are found too). Actions aim at the centre of the
// object's rectangle and first check that the object (or one of its children) is what a
// pointer there hits, so that a test fails when something covers it. Each action runs the
// frames it needs on the manual clock; nothing waits on the wall clock.
class UIDriver {
public:
    explicit UIDriver(double frameSeconds = Runtime::kDefaultStepSize, int32_t pointerId = 0);

    GameObject* Find(std::string_view path) const;     // throws DriverError
    GameObject* TryFind(std::string_view path) const;  // null when missing
    template <class T>
    T& Get(std::string_view path) const;

    void Frame(int count = 1);

    // Pointer actions.
    void TapAt(core::Vector2 screenPoint);
    void Press(std::string_view path);
    // The same for an object already in hand (a scripted player follows the objects a screen
    // points at, not paths).
    void Press(GameObject* object);
    void PointerDownAt(core::Vector2 screenPoint);
    void PointerMoveTo(core::Vector2 screenPoint);
    void PointerUpAt(core::Vector2 screenPoint);
    void Drag(core::Vector2 from, core::Vector2 to, int steps = 5);
    // From the object's centre, by a screen offset.
    void Drag(std::string_view path, core::Vector2 screenOffset, int steps = 5);
    void Scroll(std::string_view path, core::Vector2 wheelDelta);

    // Controls.
    void Toggle(std::string_view path);
    // Drags the slider's handle (or presses its track) to the point of that normalised value.
    void Slide(std::string_view path, float normalizedValue);
    // Focuses the input field (by a press, unless it is focused) and types the text.
    void Type(std::string_view path, std::string_view text);
    // Return on the focused input field.
    void EndEdit(std::string_view path);
    void Back();
    void Key(KeyCode key);

    // Reading.
    // The Text or InputField on the object, else the first active Text below it.
    std::string TextOf(std::string_view path) const;
    core::Color ColorOf(std::string_view path) const;
    core::Color DisplayedColorOf(std::string_view path) const;
    float FillOf(std::string_view path) const;
    bool IsActive(std::string_view path) const;
    // Active, and its Selectable interactable (groups included).
    bool IsInteractable(std::string_view path) const;
    bool IsOn(std::string_view path) const;
    float ValueOf(std::string_view path) const;
    std::shared_ptr<Sprite> SpriteOf(std::string_view path) const;
    std::shared_ptr<Material> MaterialOf(std::string_view path) const;
    core::Vector2 ScreenCenterOf(std::string_view path) const;
    core::Rect ScreenRectOf(std::string_view path) const;
    // The top-most UI object under the point (null when none).
    GameObject* TopMostAt(core::Vector2 screenPoint) const;
    // The centre of the object, checked to be what a pointer there reaches (throws
    // DriverError naming what covers it).
    core::Vector2 ReachablePoint(GameObject* object) const;

private:
    core::Vector2 ReachablePoint(std::string_view path) const;
    [[noreturn]] void Fail(const std::string& message) const;

    double frameSeconds_;
    int32_t pointerId_;
};

template <class T>
T& UIDriver::Get(std::string_view path) const {
    GameObject* go = Find(path);
    T* c = go->GetComponent<T>();
    if (c == nullptr)
        Fail("'" + std::string(path) + "' has no " + core::TypeName<T>());
    return *c;
}

}  // namespace engine::testing
