#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Math.h"
#include "core/Value.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "ui/dragdrop/DragAndDropListeners.h"
#include "ui/dragdrop/ListenerList.h"

class DragAndDropContainer;

// A draggable UI element that does its own work: after an optional hold time it starts a drag,
// follows the pointer (moved under tempParent meanwhile), tells the DragAndDropContainer under
// the pointer about entering, hovering, leaving and the drop, and then either settles (accepted)
// or goes back to where it was (cancelled). Events it does not use (a drag started before the
// hold time, drags while no drag runs) go on to its parents, so that an enclosing scroll view
// keeps scrolling. It is also the element's hit test: its graphics are hit only inside its
// rectangle, and never by its own search for a container (so it does not hide what lies below).
class DragAndDropElement : public engine::UIBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::ICanvasRaycastFilter {
public:
    engine::Ref<engine::RectTransform> tempParent;  // the layer the element is dragged on
    bool followDrag = false;
    bool autoDropInTransformContainer = false;  // an accepted drop moves it under the container
    bool castsThroughLayers = false;            // look past the top-most object for a container
    float pushTimeForMobile = 0.0f;             // hold time before a drag may start (seconds)
    bool forceDragWhenPushTimeReached = false;  // begin by itself once held that long
    // Invoked at a drag's start and at an accepted drop, only while the matching listener list
    // exists (see AddBeginDragListener / AddDropListener).
    engine::UIEvent<> onBeginDrag;
    engine::UIEvent<> onDrop;

    void AddBeginDragListener(IDragAndDropElementBeginDrag* listener);
    void AddDragListener(IDragAndDropElementDrag* listener);
    void AddDropListener(IDragAndDropElementDrop* listener);
    void AddCancelListener(IDragAndDropElementCancel* listener);
    void RemoveDragListener(IDragAndDropElementDrag* listener);
    void RemoveDropListener(IDragAndDropElementDrop* listener);
    void RemoveCancelListener(IDragAndDropElementCancel* listener);

    // Marks the present drop as accepted (containers call it).
    void AcceptElement() { accepted_ = true; }
    // Only while a drag runs: back under the parent it had (and, following the pointer, to the
    // local position it had), then the cancel listeners.
    void CancelDrag();

    bool PushTimeRequiredBeforeDrag() const { return pushTimeRequired_ > 0.0f; }
    engine::RectTransform* GetPreviousParentTemp() const { return previousParentTemp_.get(); }
    const core::Vector3& GetPreviousLocalPosition() const { return previousLocalPosition_; }
    bool IsOverNewListener() const { return isOverNewListener_; }
    bool draging() const { return draging_; }
    bool accepted() const { return accepted_; }
    bool pushState() const { return pushState_; }
    DragAndDropContainer* lastContainerDragOver() const { return lastContainerDragOver_.get(); }

    // The element whose container search is running (null outside one).
    static DragAndDropElement* currentDragRaycasting();
    // The element a message argument holds, or null.
    static DragAndDropElement* FromValue(const core::Value& value);

    void Start() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    bool IsRaycastLocationValid(core::Vector2 screenPoint) override;

private:
    engine::Routine HoldRoutine(int32_t pointerId);
    void BeginDrag(const engine::PointerEventData& eventData);
    void DragStep(const engine::PointerEventData& eventData);
    void Drop(const engine::PointerEventData& eventData);
    void FollowPointer(const engine::PointerEventData& eventData);
    DragAndDropContainer* ContainerUnderPointer(const engine::PointerEventData& eventData);
    void SendExit(DragAndDropContainer* container);
    void Send(DragAndDropContainer* container, std::string_view message);
    // Passes an unused event to every handler of its kind on the parent and its ancestors.
    template <class H>
    void ForwardToParents(engine::PointerEventData& eventData,
                          void (H::*method)(engine::PointerEventData&));

    engine::Ref<engine::RectTransform> previousParentTemp_;
    core::Vector3 previousLocalPosition_;
    std::unique_ptr<ListenerList<IDragAndDropElementBeginDrag>> beginDragListeners_;
    std::unique_ptr<ListenerList<IDragAndDropElementDrag>> dragListeners_;
    std::unique_ptr<ListenerList<IDragAndDropElementDrop>> dropListeners_;
    std::unique_ptr<ListenerList<IDragAndDropElementCancel>> cancelListeners_;
    float pushTimeRequired_ = 0.0f;
    float pushStartTime_ = 0.0f;
    bool pushState_ = false;
    bool draging_ = false;
    bool accepted_ = false;
    engine::Ref<DragAndDropContainer> lastContainerDragOver_;
    bool isOverNewListener_ = false;
    engine::Coroutine holdRoutine_;
    engine::PointerEventData pressData_;  // the press, for a drag begun by the hold routine
};
