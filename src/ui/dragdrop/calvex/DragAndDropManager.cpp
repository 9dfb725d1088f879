/*
 * Takes pointer events and either runs a drag of an element or passes them on to the UI objects
 * beneath the manager. OnBeginDrag settles which: a draggable element under the pointer starts a
 * drag, otherwise the event goes to a UI object. OnDrag and OnEndDrag then look up what it stored
 * under the pointer id, so it has to run first. The receivers under a dragged element are kept
 * separately, by the element's instance id. Listeners and handlers may destroy objects while they
 * run, so what is kept between events is held in Refs that read as null afterwards.
 */
#include "ui/dragdrop/calvex/DragAndDropManager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace calvex {

namespace {

// The pointer events the manager passes on, by their handler names.
enum class EventKind { None, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// The match is exact and case-sensitive. Other names give None, on which the callers stop without
// sending. A new event needs an entry here and a case in both Handles and Send.
EventKind KindOf(std::string_view name) {
    if (name == "OnPointerDown")
        return EventKind::PointerDown;
    if (name == "OnPointerUp")
        return EventKind::PointerUp;
    if (name == "OnPointerClick")
        return EventKind::PointerClick;
    if (name == "OnBeginDrag")
        return EventKind::BeginDrag;
    if (name == "OnDrag")
        return EventKind::Drag;
    if (name == "OnEndDrag")
        return EventKind::EndDrag;
    return EventKind::None;
}

// Tests for the same handler interface that Send calls for this kind; the two switches must stay
// in step, or an object could be chosen that Send doesn't reach.
bool Handles(EventKind kind, engine::GameObject* go) {
    using engine::ExecuteEvents;
    switch (kind) {
        case EventKind::PointerDown:
            return ExecuteEvents::CanHandleEvent<engine::IPointerDownHandler>(go);
        case EventKind::PointerUp:
            return ExecuteEvents::CanHandleEvent<engine::IPointerUpHandler>(go);
        case EventKind::PointerClick:
            return ExecuteEvents::CanHandleEvent<engine::IPointerClickHandler>(go);
        case EventKind::BeginDrag:
            return ExecuteEvents::CanHandleEvent<engine::IBeginDragHandler>(go);
        case EventKind::Drag:
            return ExecuteEvents::CanHandleEvent<engine::IDragHandler>(go);
        case EventKind::EndDrag:
            return ExecuteEvents::CanHandleEvent<engine::IEndDragHandler>(go);
        case EventKind::None:
            break;
    }
    return false;
}

void Send(EventKind kind, engine::GameObject* go, engine::PointerEventData& data) {
    using engine::ExecuteEvents;
    switch (kind) {
        case EventKind::PointerDown:
            ExecuteEvents::Execute(go, data, &engine::IPointerDownHandler::OnPointerDown);
            break;
        case EventKind::PointerUp:
            ExecuteEvents::Execute(go, data, &engine::IPointerUpHandler::OnPointerUp);
            break;
        case EventKind::PointerClick:
            ExecuteEvents::Execute(go, data, &engine::IPointerClickHandler::OnPointerClick);
            break;
        case EventKind::BeginDrag:
            ExecuteEvents::Execute(go, data, &engine::IBeginDragHandler::OnBeginDrag);
            break;
        case EventKind::Drag:
            ExecuteEvents::Execute(go, data, &engine::IDragHandler::OnDrag);
            break;
        case EventKind::EndDrag:
            ExecuteEvents::Execute(go, data, &engine::IEndDragHandler::OnEndDrag);
            break;
        case EventKind::None:
            break;
    }
}

// A begin-drag can arrive after the pointer has moved away from the press, so the object is looked
// up where the press happened. With a press at (10, 10) and a begin-drag at (18, 10), the lookup
// uses (10, 10); the other kinds would use (18, 10).
core::Vector2 QueryPoint(EventKind kind, const engine::PointerEventData& data) {
    return kind == EventKind::BeginDrag ? data.pressPosition : data.position;
}

// Keeps the order of the raycast, whose first entry the callers treat as the top-most object. Hits
// whose object is gone are dropped, so callers needn't test for null.
std::vector<engine::GameObject*> UIHits(core::Vector2 screenPoint) {
    std::vector<engine::GameObject*> out;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPoint)) {
        if (engine::GameObject* go = hit.gameObject.get())
            out.push_back(go);
    }
    return out;
}

bool Contains(const DragAndDropReceivers& list, const DragAndDropReceiver* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

using Targets = std::vector<engine::Ref<DragAndDropListenable>>;

// Calls fn on the listeners of one kind of every target in order; a target destroyed by an
// earlier listener is skipped.
template <class L, class F>
void NotifyAll(const Targets& targets,
               const ListenerList<L>& (DragAndDropListenable::*list)() const, const F& fn) {
    // The targets are Refs and not raw pointers because a listener on one target may destroy a
    // later one.
    for (const engine::Ref<DragAndDropListenable>& ref : targets) {
        if (DragAndDropListenable* target = ref.get())
            (target->*list)().ForEach(fn);
    }
}

// Fixes the order of notification: manager, element, then the receivers in the order given. A null
// element may be passed, as NotifyAll skips it.
Targets TargetsOf(DragAndDropManager* manager, DragAndDropElement* element,
                  const DragAndDropReceivers& receivers) {
    Targets targets;
    targets.reserve(receivers.size() + 2);
    targets.emplace_back(manager);
    targets.emplace_back(element);
    for (DragAndDropReceiver* r : receivers)
        targets.emplace_back(r);
    return targets;
}

// Ends a pointer's tracking however its end-drag dispatch ends (a listener may throw).
class Cleanup {
public:
    // Runs the action in the destructor, so it happens on normal exit and during unwinding alike.
    // Copying is deleted so that it runs once. The action must not throw, since destructors are
    // noexcept by default.
    explicit Cleanup(std::function<void()> run) : run_(std::move(run)) {}
    ~Cleanup() { run_(); }
    Cleanup(const Cleanup&) = delete;
    Cleanup& operator=(const Cleanup&) = delete;

private:
    std::function<void()> run_;
};

}  // namespace

// --- finding things under the pointer ---

engine::Ray DragAndDropManager::ScreenRay(core::Vector2 screenPoint) const {
    // Projects the same screen point onto the near and far clip planes; the ray starts on the near
    // plane and points towards the far one.
    if (const engine::Camera* cam = camera.get()) {
        const core::Vector3 nearPoint = cam->ScreenToWorldPoint(
            core::Vector3(screenPoint.x, screenPoint.y, cam->nearClipPlane));
        const core::Vector3 farPoint =
            cam->ScreenToWorldPoint(core::Vector3(screenPoint.x, screenPoint.y, cam->farClipPlane));
        return engine::Ray{nearPoint, (farPoint - nearPoint).normalized()};
    }
    // Without a camera, screen coordinates serve as world coordinates and the ray runs along +z:
    // the point (100, 50) gives origin (100, 50, 0) and direction (0, 0, 1).
    return engine::Ray{core::Vector3(screenPoint.x, screenPoint.y, 0.0f),
                       core::Vector3(0.0f, 0.0f, 1.0f)};
}

std::vector<engine::GameObject*> DragAndDropManager::PhysicsHits(core::Vector2 screenPoint) const {
    std::vector<engine::GameObject*> out;
    for (const engine::RaycastHit& hit : engine::Physics3D::RaycastAll(ScreenRay(screenPoint))) {
        if (engine::GameObject* go = hit.gameObject.get())
            out.push_back(go);
    }
    return out;
}

// Physics hits are tried before UI hits, so a collider's element wins over a UI one. Busy elements
// among the physics hits are passed over, unlike a busy top-most UI element, which ends the
// search.
DragAndDropElement* DragAndDropManager::GetElements(const engine::PointerEventData& eventData) {
    for (engine::GameObject* go : PhysicsHits(eventData.position)) {
        DragAndDropElement* element = go->GetComponent<DragAndDropElement>();
        if (element != nullptr && element->CanDrag(this))
            return element;
    }
    const std::vector<engine::GameObject*> hits = UIHits(eventData.position);
    if (hits.empty())
        return nullptr;
    if (DragAndDropElement* top = hits.front()->GetComponent<DragAndDropElement>()) {
        if (top->CanDrag(this))
            return top;
        return nullptr;  // the top-most object's element is busy: nothing below counts
    }
    // The top-most UI object has no element at this point; objects below it count only when
    // casting through layers is on.
    if (!castThroughLayers)
        return nullptr;
    for (size_t i = 1; i < hits.size(); ++i) {
        DragAndDropElement* element = hits[i]->GetComponent<DragAndDropElement>();
        if (element != nullptr && element->CanDrag(this))
            return element;
    }
    return nullptr;
}

// Gathers receivers from physics hits first, then UI hits. With mustReceive, those that refuse the
// element are left out; with onlyFirst, the search ends at the first one kept. A receiver can
// appear twice if its object is hit more than once, so callers that need distinct entries have to
// filter.
DragAndDropReceivers DragAndDropManager::GetReceivers(DragAndDropElement* element,
                                                      const engine::PointerEventData& eventData,
                                                      bool onlyFirst, bool mustReceive) {
    DragAndDropReceivers found;
    // Returns true when the search is over.
    auto consider = [&](engine::GameObject* go) {
        DragAndDropReceiver* receiver = go->GetComponent<DragAndDropReceiver>();
        // Objects without a receiver don't block the search, whatever castThroughLayers says.
        if (receiver == nullptr)
            return false;
        if (!mustReceive || receiver->CanReceiveElement(this, element)) {
            found.push_back(receiver);
            if (onlyFirst)
                return true;
        }
        // Without casting through layers, the first receiver met ends the search even when it
        // refused, so the result can be empty although a willing receiver lies below.
        return !castThroughLayers;
    };
    for (engine::GameObject* go : PhysicsHits(eventData.position)) {
        if (consider(go))
            return found;
    }
    for (engine::GameObject* go : UIHits(eventData.position)) {
        if (consider(go))
            return found;
    }
    return found;
}

engine::GameObject* DragAndDropManager::ReDispatchEvent(std::string_view eventName,
                                                        engine::PointerEventData& eventData) {
    const EventKind kind = KindOf(eventName);
    if (kind == EventKind::None)
        return nullptr;
    // One object at most gets the event: the first hit that handles it. The manager's own object
    // is skipped, as sending the event back to it would re-enter this dispatch.
    for (engine::GameObject* go : UIHits(QueryPoint(kind, eventData))) {
        if (go == gameObject() || !Handles(kind, go))
            continue;
        Send(kind, go, eventData);
        return go;
    }
    return nullptr;
}

// Looks for the object to which an event would go, without sending it. The first hit is left out
// by position, so fewer than two hits leave no candidate.
engine::GameObject* DragAndDropManager::GetFuturDispatchTarget(
    std::string_view eventName, const engine::PointerEventData& eventData) {
    const EventKind kind = KindOf(eventName);
    if (kind == EventKind::None)
        return nullptr;
    const std::vector<engine::GameObject*> hits = UIHits(QueryPoint(kind, eventData));
    if (hits.size() < 2)
        return nullptr;
    // The top-most object is the manager's own catcher.
    for (size_t i = 1; i < hits.size(); ++i) {
        if (Handles(kind, hits[i]))
            return hits[i];
    }
    return nullptr;
}

// --- presses: passed on ---

void DragAndDropManager::OnPointerDown(engine::PointerEventData& eventData) {
    // The target is remembered so that the release reaches the same object wherever the pointer is
    // by then. When nothing took the press, an entry left from an earlier press of this pointer is
    // removed.
    if (engine::GameObject* target = ReDispatchEvent("OnPointerDown", eventData))
        redirectPointerDowns[eventData.pointerId] = target;
    else
        redirectPointerDowns.erase(eventData.pointerId);
}

void DragAndDropManager::OnPointerUp(engine::PointerEventData& eventData) {
    auto it = redirectPointerDowns.find(eventData.pointerId);
    if (it == redirectPointerDowns.end())
        return;
    // Copied out and erased before sending, because a handler may cause changes to the map and the
    // iterator could not be relied on afterwards.
    const engine::Ref<engine::GameObject> target = it->second;
    redirectPointerDowns.erase(it);
    engine::GameObject* go = target.get();
    if (go == nullptr)
        return;
    Send(EventKind::PointerUp, go, eventData);
    // A click only when the release is over the object that took the press.
    if (target.get() != nullptr && GetFuturDispatchTarget("OnPointerUp", eventData) == go)
        Send(EventKind::PointerClick, go, eventData);
}

// --- drags ---

void DragAndDropManager::OnBeginDrag(engine::PointerEventData& eventData) {
    // Uses the current position, whereas a begin-drag that is passed on looks at the press
    // position.
    DragAndDropElement* element = GetElements(eventData);
    if (element == nullptr) {
        if (engine::GameObject* target = ReDispatchEvent("OnBeginDrag", eventData))
            redirectBeginDrags[eventData.pointerId] = target;
        else
            redirectBeginDrags.erase(eventData.pointerId);
        return;
    }
    // The drag is recorded before anything is sent, so listeners can already read it through
    // ElementInDrag and ReceiversOver.
    const engine::Ref<DragAndDropElement> held(element);
    elementsInDrag[eventData.pointerId] = element;
    const DragAndDropReceivers receivers = GetReceivers(element, eventData, true, false);
    DragOver& over = elementsInDragOver[element->GetInstanceID()];
    over.element = element;
    over.receivers.assign(receivers.begin(), receivers.end());

    // Sent ahead of the listeners, so that they find the element marked as being dragged.
    element->gameObject()->SendMessage("_OnBeginDrag",
                                       engine::SendMessageOptions::DontRequireReceiver);
    NotifyAll(TargetsOf(this, held.get(), receivers), &DragAndDropListenable::beginDragListeners,
              [&](IDragAndDropBeginDragListener& l) {
                  l.OnBeginDrag(this, held.get(), receivers, eventData);
              });
}

void DragAndDropManager::OnDrag(engine::PointerEventData& eventData) {
    auto it = elementsInDrag.find(eventData.pointerId);
    if (it == elementsInDrag.end()) {
        // Each drag event is passed on by a new hit test, so the object that gets it can change on
        // the way; the end-drag goes to the object recorded at the begin-drag.
        ReDispatchEvent("OnDrag", eventData);
        return;
    }
    const engine::Ref<DragAndDropElement> held = it->second;
    DragAndDropElement* element = held.get();
    if (element == nullptr)
        return;  // destroyed while dragged: its end-drag clears the pointer

    const DragAndDropReceivers now = GetReceivers(element, eventData, false, false);
    DragOver& over = elementsInDragOver[element->GetInstanceID()];
    over.element = element;
    std::erase_if(over.receivers,
                  [](const engine::Ref<DragAndDropReceiver>& r) { return r.get() == nullptr; });

    // Compares the stored receivers with those under the pointer now. Stored {A, B} and now {B, C}
    // give exits {A}, overs {B} and enters {C}, and leave {B, C} stored for the next event.
    DragAndDropReceivers exits;
    std::erase_if(over.receivers, [&](const engine::Ref<DragAndDropReceiver>& r) {
        if (Contains(now, r.get()))
            return false;
        exits.push_back(r.get());
        return true;
    });
    // Taken before new receivers are added below, so that one entering now is not also counted as
    // already there.
    DragAndDropReceivers before;
    for (const engine::Ref<DragAndDropReceiver>& r : over.receivers)
        before.push_back(r.get());
    DragAndDropReceivers overs;
    DragAndDropReceivers enters;
    for (DragAndDropReceiver* r : now) {
        if (Contains(before, r)) {
            overs.push_back(r);
        } else if (!Contains(enters, r)) {
            enters.push_back(r);
            over.receivers.emplace_back(r);
        }
    }

    // Each receiver is listed once, so its listeners aren't called twice for one event. Those just
    // left are included, which lets them react to the exit.
    DragAndDropReceivers involved;
    for (const DragAndDropReceivers* group : {&enters, &overs, &exits}) {
        for (DragAndDropReceiver* r : *group) {
            if (!Contains(involved, r))
                involved.push_back(r);
        }
    }
    NotifyAll(TargetsOf(this, element, involved), &DragAndDropListenable::dragListeners,
              [&](IDragAndDropDragListener& l) {
                  l.OnDrag(this, held.get(), enters, overs, exits, eventData);
              });
}

void DragAndDropManager::OnEndDrag(engine::PointerEventData& eventData) {
    const int32_t pointerId = eventData.pointerId;
    if (auto it = elementsInDrag.find(pointerId); it != elementsInDrag.end()) {
        const engine::Ref<DragAndDropElement> held = it->second;
        // Read now because a listener may destroy the element, after which its id can't be asked
        // for.
        const int32_t elementId = held.get() ? held->GetInstanceID() : 0;
        // Runs when this block is left, after the drop or cancel listeners, so the drag is still
        // readable while they are called. It erases by key and keeps no iterator across the
        // callbacks.
        const Cleanup forget([this, pointerId, elementId] {
            elementsInDragOver.erase(elementId);
            elementsInDrag.erase(pointerId);
            // Entries of elements destroyed while dragged.
            std::erase_if(elementsInDragOver,
                          [](const auto& entry) { return entry.second.element.get() == nullptr; });
        });
        if (DragAndDropElement* element = held.get()) {
            // Receivers are looked up anew at the release point instead of taken from the last
            // drag event. Say R1 lies above R2 and only R2 accepts. With castThroughLayers, over
            // is {R1, R2} and accepting is {R2}, so R2 gets the drop. Without it, R1 ends both
            // searches, accepting is empty and the drag is cancelled.
            DragAndDropReceivers over = GetReceivers(element, eventData, false, false);
            const DragAndDropReceivers accepting = GetReceivers(element, eventData, true, true);
            if (accepting.empty()) {
                DispatchCancel(element, over, eventData);
            } else {
                DragAndDropReceiver* target = accepting.front();
                // Removes every occurrence, so the target's listeners aren't notified a second
                // time through the over list.
                std::erase(over, target);
                DispatchDrop(element, target, over, eventData);
            }
        }
    }
    // Separate from the element's drag above. The entry is erased before sending, so the handler
    // sees the redirection already finished.
    if (auto it = redirectBeginDrags.find(pointerId); it != redirectBeginDrags.end()) {
        const engine::Ref<engine::GameObject> target = it->second;
        redirectBeginDrags.erase(it);
        if (engine::GameObject* go = target.get())
            Send(EventKind::EndDrag, go, eventData);
    }
}

void DragAndDropManager::DispatchDrop(DragAndDropElement* element, DragAndDropReceiver* target,
                                      const DragAndDropReceivers& over,
                                      engine::PointerEventData& eventData) {
    const engine::Ref<DragAndDropElement> held(element);
    // Clears the element's dragging state before the listeners run, so under the default test one
    // of them may already find it draggable again.
    element->gameObject()->SendMessage("_OnEndDrag",
                                       engine::SendMessageOptions::DontRequireReceiver);
    // The accepting receiver comes right after the manager and the element, ahead of the others
    // under the pointer.
    Targets targets = TargetsOf(this, held.get(), {});
    targets.emplace_back(target);
    for (DragAndDropReceiver* r : over)
        targets.emplace_back(r);
    NotifyAll(targets, &DragAndDropListenable::dropListeners, [&](IDragAndDropDropListener& l) {
        l.OnDrop(this, held.get(), target, over, eventData);
    });
}

void DragAndDropManager::DispatchCancel(DragAndDropElement* element,
                                        const DragAndDropReceivers& over,
                                        engine::PointerEventData& eventData) {
    const engine::Ref<DragAndDropElement> held(element);
    // As with a drop, the element stops counting as dragged before the listeners hear of the
    // cancel.
    element->gameObject()->SendMessage("_OnEndDrag",
                                       engine::SendMessageOptions::DontRequireReceiver);
    NotifyAll(
        TargetsOf(this, held.get(), over), &DragAndDropListenable::cancelListeners,
        [&](IDragAndDropCancelListener& l) { l.OnCancelDrag(this, held.get(), over, eventData); });
}

// --- reading ---

DragAndDropElement* DragAndDropManager::ElementInDrag(int32_t pointerId) const {
    auto it = elementsInDrag.find(pointerId);
    return it == elementsInDrag.end() ? nullptr : it->second.get();
}

// Gives the receivers stored by the last begin-drag or drag event, without a new hit test.
// Destroyed ones are left out; a null or undragged element gives an empty list.
DragAndDropReceivers DragAndDropManager::ReceiversOver(const DragAndDropElement* element) const {
    DragAndDropReceivers out;
    if (element == nullptr)
        return out;
    auto it = elementsInDragOver.find(element->GetInstanceID());
    if (it == elementsInDragOver.end())
        return out;
    for (const engine::Ref<DragAndDropReceiver>& r : it->second.receivers) {
        if (DragAndDropReceiver* receiver = r.get())
            out.push_back(receiver);
    }
    return out;
}

// Null when no press was passed on for this pointer, or when the object that took it is gone.
engine::GameObject* DragAndDropManager::RedirectedPointerDown(int32_t pointerId) const {
    auto it = redirectPointerDowns.find(pointerId);
    return it == redirectPointerDowns.end() ? nullptr : it->second.get();
}

engine::GameObject* DragAndDropManager::RedirectedBeginDrag(int32_t pointerId) const {
    auto it = redirectBeginDrags.find(pointerId);
    return it == redirectBeginDrags.end() ? nullptr : it->second.get();
}

}  // namespace calvex
