/*
 * Turns a value from 0 to 1 into the anchors of a handle, and pointer input back into a value.
 * Presses and drags end in SetValue, and Set is where the value is stored, the handle redrawn and
 * listeners told. The raw value is kept as given, apart from clamping, and snapped to steps when
 * read. Direction is reduced to an axis and a reverse flag, which the drawing and both input paths
 * share.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// With 5 steps, a stored 0.3 reads as round(1.2) / 4 = 0.25. A step count of 0 or 1 leaves the
// value continuous.
float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps_ > 1)
        v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) /
            static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::SetSize(float v) {
    size_ = core::Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int32_t v) {
    numberOfSteps_ = std::max<int32_t>(0, v);
    Set(value_, true);
    UpdateVisuals();
}

int Scrollbar::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::reverseValue() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

RectTransform* Scrollbar::containerRect() const {
    RectTransform* handle = handleRect.get();
    return handle ? FastCast<RectTransform>(handle->parent()) : nullptr;
}

// Compares the snapped values, so a move within one step is stored but neither redraws nor
// notifies. With 5 steps, going from 0.30 to 0.35 stays at 0.25 and is silent.
void Scrollbar::Set(float v, bool sendCallback) {
    const float before = value();
    value_ = core::Mathf::Clamp01(v);
    if (before == value())
        return;
    UpdateVisuals();
    if (sendCallback)
        onValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (handle == nullptr)
        return;
    const int a = axis();
    core::Vector2 anchorMin(0.0f, 0.0f);
    core::Vector2 anchorMax(1.0f, 1.0f);
    // The handle travels over what its own size leaves free. Size 0.2 and value 0.25 give a
    // movement of 0.2 and anchors 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = core::Mathf::Clamp01(value()) * (1.0f - size_);
    if (reverseValue()) {
        anchorMin[a] = 1.0f - movement - size_;
        anchorMax[a] = 1.0f - movement;
    } else {
        anchorMin[a] = movement;
        anchorMax[a] = movement + size_;
    }
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* container = containerRect();
    RectTransform* handle = handleRect.get();
    if (container == nullptr || handle == nullptr)
        return;
    core::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, eventData.position,
                                                                  local))
        return;
    const core::Rect containerRectLocal = RectTransformUtility::GetRect(*container);
    // Subtracting the grab offset keeps the grabbed spot under the pointer; subtracting the
    // container's origin measures from its lower corner.
    const core::Vector2 handleCenter = local - offset_ - containerRectLocal.position();
    // The anchored part of the handle (its size without the size delta) is what moves.
    const core::Vector2 handleCorner =
        handleCenter - (RectTransformUtility::GetSize(*handle) - handle->sizeDelta()) * 0.5f;
    const int a = axis();
    const float remaining = containerRectLocal.size()[a] * (1.0f - size_);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (remaining <= 0.0f)
        return;
    // In a track of 200 with size 0.2, 160 remain, so a corner at 40 gives 0.25.
    const float v = core::Mathf::Clamp01(handleCorner[a] / remaining);
    SetValue(reverseValue() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData))
        return;
    // The base class selects the control and shows it pressed, whether or not the press then moves
    // the value.
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect.get();
    if (handle == nullptr ||
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position))
        return;
    // A press on the track: one page towards the pointer.
    core::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                  local))
        return;
    // The side is judged from the handle's centre along the sliding axis. At size 0.2, a press
    // beyond the handle takes 0.5 to 0.7, or to 0.3 when reversed; Set clamps at the ends.
    const float along = local[axis()] - RectTransformUtility::GetRect(*handle).center()[axis()];
    const float change = along < 0.0f ? -size_ : size_;
    SetValue(value_ + (reverseValue() ? -change : change));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

// Uses the press position, because the pointer may have moved since. A press outside the handle
// leaves the offset at zero, so the handle then centres on the pointer.
void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    offset_ = {};
    RectTransform* handle = handleRect.get();
    if (!MayDrag(eventData) || handle == nullptr || containerRect() == nullptr)
        return;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition)) {
        core::Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.pressPosition, local)) {
            offset_ = local - RectTransformUtility::GetRect(*handle).center();
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData))
        UpdateDrag(eventData);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Clamps the stored value without telling listeners. Set returns early when nothing changed,
    // hence the separate redraw.
    Set(value_, false);
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    UpdateVisuals();
}

const MethodTable& Scrollbar::Methods() const {
    static const MethodTable table =
        MethodTable(&Selectable::Methods()).Add("SetValue", &Scrollbar::SetValue);
    return table;
}

}  // namespace engine
