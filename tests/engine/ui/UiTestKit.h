/*
 * Builds rects, canvases, images and an event system for UI tests, and turns the pointer events an
 * object receives into strings. Placement travels as a RectSpec, often made by At, into MakeRect,
 * which MakeImage extends with an Image. Record attaches a recorder that writes to a log the
 * caller shares; giving several objects the same log shows the order of events across them. The
 * builders return plain pointers and leave the lifetime of the objects to the engine.
 */
#pragma once

// Small builders for UI trees in tests, and a component that records the events it receives.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace uitest {

// The defaults describe a 100 x 100 rect centred on its parent. At fills the members by position,
// so their order here must not change without changing it too.
struct RectSpec {
    core::Vector2 anchorMin{0.5f, 0.5f};
    core::Vector2 anchorMax{0.5f, 0.5f};
    core::Vector2 pivot{0.5f, 0.5f};
    core::Vector2 position{0.0f, 0.0f};
    core::Vector2 size{100.0f, 100.0f};
};

// Gives null for an object whose transform is not a RectTransform. MakeRect uses the result
// unchecked because it has just created the object with CreateUI.
inline engine::RectTransform* RectOf(engine::GameObject* go) {
    return dynamic_cast<engine::RectTransform*>(go->transform());
}

// A null parent makes a root object, which suits tests that need a rect without a canvas.
inline engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                                    const RectSpec& spec = {}) {
    engine::GameObject* go =
        engine::GameObject::CreateUI(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rt = RectOf(go);
    rt->SetAnchorMin(spec.anchorMin);
    rt->SetAnchorMax(spec.anchorMax);
    rt->SetPivot(spec.pivot);
    rt->SetAnchoredPosition(spec.position);
    rt->SetSizeDelta(spec.size);
    return go;
}

// A screen-space canvas with a raycaster (and, when reference is given, a scaler matching it).
inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int32_t sortingOrder = 0,
                                      bool raycaster = true) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (raycaster)
        go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

// The Image gives the object a Graphic, which a plain MakeRect object lacks; tests can fetch it as
// such to set its colour.
inline engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent,
                                     const RectSpec& spec = {}) {
    engine::GameObject* go = MakeRect(name, parent, spec);
    go->AddComponent<engine::Image>();
    return go;
}

inline engine::EventSystem* MakeEventSystem() {
    return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

// Spec of a rectangle with its bottom-left corner at (x, y) of a full-screen parent.
inline RectSpec At(float x, float y, float w, float h) {
    // Anchors and pivot all lie at (0, 0), so the position runs from the parent's bottom-left
    // corner to the rect's own, with y upwards. At(20, 10, 60, 30) covers x from 20 to 80 and y
    // from 10 to 40.
    return RectSpec{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {w, h}};
}

using Log = std::vector<std::string>;

// Writes "<object>:<event>" for every pointer event it gets; `use` marks drags as used.
class EventRecorder : public engine::UIBehaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IDropHandler,
                      public engine::IScrollHandler {
public:
    // While this is null the recorder still handles the events but writes nothing. Shared
    // ownership keeps the entries readable after the component is gone.
    std::shared_ptr<Log> log;

    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Note("init-drag"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end-drag"); }
    // Also notes which object was dropped, or "-" if the event carries none: an object Item
    // dropped on Slot gives "Slot:drop(Item)".
    void OnDrop(engine::PointerEventData& e) override {
        Note("drop(" + (e.pointerDrag ? e.pointerDrag->name() : std::string("-")) + ")");
    }
    void OnScroll(engine::PointerEventData&) override { Note("scroll"); }

private:
    void Note(const std::string& what) {
        if (log)
            log->push_back(name() + ":" + what);
    }
};

// Events that arrive before this call are not in the log, so attach the recorder before sending
// input.
inline EventRecorder* Record(engine::GameObject* go, const std::shared_ptr<Log>& log) {
    auto* r = go->AddComponent<EventRecorder>();
    r->log = log;
    return r;
}

}  // namespace uitest
