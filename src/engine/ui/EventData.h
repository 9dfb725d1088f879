#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

class EventSystem;
class Graphic;

// One object under a screen point, as the raycasts report it.
struct RaycastResult {
    enum class Module { UI, Scene };
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;  // UI hits only
    Module module = Module::UI;
    core::Vector2 screenPosition;
    core::Vector3 worldPosition;
    float distance = 0.0f;
    int32_t sortingOrder = 0;
    int32_t depth = 0;
    int32_t index = 0;  // place in the sorted list, 0 = top-most

    bool isValid() const { return gameObject.get() != nullptr; }
};

// What every UI event carries: the event system and whether a handler used the event (a
// handler that does not want it leaves it unused, and its caller may pass it on).
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    EventSystem* eventSystem() const { return eventSystem_; }
    GameObject* selectedObject() const;

private:
    EventSystem* eventSystem_ = nullptr;
    bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// The state of one pointer (a mouse button or a touch) across its press, drag and release.
class PointerEventData : public BaseEventData {
public:
    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    int32_t pointerId = -1;
    InputButton button = InputButton::Left;
    core::Vector2 position;
    core::Vector2 delta;
    core::Vector2 pressPosition;
    core::Vector2 scrollDelta;
    float clickTime = 0.0f;
    int32_t clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;  // the top-most object the pointer is over
    Ref<GameObject> pointerPress;  // the object that took the press (down handler or click handler)
    Ref<GameObject> lastPress;     // the previous pointerPress
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> pointerClick;     // the click handler found at the press
    Ref<GameObject> pointerDrag;      // the drag handler found at the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object the pointer is inside, child first

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    void SetPointerPress(GameObject* press) {
        lastPress = pointerPress;
        pointerPress = press;
    }
};

}  // namespace engine
