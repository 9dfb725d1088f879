/*
 * Keeps a drop-down whose state lives mostly in the scene tree: the entries are the children of
 * the scroll content, and the list counts as open while its panel hangs under something other than
 * the box. The toggle's change event moves the panel between box and canvas, and Update then keeps
 * an open panel aligned with the box. Each change of the entries ends in UpdateListSize, which
 * fits the visible height and the scroll bar to the new count. Choosing an entry copies its text,
 * stamps the click time and switches the toggle off, which leads back to the same move.
 */
#include "ui/widgets/QGComboBox.h"

#include <algorithm>
#include <limits>

#include "app/bus/Callback.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kLogDomain = "ui";

engine::Text* LabelOf(engine::GameObject* element) {
    // Null when the entry holds no text, so callers check before they read or write the label.
    return element->GetComponentInChildren<engine::Text>(true);
}

// The height one entry asks for: the layout's preferred height, or its layout element's when
// that is larger.
float ElementHeight(engine::GameObject* element) {
    auto* rt = dynamic_cast<engine::RectTransform*>(element->transform());
    if (rt == nullptr) {
        // Without a rectangle there is nothing to measure; UpdateListSize then gives the list no
        // height.
        return 0.0f;
    }
    float height = engine::LayoutUtility::GetPreferredHeight(*rt);
    if (auto* layout = element->GetComponent<engine::LayoutElement>()) {
        height = std::max(height, layout->preferredHeight());
    }
    return height;
}

}  // namespace

void QGComboBox::Start() {
    // toggleBound_ keeps the listener from being added twice should Start run again, which would
    // move the panel twice per change.
    if (engine::Toggle* toggle = OwnToggle(); toggle != nullptr && !toggleBound_) {
        toggle->onValueChanged.AddListener(Callback<bool>(this, &QGComboBox::OnToggle));
        toggleBound_ = true;
    }
    if (autoValidate) {
        // Runs before the user touches anything, so a starting text that matches no entry is
        // replaced by the first one.
        ValidateCurrentText();
    }
    UpdateListSize();
}

void QGComboBox::OnToggle(bool isOn) {
    (void)isOn;
    OnToggleValueChanged();
}

void QGComboBox::Update() {
    engine::RectTransform* panel = scrollListMenu.get();
    if (panel == nullptr || !IsOpen()) {
        return;
    }
    engine::Transform* parent = panel->parent();
    // Local positions count from the panel's parent, so the box is measured in that parent's
    // space, not in its own.
    const core::Rect bounds = BoundsIn(*parent);
    // Repeated every frame, so siblings added to the canvas after the opening do not end up drawn
    // over the list.
    panel->SetAsLastSibling();
    panel->SetLocalPosition({bounds.xMin(), bounds.yMin(), 0.0f});
    // Only the width follows the box; the height is left as it is.
    engine::RectTransformUtility::SetSizeWithCurrentAnchors(
        *panel, engine::RectAxis::Horizontal,
        engine::RectTransformUtility::GetSize(*rectTransform()).x);
}

void QGComboBox::OnDisable() {
    // A list left open under the canvas would float over a screen that is gone: close it the
    // way the player would, so that the scene's own wiring of the toggle runs too.
    if (!IsOpen()) {
        return;
    }
    if (engine::Toggle* toggle = OwnToggle()) {
        toggle->SetIsOn(false);
    }
    // Switching the toggle off normally brings the panel home through OnToggle. A panel still
    // away, for instance because the box has no toggle, is put back by hand. IsOpen has just shown
    // that the panel is not null.
    if (IsOpen()) {
        engine::RectTransform* panel = scrollListMenu.get();
        panel->SetParent(transform(), true);
        panel->SetLocalScale({1.0f, 1.0f, 1.0f});
        panel->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

std::string QGComboBox::GetValue() const {
    return currentValueText ? currentValueText->text() : std::string();
}

void QGComboBox::OnSetTextValue(engine::Ref<engine::Text> value) {
    if (currentValueText && value) {
        currentValueText->SetText(value->text());
    }
}

void QGComboBox::AddElement(const std::string& element) {
    // Does not check the current text, even with autoValidate on; only the size of the list is
    // brought up to date.
    MakeElement(element);
    UpdateListSize();
}

void QGComboBox::SetElements(const std::vector<std::string>& elements) {
    // The old entries go without a check of the value in between: checked against an empty
    // list it would be lost even when the new list holds it.
    DestroyElements();
    for (const std::string& element : elements) {
        MakeElement(element);
    }
    if (autoValidate) {
        ValidateCurrentText();
    }
    UpdateListSize();
}

void QGComboBox::ClearElements() {
    DestroyElements();
    // Runs whatever autoValidate says: with no entries left, it blanks the current text.
    ValidateCurrentText();
    UpdateListSize();
}

void QGComboBox::DestroyElements() {
    // Elements() hands out its own vector, so destroying entries does not disturb the loop.
    for (engine::GameObject* element : Elements()) {
        engine::Destroy(element);
    }
}

void QGComboBox::MakeElement(const std::string& element) {
    if (!scroll || !scroll->content) {
        core::Log::Warning(kLogDomain, "QGComboBox: no list to add '" + element + "' to");
        return;
    }
    engine::GameObject* entry = nullptr;
    try {
        // A template that fails to load costs just this entry: the error is logged and SetElements
        // goes on with its next text.
        entry = engine::Instantiate(elementTemplate, scroll->content.get());
    } catch (const engine::SceneLoadError& error) {
        core::Log::Error(kLogDomain, std::string("QGComboBox: ") + error.what());
        return;
    }
    engine::Text* label = LabelOf(entry);
    if (label != nullptr) {
        label->SetText(element);
    }
    // Undoes whatever offset or scale the template brought along, now that the entry sits under
    // the content.
    entry->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    entry->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The template cannot name the box it will sit in, so the box wires the entry's button.
    if (auto* button = entry->GetComponentInChildren<engine::Button>(true)) {
        // The button may outlive the box, so the callback holds references and asks for the box
        // again at click time. An entry without a label gives an empty labelRef: choosing it
        // leaves the value alone but still closes the list.
        engine::Ref<QGComboBox> self(this);
        engine::Ref<engine::Text> labelRef(label);
        button->onClick.AddListener(Callback<>([self, labelRef] {
            if (QGComboBox* box = self.get()) {
                box->Choose(labelRef);
            }
        }));
    }
}

void QGComboBox::Choose(engine::Ref<engine::Text> label) {
    OnSetTextValue(label);
    // Stamped before the toggle changes, so a SetScrollPosition call set off by the closing
    // already sees this frame's click.
    OnUpdateClickEdit();
    if (engine::Toggle* toggle = OwnToggle()) {
        toggle->SetIsOn(false);
    }
}

std::vector<engine::GameObject*> QGComboBox::Elements() const {
    std::vector<engine::GameObject*> elements;
    if (!scroll || !scroll->content) {
        return elements;
    }
    engine::RectTransform* content = scroll->content.get();
    for (int32_t i = 0; i < content->childCount(); ++i) {
        engine::GameObject* child = content->GetChild(i)->gameObject();
        // Destroyed entries can still be children for a while. Counting them would give wrong
        // indexes and sizes right after SetElements or ClearElements.
        if (!child->IsDestroyPending()) {
            elements.push_back(child);
        }
    }
    return elements;
}

bool QGComboBox::IsOpen() const {
    const engine::RectTransform* panel = scrollListMenu.get();
    // Judged by the parent, not by the toggle, so it stays right when the two disagree. A panel
    // with no parent at all counts as closed.
    return panel != nullptr && panel->parent() != nullptr && panel->parent() != transform();
}

// Makes the shown text one of the entries and sets currentIndexPos to match. With entries A, B, C,
// the text "B" gives index 1, while "X" is replaced by "A" with index 0. Of entries with equal
// text the first one wins. An empty list blanks the text and leaves the index as it was.
void QGComboBox::ValidateCurrentText() {
    if (!currentValueText) {
        return;
    }
    const std::vector<engine::GameObject*> elements = Elements();
    if (elements.empty()) {
        currentValueText->SetText("");
        return;
    }
    const std::string current = currentValueText->text();
    for (size_t i = 0; i < elements.size(); ++i) {
        engine::Text* label = LabelOf(elements[i]);
        if (label != nullptr && label->text() == current) {
            currentIndexPos = static_cast<int32_t>(i);
            return;
        }
    }
    engine::Text* first = LabelOf(elements.front());
    currentValueText->SetText(first != nullptr ? first->text() : std::string());
    currentIndexPos = 0;
}

void QGComboBox::UpdateListSize() {
    const std::vector<engine::GameObject*> elements = Elements();
    const int32_t count = static_cast<int32_t>(elements.size());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, should maxElementToShow be negative.
    const int32_t shown = std::clamp(count, 0, std::max(0, maxElementToShow));
    if (scrollListMenuContent) {
        // The first entry's height stands for all of them. With a height of 40 and at most 5
        // shown, 8 entries give 5 * 40 = 200 and the scroll bar, 3 entries give 120 and no bar.
        const float height = elements.empty() ? 0.0f : ElementHeight(elements.front());
        engine::RectTransformUtility::SetSizeWithCurrentAnchors(
            *scrollListMenuContent, engine::RectAxis::Vertical, static_cast<float>(shown) * height);
    }
    if (scrollBarPanel) {
        scrollBarPanel->gameObject()->SetActive(count > maxElementToShow);
    }
}

void QGComboBox::OnToggleValueChanged() {
    engine::RectTransform* panel = scrollListMenu.get();
    if (panel == nullptr) {
        return;
    }
    const engine::Toggle* toggle = OwnToggle();
    // The box itself is the parent for a closed list, and also for an open one when no canvas is
    // found above; IsOpen then says false and Update leaves the panel alone.
    engine::Transform* parent = transform();
    if (toggle != nullptr && toggle->isOn()) {
        // The search starts at the box's parent, so a canvas on the box itself is not picked.
        if (engine::GameObject* above =
                transform()->parent() ? transform()->parent()->gameObject() : nullptr) {
            if (engine::Canvas* canvas = engine::Canvas::NearestCanvasOf(above)) {
                parent = canvas->transform();
            }
        }
    }
    panel->SetParent(parent, true);
    // Set anew after the change of parent, so nothing of the old parent's scale or offset remains.
    panel->SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (parent != transform()) {
        const core::Rect bounds = BoundsIn(*parent);
        panel->SetLocalPosition({bounds.xMin(), bounds.yMax(), 0.0f});
    }
}

void QGComboBox::UpdateScrollIndexPosition() {
    const int32_t count = static_cast<int32_t>(Elements().size());
    // The list may have shrunk since the index was set: index 7 with 3 entries becomes 2, and an
    // empty list gives 0.
    currentIndexPos = std::clamp(currentIndexPos, 0, std::max(0, count - 1));
}

void QGComboBox::PreviousScrollPosition() {
    UpdateScrollIndexPosition();
    // Going past an end is harmless, as SetScrollPosition clamps: from index 0 the step to -1
    // lands on 0 again.
    SetScrollPosition(currentIndexPos - 1);
}

void QGComboBox::NextScrollPosition() {
    UpdateScrollIndexPosition();
    SetScrollPosition(currentIndexPos + 1);
}

void QGComboBox::SetScrollPosition(int32_t newPosition) {
    const int32_t count = static_cast<int32_t>(Elements().size());
    if (count < 2) {
        return;
    }
    // The index moves even when the scrolling below is skipped, so the next step starts from the
    // new place.
    currentIndexPos = std::clamp(newPosition, 0, count - 1);
    // A step in the frame of a click in the list comes from that click: leave the list where
    // the player put it.
    if (lastEditByClick != engine::Time::time()) {
        SetScrollToIndexPosition();
    }
}

void QGComboBox::SetScrollToIndexPosition() {
    const int32_t count = static_cast<int32_t>(Elements().size());
    // One entry would make the division below divide by zero, and there is nothing to scroll then
    // anyway.
    if (!scroll || count < 2) {
        return;
    }
    // The first entry maps to 1 and the last to 0. With 5 entries, index 1 gives 1 - 1/4 = 0.75.
    scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(currentIndexPos) /
                                                     static_cast<float>(count - 1));
}

void QGComboBox::OnUpdateClickEdit() {
    lastEditByClick = engine::Time::time();
}

void QGComboBox::Test() {
    for (int i = 1; i <= 10; ++i) {
        AddElement("test" + std::to_string(i));
    }
}

engine::Toggle* QGComboBox::OwnToggle() const {
    // Looked up afresh on each call and null when the box has no toggle, so each caller checks it.
    return GetComponent<engine::Toggle>();
}

core::Rect QGComboBox::BoundsIn(engine::Transform& space) const {
    const auto corners = engine::RectTransformUtility::GetWorldCorners(*rectTransform());
    // The limits start inside out, so the first corner replaces all four. The upper ones need
    // lowest(): min() is the smallest positive float and would be wrong for negative coordinates.
    float xMin = std::numeric_limits<float>::max();
    float yMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = std::numeric_limits<float>::lowest();
    for (const core::Vector3& corner : corners) {
        // Taking the extremes of all four corners gives an upright rectangle around the box even
        // when `space` is rotated against it.
        const core::Vector3 local = space.InverseTransformPoint(corner);
        xMin = std::min(xMin, local.x);
        yMin = std::min(yMin, local.y);
        xMax = std::max(xMax, local.x);
        yMax = std::max(yMax, local.y);
    }
    return core::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

const engine::MethodTable& QGComboBox::Methods() const {
    // Built on the first call and shared by all boxes, on top of the base class's table. The
    // strings are separate from the C++ names, so renaming a method does not change what it is
    // called by.
    static const engine::MethodTable table =
        engine::MethodTable(&UIBehaviour::Methods())
            .Add("OnSetTextValue", &QGComboBox::OnSetTextValue)
            .Add("OnToggleValueChanged", &QGComboBox::OnToggleValueChanged)
            .Add("PreviousScrollPosition", &QGComboBox::PreviousScrollPosition)
            .Add("NextScrollPosition", &QGComboBox::NextScrollPosition)
            .Add("SetScrollPosition", &QGComboBox::SetScrollPosition)
            .Add("OnUpdateClickEdit", &QGComboBox::OnUpdateClickEdit)
            .Add("ClearElements", &QGComboBox::ClearElements)
            .Add("Test", &QGComboBox::Test);
    return table;
}

void QGComboBox::Register() {
    engine::ComponentRegistry::Register<QGComboBox>("QGComboBox")
        .Member("scroll", &QGComboBox::scroll)
        .Member("scrollListMenu", &QGComboBox::scrollListMenu)
        .Member("scrollListMenuContent", &QGComboBox::scrollListMenuContent)
        .Member("elementTemplate", &QGComboBox::elementTemplate)
        .Member("scrollBarPanel", &QGComboBox::scrollBarPanel)
        .Member("currentValueText", &QGComboBox::currentValueText)
        .Member("maxElementToShow", &QGComboBox::maxElementToShow)
        .Member("forceElementValue", &QGComboBox::forceElementValue)
        .Member("autoValidate", &QGComboBox::autoValidate);
}
