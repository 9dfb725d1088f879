/*
 * Turns rectangle specs into engine UI objects, one layer on another: MakeRect creates and places
 * an object, MakeImage adds a picture to it, and the label, button, field, cell and list builders
 * stack on those two. Each of these hangs its object under the given parent and hands back a raw
 * pointer for the caller to go on wiring. No state is kept between calls, so the order of calls
 * alone decides which sibling comes first. Child names are part of the contract, since LabelOf
 * finds a button's caption by name.
 */
#include "social/SocialScreenKit.h"

#include "app/pictures/AsyncImage.h"
#include "app/texts/QGText.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "social/SocialMenu.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/RecyclingScroller.h"

namespace socialscreens {

// Null when the object's transform is not a RectTransform. MakeRect uses the result unchecked,
// relying on CreateUI to give a rectangle.
engine::RectTransform* RectOf(engine::GameObject* go) {
    return dynamic_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                             const RectSpec& spec) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
    engine::RectTransform* rt = RectOf(go);
    rt->SetAnchorMin(spec.anchorMin);
    rt->SetAnchorMax(spec.anchorMax);
    rt->SetPivot(spec.pivot);
    rt->SetAnchoredPosition(spec.position);
    // The size counts from the span of the anchors: {0, 60} with x anchors 0 and 1 means the
    // parent's full width and 60 high, while kFull's {0, 0} matches the parent exactly.
    rt->SetSizeDelta(spec.size);
    return go;
}

engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent,
                              const RectSpec& spec, core::Color colour) {
    engine::GameObject* go = MakeRect(name, parent, spec);
    go->AddComponent<engine::Image>()->color = colour;
    return go;
}

core::Callback<> Open(SocialMenu* menu, int32_t panel) {
    // The menu is looked up through a Ref at each click, so a click that finds it null does
    // nothing.
    engine::Ref<SocialMenu> router(menu);
    return core::Callback<>([router, panel] {
        if (SocialMenu* m = router.get()) {
            m->OpenPanel(panel);
        }
    });
}

engine::Text* Label(engine::GameObject* parent, const char* name, const RectSpec& at,
                    const std::string& text) {
    auto* label = MakeRect(name, parent, at)->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = kFontSize;
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->color = core::Color::white();
    return label;
}

engine::Button* Push(engine::GameObject* parent, const char* name, const RectSpec& at,
                     const char* caption) {
    engine::GameObject* go = MakeImage(name, parent, at, kButtonColour);
    // The name "Label" is what LabelOf searches for; change both together.
    engine::Text* label = Label(go, "Label", kFull, caption);
    // The caption covers the whole button, so it must let the tap through to the picture behind
    // it.
    label->raycastTarget = false;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return go->AddComponent<engine::Button>();
}

// Expects a button made by Push: the result of Find is used without a null check.
engine::Text* LabelOf(engine::Button* button) {
    return button->gameObject()
        ->transform()
        ->Find("Label")
        ->gameObject()
        ->GetComponent<engine::Text>();
}

engine::InputField* Field(engine::GameObject* parent, const char* name, const RectSpec& at,
                          const std::string& hint) {
    engine::GameObject* go = MakeImage(name, parent, at, kFieldColour);
    auto* field = go->AddComponent<engine::InputField>();
    field->textComponent = Label(go, "Text", kFull);
    field->textComponent->raycastTarget = false;
    // Without a hint the field's placeholder stays unset and no extra object is made.
    if (!hint.empty()) {
        engine::Text* placeholder = Label(go, "Placeholder", kFull, hint);
        placeholder->color = core::Color(0.55f, 0.6f, 0.67f);
        placeholder->raycastTarget = false;
        field->placeholder = placeholder;
    }
    return field;
}

engine::Text* Caption(engine::GameObject* parent, const char* name, const RectSpec& at,
                      const std::string& text) {
    engine::Text* caption = Label(parent, name, at, text);
    caption->color = core::Color(0.68f, 0.72f, 0.78f);
    caption->raycastTarget = false;
    return caption;
}

// Returns the label it was given, so the call can wrap Caption or LabelOf in one expression. The
// label keeps its literal text until the key is translated.
engine::Text* Keyed(engine::Text* label, const char* key) {
    auto* translated = label->gameObject()->AddComponent<QGText>();
    translated->keyText = key;
    translated->targetText = label;
    return label;
}

AsyncImage* Picture(engine::GameObject* parent, const char* name, const RectSpec& at) {
    engine::GameObject* go = MakeRect(name, parent, at);
    go->AddComponent<engine::RawImage>()->raycastTarget = false;
    return go->AddComponent<AsyncImage>();
}

engine::PersistentCall CallOf(engine::Object* target, const char* method) {
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(target);
    call.method = method;
    return call;
}

// Call this after the row's labels are made: a label added later would keep its raycast target and
// could take the tap.
void MakeTappable(engine::GameObject* row, engine::Object* bar) {
    for (engine::Text* label : row->GetComponentsInChildren<engine::Text>()) {
        label->raycastTarget = false;
    }
    // The method is held as a string, so renaming OnClick in a bar breaks the tap without any
    // compile error here.
    row->AddComponent<engine::Button>()->onClick.persistent.calls.push_back(CallOf(bar, "OnClick"));
}

QGScrollList* List(engine::GameObject* parent, const char* name, const RectSpec& at,
                   engine::GameObject* cell) {
    engine::GameObject* view = MakeImage(name, parent, at);
    view->SetActive(false);  // woken once wired, as from a scene file
    engine::GameObject* viewport =
        MakeRect("Viewport", view, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    viewport->AddComponent<engine::Mask>();
    // Hung from the top edge with its pivot there too, so the content grows downwards from a
    // height of 0.
    engine::GameObject* content =
        MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* scrollRect = view->AddComponent<engine::ScrollRect>();
    scrollRect->content = RectOf(content);
    scrollRect->viewport = RectOf(viewport);
    scrollRect->vertical = true;
    scrollRect->horizontal = false;
    auto* scroller = view->AddComponent<RecyclingScroller>();
    scroller->scrollRect = scrollRect;
    scroller->listItemContainer = RectOf(content);
    scroller->listItemPrefab = cell;
    auto* list = view->AddComponent<QGScrollList>();
    list->listScroller = scroller;
    list->directionScrollerList = QGScrollList::direction::vertical;
    // Scroll movement reaches the list by method name, as the taps of MakeTappable do.
    scrollRect->onValueChanged.persistent.calls.push_back(CallOf(list, "OnScrolled"));
    view->SetActive(true);
    return list;
}

// The cell itself is left active; it stays unseen because the templates object it hangs under is
// inactive.
engine::GameObject* Cell(engine::GameObject* templates, const char* name, float height) {
    return MakeImage(name, templates, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}}, kRowColour);
}

}  // namespace socialscreens
