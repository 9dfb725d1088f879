/*
 * Turns a batch of input events into calls on UI handlers. Process sends each pointer event
 * through a raycast and then the press, drag, release or hover steps, and afterwards serves the
 * selected object. Each pointer's state stays in pointers_ between events. Handlers may disable or
 * destroy the system in the middle of a step, which is why references are checked again and
 * clearing can be put off. One event data object serves many calls, so it is Reset before them to
 * keep an earlier handler's Use from carrying over.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScratchStack.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Measured from press to press, not from release to press.
constexpr float kDoubleClickSeconds = 0.3f;

std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

EventSystem::SceneRaycaster& SceneRaycasterFn() {
    static EventSystem::SceneRaycaster raycaster;
    return raycaster;
}

bool IsTouch(int32_t pointerId) {
    // Ids from 0 up are touches. A touch's state is erased at its release, while a mouse button's
    // state is kept.
    return pointerId >= 0;
}

InputButton ButtonOf(int32_t pointerId) {
    if (pointerId == kMouseRightId)
        return InputButton::Right;
    if (pointerId == kMouseMiddleId)
        return InputButton::Middle;
    return InputButton::Left;
}

// The outer walk climbs from a, so the first match is the nearest shared ancestor. An object
// counts as its own ancestor, and objects in separate trees give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr)
        return nullptr;
    for (Transform* ta = a->transform(); ta != nullptr; ta = ta->parent()) {
        for (Transform* tb = b->transform(); tb != nullptr; tb = tb->parent()) {
            if (ta == tb)
                return ta->gameObject();
        }
    }
    return nullptr;
}

bool IsPressed(const PointerEventData& d) {
    // A press over empty space leaves both references null but still sets eligibleForClick, so
    // that flag is needed to recognise it.
    return d.pointerPress.get() != nullptr || d.pointerDrag.get() != nullptr || d.eligibleForClick;
}

}  // namespace

EventSystem* EventSystem::current() {
    for (const Ref<EventSystem>& s : Systems()) {
        // Systems are listed in the order they were enabled, so the one enabled longest wins.
        if (EventSystem* system = s.get(); system != nullptr && system->isActiveAndEnabled())
            return system;
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    UISystem::EnsureInstalled();
    auto& systems = Systems();
    // Removing this system before adding it prevents duplicates and moves it to the back; dead
    // entries go at the same time.
    std::erase_if(systems, [this](const Ref<EventSystem>& s) {
        return s.get() == nullptr || s.get() == this;
    });
    systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    ClearPointers();
    SetSelectedGameObject(nullptr);
    std::erase_if(Systems(), [this](const Ref<EventSystem>& s) {
        return s.get() == nullptr || s.get() == this;
    });
}

void EventSystem::ClearPointers() {
    for (auto& [id, data] : pointers_) {
        (void)id;
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
        HandlePointerExitAndEnter(data, nullptr);
    }
    // A pointer event still on the call stack holds a reference into pointers_, so emptying the
    // map now would leave it dangling. ProcessPointer does it once the outermost event has
    // finished.
    if (pointerEventDepth_ > 0) {
        clearPointersPending_ = true;
        return;
    }
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // An OnSelect or OnDeselect handler that tries to change the selection is refused, so the
    // change in progress is not overtaken by a nested one.
    if (selecting_) {
        core::Log::Error("ui", "SetSelectedGameObject called while already selecting");
        return;
    }
    if (selected == selected_.get())
        return;
    selecting_ = true;
    if (GameObject* old = selected_.get()) {
        eventData.Reset();
        ExecuteEvents::Execute(old, eventData, &IDeselectHandler::OnDeselect);
    }
    // Assigned between the two calls: OnDeselect still sees the old object as selected, and
    // OnSelect already sees the new one.
    selected_ = selected;
    if (selected != nullptr) {
        eventData.Reset();
        ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
    }
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    // Scene objects can be entered too, so pointerEnter alone does not prove that the pointer is
    // over UI.
    return data != nullptr && data->pointerEnter.get() != nullptr &&
           data->pointerCurrentRaycast.module == RaycastResult::Module::UI;
}

std::vector<RaycastResult> EventSystem::RaycastScene(core::Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    if (!SceneRaycasterFn())
        return hits;
    hits = SceneRaycasterFn()(screenPoint);
    std::erase_if(hits, [](const RaycastResult& r) { return !r.isValid(); });
    for (RaycastResult& r : hits) {
        // Set here whatever the raycaster filled in, so that a scene hit cannot pass for a UI one.
        r.module = RaycastResult::Module::Scene;
        r.graphic = nullptr;
    }
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(core::Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits;
}

void EventSystem::RaycastAll(core::Vector2 screenPoint, std::vector<RaycastResult>& hits) {
    GraphicRaycaster::RaycastAll(screenPoint, hits);
    // Scene hits go behind the UI hits, so TopHit returns a scene object only where no UI was hit.
    if (HasSceneRaycaster()) {
        for (RaycastResult& r : RaycastScene(screenPoint))
            hits.push_back(r);
    }
    for (size_t i = 0; i < hits.size(); ++i)
        hits[i].index = static_cast<int32_t>(i);
}

RaycastResult EventSystem::TopHit(core::Vector2 screenPoint) {
    // Pointer events raycast every frame while a finger moves: reuse the hit lists.
    static ScratchStack<std::vector<RaycastResult>> scratch;
    const auto hits = scratch.Take();
    RaycastAll(screenPoint, *hits);
    return hits->empty() ? RaycastResult{} : hits->front();
}

void EventSystem::SetSceneRaycaster(SceneRaycaster raycaster) {
    SceneRaycasterFn() = std::move(raycaster);
}
bool EventSystem::HasSceneRaycaster() {
    return static_cast<bool>(SceneRaycasterFn());
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::PointerData(int32_t pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        it = pointers_.emplace(pointerId, PointerEventData(this)).first;
        it->second.pointerId = pointerId;
        it->second.button = ButtonOf(pointerId);
    }
    return it->second;
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
    if (!isActiveAndEnabled())
        return;
    Ref<EventSystem> self(this);
    for (const InputEvent& e : events) {
        // Checked before each event, since the handlers of the previous one may have disabled or
        // destroyed this system.
        if (!self || !isActiveAndEnabled())
            return;  // a handler switched the system off
        switch (e.type) {
            case InputEvent::Type::PointerDown:
            case InputEvent::Type::PointerMove:
            case InputEvent::Type::PointerUp:
            case InputEvent::Type::PointerCancel:
                ProcessPointer(e);
                break;
            case InputEvent::Type::Scroll:
                ProcessScroll(e);
                break;
            default:
                break;
        }
    }
    // Runs after the pointer events, so a selection changed by a click in this batch already
    // receives the batch's keys.
    if (self && isActiveAndEnabled())
        ProcessSelected(events);
}

void EventSystem::ProcessPointer(const InputEvent& e) {
    Ref<EventSystem> self(this);
    // Counts nesting, so that a handler feeding in further events does not clear the map under the
    // outer one.
    ++pointerEventDepth_;
    ProcessPointerNow(e);
    // The members are gone in this case, so not even the depth counter may be touched.
    if (!self) {
        return;  // a handler destroyed the system
    }
    if (--pointerEventDepth_ == 0 && clearPointersPending_) {
        clearPointersPending_ = false;
        pointers_.clear();
    }
}

void EventSystem::ProcessPointerNow(const InputEvent& e) {
    // Must be read before PointerData creates the entry. A new pointer has no earlier position, so
    // its delta is zero and not a jump from the origin.
    const bool known = pointers_.count(e.pointerId) > 0;
    if (!known && IsTouch(e.pointerId) && e.type != InputEvent::Type::PointerDown)
        return;  // a touch we never saw begin
    PointerEventData& data = PointerData(e.pointerId);
    data.Reset();
    data.delta = known ? e.position - data.position : core::Vector2{};
    data.position = e.position;
    data.scrollDelta = {};
    data.pointerCurrentRaycast = TopHit(e.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();

    switch (e.type) {
        case InputEvent::Type::PointerDown:
            // Passing true as cancelled still sends pointer-up and end-drag, but no click or drop.
            if (IsPressed(data))
                ProcessRelease(data, over, true);  // a lost release: end the old press first
            // The release above may have led a handler to switch the system off; a new press must
            // not start then.
            if (!clearPointersPending_) {
                ProcessPress(data, over);
            }
            break;
        case InputEvent::Type::PointerMove:
            HandlePointerExitAndEnter(data, over);
            ProcessDrag(data);
            break;
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            ProcessDrag(data);  // the last stretch of movement before the release
            ProcessRelease(data, over, e.type == InputEvent::Type::PointerCancel);
            if (clearPointersPending_) {
                break;  // switched off by a handler: its pointers are cleared already
            }
            // A lifted touch is no longer over anything, so it leaves all it hovered before its
            // state is erased.
            if (IsTouch(e.pointerId)) {
                HandlePointerExitAndEnter(data, nullptr);
                pointers_.erase(e.pointerId);
            } else if (over != data.pointerEnter.get()) {
                // Going through null makes shared parents receive an exit and a new enter, which a
                // plain move would spare them.
                HandlePointerExitAndEnter(data, nullptr);
                HandlePointerExitAndEnter(data, over);
            }
            break;
        default:
            break;
    }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Done before the down handlers run, so a selection made in OnPointerDown is not undone here.
    DeselectIfSelectionChanged(over, data);
    // A touch begins without a move before it, so its enter events have to be sent at the press.
    if (data.pointerEnter.get() != over)
        HandlePointerExitAndEnter(data, over);

    data.Reset();
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Without a down handler the click handler takes the press, because ProcessRelease clicks only
    // the object stored in pointerPress.
    if (pressed == nullptr)
        pressed = click;

    const float now = Time::unscaledTime();
    // The last release moved the pressed object into lastPress. Mouse presses on one object at
    // 1.0, 1.2 and 1.6 seconds count 1, 2 and then 1 again, as the last gap is 0.4.
    if (pressed != nullptr && pressed == data.lastPress.get() &&
        now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.SetPointerPress(pressed);
    data.rawPointerPress = over;
    data.pointerClick = click;

    // Fixed at the press, so the drag stays with this object even when the pointer leaves it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.get()) {
        data.Reset();
        ExecuteEvents::Execute(drag, data,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over, bool cancelled) {
    data.Reset();
    // Goes to the object that took the press, wherever the pointer is now.
    if (GameObject* press = data.pointerPress.get())
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);

    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again, because the pointer-up handler may have destroyed the object.
    GameObject* press = data.pointerPress.get();
    // The release must resolve to the same click handler as the press, so pressing a button and
    // letting go elsewhere does not click it.
    if (!cancelled && press != nullptr && press == clickHandler && data.eligibleForClick) {
        data.Reset();
        ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
    } else if (!cancelled && data.pointerDrag && data.dragging) {
        data.Reset();
        ExecuteEvents::ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;

    // Sent after the drop and before the fields are cleared, so both handlers can still read
    // pointerDrag and dragging.
    if (GameObject* drag = data.pointerDrag.get(); drag != nullptr && data.dragging) {
        data.Reset();
        ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (drag == nullptr || !data.IsPointerMoving())
        return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        const bool far =
            (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far)
            return;
        data.Reset();
        ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // Once dragging, the press no longer counts as a click.
    if (GameObject* press = data.pointerPress.get();
        press != nullptr && press != data.pointerDrag.get()) {
        // An object that is both pressed and dragged does not get here; it keeps its press and can
        // still be clicked on release.
        data.Reset();
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    // Fetched again, since the handlers called above may have destroyed the dragged object.
    if (GameObject* target = data.pointerDrag.get()) {
        data.Reset();
        ExecuteEvents::Execute(target, data, &IDragHandler::OnDrag);
    }
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // With either end missing there is no shared parent to stop at, so the whole hovered list gets
    // its exits. This also reaches parents left behind when the entered object was destroyed.
    if (newEnter == nullptr || data.pointerEnter.get() == nullptr) {
        // Over a copy (handlers get data and may change the list), kept from call to call.
        static ScratchStack<std::vector<Ref<GameObject>>> copies;
        const auto hovered = copies.Take();
        hovered->assign(data.hovered.begin(), data.hovered.end());
        for (const Ref<GameObject>& h : *hovered) {
            data.Reset();
            if (GameObject* go = h.get())
                ExecuteEvents::Execute(go, data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter)
        return;

    // Moving from A/B/C to A/D exits C and then B, and enters D. A holds both, so it hears
    // nothing.
    GameObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
            if (common != nullptr && common->transform() == t)
                break;
            data.Reset();
            ExecuteEvents::Execute(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [t](const Ref<GameObject>& h) {
                return h.get() == t->gameObject() || !h;
            });
        }
    }
    data.pointerEnter = newEnter;
    // Enters from the new object upwards, which keeps hovered in child-first order; with no common
    // parent it climbs to the top of the tree.
    for (Transform* t = newEnter->transform(); t != nullptr && t->gameObject() != common;
         t = t->parent()) {
        data.Reset();
        ExecuteEvents::Execute(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t->gameObject());
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& eventData) {
    // The selection survives only if the press resolves to the selected object itself. Nothing new
    // is selected here.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.get())
        SetSelectedGameObject(nullptr, eventData);
}

void EventSystem::ProcessScroll(const InputEvent& e) {
    // Scrolling uses the left mouse pointer's state whatever id the event carries, and sends no
    // enter or exit events.
    PointerEventData& data = PointerData(kMouseLeftId);
    data.Reset();
    data.position = e.position;
    data.delta = {};
    data.scrollDelta = e.delta;
    data.pointerCurrentRaycast = TopHit(e.position);
    GameObject* handler =
        ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get());
    if (handler != nullptr)
        ExecuteEvents::Execute(handler, data, &IScrollHandler::OnScroll);
    // Cleared so that later events of this pointer do not report scrolling.
    data.scrollDelta = {};
}

void EventSystem::ProcessSelected(const std::vector<InputEvent>& events) {
    GameObject* selected = selected_.get();
    if (selected == nullptr)
        return;
    BaseEventData data(this);
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    // A handler that uses the update event keeps Return and Escape to itself: neither submit nor
    // cancel follows.
    if (data.used() || !sendNavigationEvents)
        return;
    bool submit = false;
    bool cancel = false;
    // Keys are gathered over the whole batch, so two presses of Return in it give one submit.
    for (const InputEvent& e : events) {
        if (e.type != InputEvent::Type::KeyDown)
            continue;
        submit = submit || e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter;
        cancel = cancel || e.key == KeyCode::Escape;
    }
    if (GameObject* target = selected_.get(); submit && target != nullptr) {
        data.Reset();
        ExecuteEvents::Execute(target, data, &ISubmitHandler::OnSubmit);
    }
    // Reads the selection again: if the submit handler moved it, the cancel goes to the newly
    // selected object.
    if (GameObject* target = selected_.get(); cancel && target != nullptr) {
        data.Reset();
        ExecuteEvents::Execute(target, data, &ICancelHandler::OnCancel);
    }
}

}  // namespace engine
