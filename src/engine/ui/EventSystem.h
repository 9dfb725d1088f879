#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Turns the frame's raw input into UI events. For each pointer event, in the order they came:
// a raycast (UI graphics top-most first, then the scene's colliders through the scene
// raycaster), enter/exit along the hovered chain, down (to the first handler up the hierarchy),
// up, click (when released over the object that took the press and no drag intervened),
// begin-drag once the pointer moved pixelDragThreshold from the press, drag, drop (to the first
// handler up from the object under the pointer), end-drag, and scroll. Then, once a frame, the
// selected object gets an update event (an input field reads its keys there) and, unless that
// used the event, Return submits and Escape cancels on it.
//
// Disabling the component switches all of it off (the polled Input state still advances).
// With several event systems the first one enabled is current.
class EventSystem : public UIBehaviour {
public:
    int32_t pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (both may be null).
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    // True when the pointer's last raycast found an object of the UI.
    bool IsPointerOverGameObject(int32_t pointerId = kMouseLeftId) const;

    // Everything under the point, top-most first: UI hits, then the scene raycaster's.
    static std::vector<RaycastResult> RaycastAll(core::Vector2 screenPoint);
    // The same into a list the caller keeps (cleared first).
    static void RaycastAll(core::Vector2 screenPoint, std::vector<RaycastResult>& hits);
    // The scene raycaster's hits alone (none without one).
    static std::vector<RaycastResult> RaycastScene(core::Vector2 screenPoint);

    // Where 2D physics (or anything that can find scene objects under a screen point) plugs in;
    // its hits come after the UI's, nearest first. Kept across resets like a registration.
    using SceneRaycaster = std::function<std::vector<RaycastResult>(core::Vector2 screenPoint)>;
    static void SetSceneRaycaster(SceneRaycaster raycaster);
    static bool HasSceneRaycaster();

    // The state of a pointer seen this frame or still pressed; null otherwise.
    const PointerEventData* GetPointerData(int32_t pointerId) const;

    // The Input step (called by the UI system's hook).
    void Process(const std::vector<InputEvent>& events);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The first of RaycastAll's hits (an empty result when there is none).
    static RaycastResult TopHit(core::Vector2 screenPoint);
    PointerEventData& PointerData(int32_t pointerId);
    void ProcessPointer(const InputEvent& e);
    void ProcessPointerNow(const InputEvent& e);
    void ProcessScroll(const InputEvent& e);
    void ProcessPress(PointerEventData& data, GameObject* over);
    void ProcessRelease(PointerEventData& data, GameObject* over, bool cancelled);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over, BaseEventData& eventData);
    void ProcessSelected(const std::vector<InputEvent>& events);
    void ClearPointers();

    std::map<int32_t, PointerEventData> pointers_;
    // A handler may switch the system off in the middle of a pointer event (a tab that hands
    // the input to a tutorial): the pointers are then cleared once the event is through, not
    // under the handlers still reading them.
    int32_t pointerEventDepth_ = 0;
    bool clearPointersPending_ = false;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
