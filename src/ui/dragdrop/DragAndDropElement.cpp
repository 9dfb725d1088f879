/*
 * Runs a drag from press to settlement. A press starts the hold clock; the drag then begins either
 * from the platform's begin event or from HoldRoutine, and both meet in BeginDrag. Each DragStep
 * moves the element, looks for a container below the pointer and sends it messages, remembering
 * the last one so that leaving can be reported. Drop sends the final message and reads accepted_,
 * which the container sets during that call, to choose between settling and CancelDrag.
 */
#include "ui/dragdrop/DragAndDropElement.h"

#include <vector>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/dragdrop/DragAndDropContainer.h"

namespace {

// Shared by all elements, with a reset registered on first use. Register must only keep the
// callback: running it at once would re-enter this function while its static is still being
// initialized.
engine::Ref<DragAndDropElement>& SearchingElement() {
    static engine::Ref<DragAndDropElement> element;
    static const bool registered = [] {
        core::Statics::Register("ui.DragAndDropElement.currentDragRaycasting",
                                [] { SearchingElement().reset(); });
        return true;
    }();
    (void)registered;
    return element;
}

// Names the searching element for the length of one container search, however it ends.
class SearchScope {
public:
    explicit SearchScope(DragAndDropElement* element) { SearchingElement() = element; }
    // Clears the name instead of restoring an earlier one, so searches must not be nested.
    ~SearchScope() { SearchingElement().reset(); }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;
};

void ResetPlacement(engine::Transform* t) {
    t->SetLocalPosition(core::Vector3(0.0f, 0.0f, 0.0f));
    t->SetLocalScale(core::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace

DragAndDropElement* DragAndDropElement::currentDragRaycasting() {
    return SearchingElement().get();
}

DragAndDropElement* DragAndDropElement::FromValue(const core::Value& value) {
    if (!value.IsObject())
        return nullptr;
    auto* element = dynamic_cast<DragAndDropElement*>(value.AsObject().get());
    // A value can still hold an element that was already destroyed; that one counts as null too.
    return element != nullptr && !element->IsDestroyed() ? element : nullptr;
}

void DragAndDropElement::AddBeginDragListener(IDragAndDropElementBeginDrag* listener) {
    AddTo(beginDragListeners_, listener);
}
void DragAndDropElement::AddDragListener(IDragAndDropElementDrag* listener) {
    AddTo(dragListeners_, listener);
}
void DragAndDropElement::AddDropListener(IDragAndDropElementDrop* listener) {
    AddTo(dropListeners_, listener);
}
void DragAndDropElement::AddCancelListener(IDragAndDropElementCancel* listener) {
    AddTo(cancelListeners_, listener);
}
void DragAndDropElement::RemoveDragListener(IDragAndDropElementDrag* listener) {
    RemoveFrom(dragListeners_, listener);
}
void DragAndDropElement::RemoveDropListener(IDragAndDropElementDrop* listener) {
    RemoveFrom(dropListeners_, listener);
}
void DragAndDropElement::RemoveCancelListener(IDragAndDropElementCancel* listener) {
    RemoveFrom(cancelListeners_, listener);
}

void DragAndDropElement::Start() {
    // Copied once: changing pushTimeForMobile after Start has no effect on the hold time.
    pushTimeRequired_ = pushTimeForMobile;
}

// --- holding ---

void DragAndDropElement::OnPointerDown(engine::PointerEventData& eventData) {
    pushState_ = true;
    pushStartTime_ = engine::Time::time();
    if (pushTimeRequired_ > 0.0f && forceDragWhenPushTimeReached) {
        // Ends the routine of an earlier press, so that two of them never wait to start a drag.
        StopCoroutine(holdRoutine_);
        // The routine outlives this call, so it works from a copy of the event.
        pressData_ = eventData;
        holdRoutine_ = StartCoroutine(HoldRoutine(eventData.pointerId));
    }
}

engine::Routine DragAndDropElement::HoldRoutine(int32_t pointerId) {
    // With a hold time of 0.5 and a press at time 10, this waits a frame at a time until 10.5,
    // unless the press ends or a drag starts first.
    while (pushState_ && !draging_ && engine::Time::time() - pushStartTime_ < pushTimeRequired_)
        co_await engine::NextFrame();
    if (!pushState_ || draging_)
        co_return;
    // Where the pointer is now: it may have moved a little, under the drag threshold.
    engine::PointerEventData data = pressData_;
    // Only the position is refreshed; without a live pointer the drag starts from the press
    // position.
    if (engine::EventSystem* system = engine::EventSystem::current()) {
        if (const engine::PointerEventData* live = system->GetPointerData(pointerId))
            data.position = live->position;
    }
    BeginDrag(data);
}

// --- the platform's events ---

template <class H>
void DragAndDropElement::ForwardToParents(engine::PointerEventData& eventData,
                                          void (H::*method)(engine::PointerEventData&)) {
    // Handlers may move objects around: take the chain first.
    std::vector<engine::Ref<engine::GameObject>> chain;
    for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (const engine::Ref<engine::GameObject>& ref : chain) {
        // An earlier handler may have destroyed this ancestor; its reference is then null and it
        // is skipped.
        if (engine::GameObject* go = ref.get())
            engine::ExecuteEvents::Execute(go, eventData, method);
    }
}

void DragAndDropElement::OnBeginDrag(engine::PointerEventData& eventData) {
    // The hold routine may have started the drag already; starting again would save the dragged
    // placement as the one to return to.
    if (draging_)
        return;
    // With a hold time of 0.5 and a press at 10, a begin event at 10.3 goes to the parents.
    // Clearing pushState_ there also ends a waiting hold routine, so the element cannot start its
    // own drag in the middle of the parents' gesture.
    if (!pushState_ || engine::Time::time() - pushStartTime_ < pushTimeRequired_) {
        // Too early for this element: the gesture belongs to what encloses it.
        pushState_ = false;
        draging_ = false;
        ForwardToParents(eventData, &engine::IBeginDragHandler::OnBeginDrag);
        return;
    }
    eventData.Use();
    BeginDrag(eventData);
}

void DragAndDropElement::OnDrag(engine::PointerEventData& eventData) {
    if (!draging_) {
        ForwardToParents(eventData, &engine::IDragHandler::OnDrag);
        return;
    }
    eventData.Use();
    DragStep(eventData);
}

void DragAndDropElement::OnPointerUp(engine::PointerEventData& eventData) {
    // Cleared even when no drag runs, since this is what stops the hold routine after a short
    // press.
    pushState_ = false;
    if (!draging_)
        return;
    eventData.Use();
    Drop(eventData);
}

void DragAndDropElement::OnEndDrag(engine::PointerEventData& eventData) {
    if (draging_) {
        eventData.Use();  // the drop already ran at pointer up
        return;
    }
    ForwardToParents(eventData, &engine::IEndDragHandler::OnEndDrag);
}

bool DragAndDropElement::IsRaycastLocationValid(core::Vector2 screenPoint) {
    // Tested before the rectangle, so the searching element drops out wherever the pointer is.
    // Other elements still get the normal test.
    if (currentDragRaycasting() == this)
        return false;
    engine::RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        core::Log::Error("ui", "Need a RectTransform");
        return true;
    }
    return engine::RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint);
}

// --- the drag ---

void DragAndDropElement::BeginDrag(const engine::PointerEventData& eventData) {
    draging_ = true;
    // An acceptance left from an earlier drag would otherwise settle this one without a
    // container's consent.
    accepted_ = false;
    // Must be read before the move to tempParent, because it is relative to the present parent and
    // CancelDrag applies it there.
    previousLocalPosition_ = transform()->localPosition();
    if (engine::RectTransform* layer = tempParent.get()) {
        previousParentTemp_ = dynamic_cast<engine::RectTransform*>(transform()->parent());
        transform()->SetParent(layer, true);
        ResetPlacement(transform());
    }
    // Comes after the change of parent, since the position is worked out in the current parent's
    // space.
    FollowPointer(eventData);
    if (beginDragListeners_) {
        onBeginDrag.Invoke();
        beginDragListeners_->ForEach([](IDragAndDropElementBeginDrag& l) { l.OnBeginDrag(); });
    }
}

void DragAndDropElement::FollowPointer(const engine::PointerEventData& eventData) {
    if (!followDrag)
        return;
    auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    engine::RectTransform* self = rectTransform();
    if (parent == nullptr || self == nullptr)
        return;
    core::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parent, eventData.position, local))
        return;
    // The pointer stays at the element's centre, whatever its pivot.
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*self);
    // With pivot (0, 0), size 100 by 40 and the pointer at (30, 20), the position becomes (-20,
    // 0). At scale 1 the element then spans -20 to 80 and 0 to 40, centred on the pointer.
    const core::Vector2 pivot = self->pivot();
    transform()->SetLocalPosition(core::Vector3(local.x + (pivot.x - 0.5f) * size.x,
                                                local.y + (pivot.y - 0.5f) * size.y, 0.0f));
}

DragAndDropContainer* DragAndDropElement::ContainerUnderPointer(
    const engine::PointerEventData& eventData) {
    std::vector<engine::RaycastResult> hits;
    {
        // The inner block ends the scope as soon as the raycast returns, so hit tests made later
        // see this element again.
        SearchScope scope(this);
        hits = engine::EventSystem::RaycastAll(eventData.position);
    }
    for (size_t i = 0; i < hits.size(); ++i) {
        engine::GameObject* go = hits[i].gameObject.get();
        if (go != nullptr) {
            if (auto* container = go->GetComponent<DragAndDropContainer>())
                return container;
        }
        // Without castsThroughLayers only the first hit counts, even if its object is gone or has
        // no container.
        if (!castsThroughLayers)
            return nullptr;
    }
    return nullptr;
}

void DragAndDropElement::Send(DragAndDropContainer* container, std::string_view message) {
    // shared_from_this requires the element to be owned by a shared_ptr; the message value shares
    // that ownership while it is delivered.
    container->gameObject()->SendMessage(message, core::Value(shared_from_this()),
                                         engine::SendMessageOptions::DontRequireReceiver);
}

void DragAndDropElement::SendExit(DragAndDropContainer* container) {
    // Callers pass the last container unchecked: it is null when there was none.
    if (container != nullptr && container->gameObject()->activeInHierarchy() &&
        container->GetDragExitListener() != nullptr)
        Send(container, "OnElementDragOverExit");
}

void DragAndDropElement::DragStep(const engine::PointerEventData& eventData) {
    FollowPointer(eventData);
    DragAndDropContainer* container = ContainerUnderPointer(eventData);
    // Drag listeners hear of the container before it gets its own message for this step.
    if (dragListeners_)
        dragListeners_->ForEach([container](IDragAndDropElementDrag& l) { l.OnDrag(container); });
    DragAndDropContainer* previous = lastContainerDragOver_.get();
    if (container == nullptr) {
        isOverNewListener_ = false;
        SendExit(previous);
        lastContainerDragOver_ = nullptr;
        return;
    }
    isOverNewListener_ = true;
    // Moving over one container for two steps, then a second, then none sends: enter, over, exit
    // with enter, exit. The step that enters sends no over message.
    if (previous != container) {
        SendExit(previous);
        if (container->GetDragEnterListener() != nullptr)
            Send(container, "OnElementDragOverEnter");
    } else if (container->GetDragOverListener() != nullptr &&
               container->gameObject()->activeInHierarchy()) {
        Send(container, "OnElementDragOver");
    }
    // Updated last, so handlers of the exit and enter messages still see the previous container
    // here.
    lastContainerDragOver_ = container;
}

void DragAndDropElement::Drop(const engine::PointerEventData& eventData) {
    DragAndDropContainer* container = ContainerUnderPointer(eventData);
    // The hovered container is told of the exit before any drop message goes out, even when it is
    // the one that receives the drop.
    SendExit(lastContainerDragOver_.get());
    if (container != nullptr && container->GetDropListener() != nullptr)
        Send(container, "OnElementDrop");
    // Relies on the handlers having run inside Send: only an AcceptElement call made by now
    // counts. With no container or no drop list, the drag is cancelled.
    if (!accepted_) {
        CancelDrag();
        return;
    }
    draging_ = false;
    if (autoDropInTransformContainer && container != nullptr) {
        transform()->SetParent(container->transform(), false);
        ResetPlacement(transform());
        // The container is the element's home now, so the old parent must not be used for a later
        // return.
        previousParentTemp_ = nullptr;
    }
    if (dropListeners_) {
        onDrop.Invoke();
        dropListeners_->ForEach([container](IDragAndDropElementDrop& l) { l.OnDrop(container); });
    }
}

void DragAndDropElement::CancelDrag() {
    // CancelDrag is public, so it may be called with no drag running; nothing is moved and no
    // listener is called then.
    if (!draging_)
        return;
    // A new press is needed before another drag can start; until then the rest of this gesture
    // goes to the parents.
    pushState_ = false;
    draging_ = false;
    // Set only when the drag moved the element to tempParent; otherwise its parent never changed.
    if (engine::RectTransform* parent = previousParentTemp_.get()) {
        transform()->SetParent(parent, true);
        ResetPlacement(transform());
        if (engine::RectTransform* self = rectTransform())
            self->SetAnchoredPosition(core::Vector2(0.0f, 0.0f));
        previousParentTemp_ = nullptr;
    }
    // Must follow the change of parent and the resets above: the saved position is relative to the
    // old parent, and the resets would overwrite it. Without followDrag, an element brought back
    // from tempParent stays at anchored position (0, 0).
    if (followDrag)
        transform()->SetLocalPosition(previousLocalPosition_);
    // Called last, so listeners see the element in place and draging() false.
    if (cancelListeners_)
        cancelListeners_->ForEach([](IDragAndDropElementCancel& l) { l.OnCancel(); });
}
