#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/dragdrop/calvex/DragAndDropElement.h"
#include "ui/dragdrop/calvex/DragAndDropListenable.h"
#include "ui/dragdrop/calvex/DragAndDropReceiver.h"

namespace calvex {

// The central drag-and-drop dispatcher. It sits on a catcher object in front of the interface
// that takes every pointer event; it finds the draggable element and the receivers under the
// pointer (3D colliders along the camera's ray first, then UI objects top-most first), keeps per
// pointer which element is dragged and which receivers it is over, and calls the begin-drag,
// drag, drop and cancel listeners of the manager, the element and the receivers, in that
// order. Gestures that drag no element, and presses, are passed on to the object below the
// catcher that handles them, so that the rest of the interface keeps working.
class DragAndDropManager : public DragAndDropListenable,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Camera> camera;  // of the physics ray; none: straight into the screen
    bool castThroughLayers = true;       // keep searching past the first hit

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The pointer-up already passed the click on.
    void OnPointerClick(engine::PointerEventData& eventData) override { (void)eventData; }

    // The draggable element under the pointer, or null.
    DragAndDropElement* GetElements(const engine::PointerEventData& eventData);
    // The receivers under the pointer, in hit order; with onlyFirst at most one, with
    // mustReceive only those that accept the element.
    DragAndDropReceivers GetReceivers(DragAndDropElement* element,
                                      const engine::PointerEventData& eventData, bool onlyFirst,
                                      bool mustReceive);
    // Sends a pointer event by its handler name ("OnPointerDown", "OnPointerUp",
    // "OnPointerClick", "OnBeginDrag", "OnDrag", "OnEndDrag") to the first object under the
    // pointer, other than the catcher, that handles it (at the press position for a begin-drag);
    // returns that object, null when none (or for an unknown name).
    engine::GameObject* ReDispatchEvent(std::string_view eventName,
                                        engine::PointerEventData& eventData);
    // The object that would get the event now, below the top-most one, without sending it.
    engine::GameObject* GetFuturDispatchTarget(std::string_view eventName,
                                               const engine::PointerEventData& eventData);

    // What the manager tracks.
    DragAndDropElement* ElementInDrag(int32_t pointerId) const;
    DragAndDropReceivers ReceiversOver(const DragAndDropElement* element) const;
    engine::GameObject* RedirectedPointerDown(int32_t pointerId) const;
    engine::GameObject* RedirectedBeginDrag(int32_t pointerId) const;

    // The world ray through a screen point.
    engine::Ray ScreenRay(core::Vector2 screenPoint) const;

private:
    struct DragOver {
        engine::Ref<DragAndDropElement> element;
        std::vector<engine::Ref<DragAndDropReceiver>> receivers;
    };

    void DispatchDrop(DragAndDropElement* element, DragAndDropReceiver* target,
                      const DragAndDropReceivers& over, engine::PointerEventData& eventData);
    void DispatchCancel(DragAndDropElement* element, const DragAndDropReceivers& over,
                        engine::PointerEventData& eventData);
    std::vector<engine::GameObject*> PhysicsHits(core::Vector2 screenPoint) const;

    std::map<int32_t, engine::Ref<engine::GameObject>> redirectBeginDrags;
    std::map<int32_t, engine::Ref<DragAndDropElement>> elementsInDrag;
    std::map<int32_t, DragOver> elementsInDragOver;  // by the element's instance id
    std::map<int32_t, engine::Ref<engine::GameObject>> redirectPointerDowns;
};

}  // namespace calvex
